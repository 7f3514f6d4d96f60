#include "core/analysis/scene_analysis.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_map>
#include <utility>

#include "core/common/case_mapping.hpp"
#include "core/common/regex.hpp"
#include "core/common/rounding.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {

namespace {

struct FlagRule {
    FlagCode code;
    double weight;
    const char* source;
};

// The production-flag table, in the order flags are listed on a scene.
constexpr std::array<FlagRule, 16> kFlagTable{{
    {FlagCode::Stunt, 0.8,
     R"(\b(leaps?|jumps? (off|from|through)|falls? (from|off|through)|crash(es|ing)?|tackl\w+|throws? (him|her|them) (through|against)|chase[sd]?\b|car chase)\b)"},
    {FlagCode::Fight, 0.85,
     R"(\b(fight|punch\w*|brawl|swings? (a|the) (fist|bat|sword)|grapples?|knife fight|shoot-?out|gunfight)\b)"},
    {FlagCode::Water, 0.8,
     R"(\b(ocean|sea\b|river|lake|underwater|drown\w*|swims?|waves? crash|boat|skiff|surf\b|harbor|flood\w*)\b)"},
    {FlagCode::Fire, 0.85,
     R"(\b(fire\b|flames?|burn(s|ing)?|explo(sion|des?)|inferno|torch(es)?\b)\b)"},
    {FlagCode::Weather, 0.8,
     R"(\b(rain(s|ing)?|storm\w*|snow\w*|blizzard|hurricane|lightning|thunder|hail|monsoon|wind howls?)\b)"},
    {FlagCode::Crowd, 0.75,
     R"(\b(crowd\w*|mob\b|hundreds of|throng|stadium|marketplace teem\w*|festival\b|procession|army|battalion|audience of)\b)"},
    {FlagCode::Vehicle, 0.7,
     R"(\b(drives?|driving|car\b|truck|motorcycle|bus\b|train\b|behind the wheel|pulls? (up|over|out)|traffic)\b)"},
    {FlagCode::Animal, 0.7,
     R"(\b(horse\w*|dog\b|dogs\b|cat\b|elephant|snake|wolf|wolves|birds? (scatter|take)|cattle|livestock)\b)"},
    {FlagCode::MinorOnSet, 0.55,
     R"(\b(child(ren)?|kid\b|kids\b|boy\b|girl\b|baby|infant|toddler|teenager?|((1[0-7]|[3-9]))\s*(yo|years? old))\b)"},
    {FlagCode::Aerial, 0.75,
     R"(\b(aerial|bird'?s-?eye|from above|helicopter|drone shot|soars? over)\b)"},
    {FlagCode::GoreSfx, 0.7, R"(\b(blood(y|ied)?|gore|wound\w*|sever\w*|gash|viscera)\b)"},
    {FlagCode::PracticalFx, 0.9,
     R"(\b(squib|breakaway|rigged to|smoke machine|rain (tower|rig)|wind machine|prosthetic)\b)"},
    {FlagCode::Intimacy, 0.7,
     R"(\b(kiss(es|ing)?|makes? love|undress\w*|intimate|in bed together)\b)"},
    {FlagCode::Destruction, 0.8,
     R"(\b(collaps(es?|ing)|demolish\w*|shatters?|tears? (down|apart)|building (falls|comes down)|debris)\b)"},
    {FlagCode::FantasticalEnv, 0.85,
     R"(\b(spaceship|starship|alien|another planet|portal|dragon|castle in the sky|floating (city|island)|underworld|realm|spell|magic\w*|cyberpunk|mars\b|lunar|zero-?g)\b)"},
    {FlagCode::PeriodSetting, 0.7,
     R"(\b(1[0-8]\d{2}s?\b|19[0-5]\d s?\b|victorian|medieval|ancient|colonial|dynasty|kingdom of|century (court|village)|horse-?drawn|gas ?lamp)\b)"},
}};

constexpr const char* kGreenerySource = R"(\b(forest|woods|field|meadow|garden|jungle|park)\b)";
constexpr double kNightExteriorConfidence = 0.95;
constexpr double kGreeneryConfidence = 0.8;

constexpr std::size_t kMaxEvidence = 3;
constexpr int kEvidenceRadius = 30;  // characters either side of a match
constexpr const char* kEllipsis = "\u2026";

constexpr std::array<bool, 256> kAsciiWordChars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    return table;
}();

// JavaScript's \w (ASCII letters, digits, underscore).
bool isAsciiWordChar(char c) {
    return kAsciiWordChars[static_cast<unsigned char>(c)];
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// --- Literal-gated patterns ----------------------------------------------------------------------
//
// Every analysis pattern has the shape \b(alternative|alternative|...)... and each alternative
// starts with literal text. A match can therefore only begin at the start of an ASCII word that
// starts with one of those literals (compared without regard to ASCII case). Scanning a scene
// with a dozen-odd case-insensitive alternations is the expensive part of analysis, so each
// pattern is tried, anchored, only at word starts that begin with one of its literals. The
// literals are read from the pattern source itself; a pattern whose literals cannot be read falls
// back to an ordinary scan.

bool isOptionalQuantifier(std::string_view s, std::size_t i) {
    return i < s.size() &&
           (s[i] == '?' || s[i] == '*' || (s[i] == '{' && i + 1 < s.size() && s[i + 1] == '0'));
}

// Walks a pattern source, skipping escapes and character classes, and calls
// fn(index, character, depth) for every other character, depth being the number of groups open
// around it. Stops when fn returns false.
template <class Fn>
void walkPattern(std::string_view s, Fn&& fn) {
    int depth = 0;
    bool inClass = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\') {
            ++i;
            continue;
        }
        if (inClass) {
            inClass = c != ']';
            continue;
        }
        if (c == '[') {
            inClass = true;
            continue;
        }
        if (c == ')') --depth;
        if (!fn(i, c, depth)) return;
        if (c == '(') ++depth;
    }
}

// Index just past the ')' that closes the group opening at `open`; npos when unbalanced.
std::size_t groupEnd(std::string_view s, std::size_t open) {
    std::size_t end = std::string_view::npos;
    walkPattern(s.substr(open), [&](std::size_t i, char c, int depth) {
        if (c != ')' || depth != 0) return true;
        end = open + i + 1;
        return false;
    });
    return end;
}

std::vector<std::string_view> topLevelAlternatives(std::string_view body) {
    std::vector<std::string_view> alternatives;
    std::size_t from = 0;
    walkPattern(body, [&](std::size_t i, char c, int depth) {
        if (c == '|' && depth == 0) {
            alternatives.push_back(body.substr(from, i - from));
            from = i + 1;
        }
        return true;
    });
    alternatives.push_back(body.substr(from));
    return alternatives;
}

// Appends the lower-case literals one of which every match of `alternative` starts with.
// False when that cannot be told from the source.
bool leadingLiterals(std::string_view alternative, std::vector<std::string>& out) {
    if (alternative.empty()) return false;
    if (alternative[0] == '(') {
        const std::size_t end = groupEnd(alternative, 0);
        if (end == std::string_view::npos || isOptionalQuantifier(alternative, end)) return false;
        std::string_view body = alternative.substr(1, end - 2);
        if (body.starts_with("?:")) {
            body.remove_prefix(2);
        } else if (body.starts_with("?")) {
            return false;  // assertions and other special groups
        }
        for (std::string_view a : topLevelAlternatives(body))
            if (!leadingLiterals(a, out)) return false;
        return true;
    }
    if (alternative[0] == '[') {
        const std::size_t close = alternative.find(']', 1);
        if (close == std::string_view::npos || isOptionalQuantifier(alternative, close + 1))
            return false;
        const std::string_view set = alternative.substr(1, close - 1);
        if (set.empty() || set[0] == '^' || set.find('\\') != std::string_view::npos) return false;
        for (std::size_t i = 0; i < set.size(); ++i) {
            char first = set[i];
            char last = first;
            if (i + 2 < set.size() && set[i + 1] == '-') {
                last = set[i + 2];
                i += 2;
            }
            for (char c = first; c <= last; ++c) {
                if (!isAsciiWordChar(c)) return false;
                out.emplace_back(1, asciiLower(c));
                if (c == last) break;
            }
        }
        return true;
    }
    std::string literal;
    for (std::size_t i = 0; i < alternative.size(); ++i) {
        const char c = alternative[i];
        if (!isAsciiWordChar(c) && c != ' ' && c != '\'' && c != '-') break;
        if (isOptionalQuantifier(alternative, i + 1)) break;
        literal += asciiLower(c);
        if (i + 1 < alternative.size() && alternative[i + 1] == '+') break;
    }
    if (literal.empty() || !isAsciiWordChar(literal[0])) return false;
    out.push_back(std::move(literal));
    return true;
}

// The literals of a pattern of the shape \b(...)...; empty when the pattern has another shape.
std::vector<std::string> patternLiterals(std::string_view source) {
    if (!source.starts_with("\\b(")) return {};
    const std::size_t end = groupEnd(source, 2);
    if (end == std::string_view::npos) return {};
    std::vector<std::string> literals;
    if (!leadingLiterals(source.substr(2, end - 2), literals)) return {};
    return literals;
}

// The patterns read in one pass over a scene: the flag table, then these.
enum : std::size_t {
    kGreenery = kFlagTable.size(),
    kVehicleInterior,
    kUnderwater,
    kExoticExterior,
    kPatternCount
};

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The first (at most kMaxEvidence) non-overlapping matches of one pattern, left to right.
struct Matches {
    std::array<Span, kMaxEvidence> spans{};
    std::size_t count = 0;
    bool full() const { return count == spans.size(); }
    void add(Span s) { spans[count++] = s; }
};

using SceneMatches = std::array<Matches, kPatternCount>;

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// How far an anchored match starting at `at` can read. Every literal with punctuation in it
// ("bird's-eye", "shoot-out", "horse-drawn") ends within the first kLiteralReach bytes of a
// match; past that a match reads only runs of word characters and white space (\w+, \s*, plain
// words), so it stops at the first character that is neither. That character is kept so that \b
// and greedy runs see it. The two non-ASCII characters that case-insensitive matching equates
// with ASCII letters (long s, Kelvin sign) do not stop a run.
constexpr std::size_t kLiteralReach = 64;

std::size_t readableEnd(std::string_view text, std::size_t at) {
    std::size_t i = at + kLiteralReach;
    while (i < text.size() && isContinuation(text[i])) ++i;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            if (!isAsciiWordChar(static_cast<char>(c)) && !isJsWhitespace(c)) return i;
            continue;
        }
        const char32_t cp = decodeUtf8(text, i);
        if (!isJsWhitespace(cp) && cp != 0x017F && cp != 0x212A) return i;
    }
    return text.size();
}

class PatternSet {
  public:
    PatternSet() {
        for (const auto& rule : kFlagTable) add(rule.source, true);
        add(kGreenerySource, true);
        add(R"(\b(inside the|interior|dashboard|windshield)\b)", true);
        add(R"(\b(underwater|submerged|sea ?floor|seabed|beneath the (waves|surface))\b)", false);
        add(R"(\b(cliff|glacier|desert|volcano|canyon|summit|island|ruins|palace|temple|battlefield|shipwreck|wreck)\b)",
            true);
    }

    // Matches of every pattern in `text`. Patterns that read only the scene text ignore matches
    // starting before `sceneStart`; the text must be valid UTF-8.
    SceneMatches scan(std::string_view text, std::size_t sceneStart) const {
        SceneMatches found;
        std::array<std::size_t, kPatternCount> resume{};
        std::array<std::size_t, kPatternCount> tried;
        tried.fill(std::string_view::npos);

        for (std::size_t k = 0; k < kPatternCount; ++k) {
            if (entries_[k].gated) continue;
            const std::size_t from = entries_[k].sceneOnly ? sceneStart : 0;
            entries_[k].scan.forEach(text.substr(from), [&](const RegexMatch& m) {
                found[k].add({from + m.begin(), from + m.end()});
                return !found[k].full();
            });
        }

        const std::size_t size = text.size();
        std::size_t at = 0;
        while (true) {
            while (at < size && !isAsciiWordChar(text[at])) ++at;  // to the next word start
            if (at >= size) break;
            const char second = at + 1 < text.size() ? text[at + 1] : ' ';
            for (const Literal& literal : byPrefix_[prefixKey(text[at], second)]) {
                const std::size_t k = literal.pattern;
                if (found[k].full() || at < resume[k] || tried[k] == at ||
                    (entries_[k].sceneOnly && at < sceneStart) ||
                    !startsWith(text, at, literal.text))
                    continue;
                tried[k] = at;
                // A \b at the start of the remainder sees what it sees in the whole text: the
                // start is a word character after a non-word character.
                const auto m =
                    entries_[k].anchored.search(text.substr(at, readableEnd(text, at) - at));
                if (!m) continue;
                resume[k] = at + m->end();
                found[k].add({at, resume[k]});
            }
            ++at;
            while (at < size && isAsciiWordChar(text[at])) ++at;  // past the word
        }
        return found;
    }

    // An ordinary search, for short texts (a location).
    bool test(std::size_t pattern, std::string_view text) const {
        return entries_[pattern].scan.test(text);
    }

  private:
    struct Entry {
        Regex scan;
        Regex anchored;
        bool sceneOnly;
        bool gated;
    };
    struct Literal {
        std::size_t pattern;
        std::string text;
    };

    void add(const char* source, bool sceneOnly) {
        const std::vector<std::string> literals = patternLiterals(source);
        entries_.push_back({Regex(source, Regex::IgnoreCase),
                            Regex(std::string("\\G(?:") + source + ")", Regex::IgnoreCase),
                            sceneOnly, !literals.empty()});
        const std::size_t pattern = entries_.size() - 1;
        for (const std::string& literal : literals) {
            if (literal.size() > 1) {
                byPrefix_[prefixKey(literal[0], literal[1])].push_back({pattern, literal});
                continue;
            }
            // A one-character literal goes under every second character.
            for (std::size_t second = 0; second < kKeyChars; ++second)
                byPrefix_[charKey(literal[0]) * kKeyChars + second].push_back({pattern, literal});
        }
    }

    // Literals are filed under their first two characters, without regard to ASCII case:
    // letters and digits each have their own slot, everything else shares one.
    static constexpr std::size_t kKeyChars = 37;
    static std::size_t charKey(char c) {
        c = asciiLower(c);
        if (c >= 'a' && c <= 'z') return static_cast<std::size_t>(c - 'a');
        if (c >= '0' && c <= '9') return 26 + static_cast<std::size_t>(c - '0');
        return 36;
    }
    static std::size_t prefixKey(char first, char second) {
        return charKey(first) * kKeyChars + charKey(second);
    }

    static bool startsWith(std::string_view text, std::size_t at, std::string_view literal) {
        if (text.size() - at < literal.size()) return false;
        for (std::size_t i = 0; i < literal.size(); ++i)
            if (asciiLower(text[at + i]) != literal[i]) return false;
        return true;
    }

    std::vector<Entry> entries_;
    std::array<std::vector<Literal>, kKeyChars * kKeyChars> byPrefix_;
};

const PatternSet& patterns() {
    static const PatternSet instance;
    return instance;
}

const Regex& vehicleLocationPattern() {
    static const Regex pattern(R"(\b(car|truck|bus|train|cockpit|van|taxi|driver'?s seat)\b)",
                               Regex::IgnoreCase);
    return pattern;
}

// Byte offset `count` characters before `pos`, or 0.
std::size_t backCharacters(std::string_view s, std::size_t pos, int count) {
    while (count > 0 && pos > 0) {
        --pos;
        while (pos > 0 && isContinuation(s[pos])) --pos;
        --count;
    }
    return pos;
}

// The text ±30 characters around each match, trimmed and wrapped in ellipses. Offsets are into
// the scene text.
std::vector<std::string> evidenceExcerpts(std::string_view text, const Matches& matches,
                                          std::size_t offset) {
    std::vector<std::string> excerpts;
    for (std::size_t i = 0; i < matches.count; ++i) {
        const std::size_t start = matches.spans[i].begin - offset;
        const std::size_t end = matches.spans[i].end - offset;
        const std::size_t from = backCharacters(text, start, kEvidenceRadius);
        const std::size_t to = end + firstCodePoints(text.substr(end), kEvidenceRadius).size();
        const std::string_view excerpt = trimJs(text.substr(from, to - from));
        std::string wrapped;
        wrapped.reserve(excerpt.size() + 6);
        wrapped.append(kEllipsis).append(excerpt).append(kEllipsis);
        excerpts.push_back(std::move(wrapped));
    }
    return excerpts;
}

double flagConfidence(double weight, std::size_t excerpts) {
    double c = weight + std::min(0.15, 0.05 * static_cast<double>(excerpts));
    return std::clamp(c, 0.0, 1.0);
}

// heading + " " + location + " " + scene text, where the scene text (what flags read) is the
// action text + " " + heading; environment tests read the whole.
struct SceneTexts {
    std::string whole;
    std::size_t sceneStart = 0;
    std::string_view scene() const { return std::string_view(whole).substr(sceneStart); }
};

SceneTexts sceneTexts(const Scene& scene, std::string_view actionText) {
    SceneTexts t;
    t.whole.reserve(2 * scene.heading.size() + scene.location.size() + actionText.size() + 3);
    t.whole.append(scene.heading).append(" ").append(scene.location).append(" ");
    t.sceneStart = t.whole.size();
    t.whole.append(actionText).append(" ").append(scene.heading);
    // Patterns only match valid UTF-8; stray bytes become U+FFFD so the rest is still read.
    if (!isValidUtf8(t.whole)) {
        const std::string sceneText = sanitizeUtf8(t.scene());
        t.whole = sanitizeUtf8(std::string_view(t.whole).substr(0, t.sceneStart));
        t.sceneStart = t.whole.size();
        t.whole += sceneText;
    }
    return t;
}

EnvironmentClass classifyEnvironment(const Scene& scene, const SceneMatches& found) {
    const PatternSet& p = patterns();
    if (vehicleLocationPattern().test(scene.location) ||
        (hasFlagCode(scene, FlagCode::Vehicle) && found[kVehicleInterior].count > 0))
        return EnvironmentClass::Vehicle;
    if (hasFlagCode(scene, FlagCode::FantasticalEnv)) return EnvironmentClass::Impossible;
    if (found[kUnderwater].count > 0) return EnvironmentClass::ExoticLocation;
    if (hasFlagCode(scene, FlagCode::PeriodSetting)) return EnvironmentClass::PeriodBuild;
    // Location + " " + scene text: no alternative of this pattern holds a space, so the location
    // and the scene text are searched apart.
    if (scene.intExt == IntExt::Ext &&
        (p.test(kExoticExterior, scene.location) || found[kExoticExterior].count > 0))
        return EnvironmentClass::ExoticLocation;
    if (scene.intExt == IntExt::Int) return EnvironmentClass::OrdinaryInterior;
    return EnvironmentClass::OrdinaryExterior;
}

}  // namespace

bool hasFlag(const Scene& scene, FlagCode flag) {
    for (const auto& f : scene.flags)
        if (f.flag == flag && f.confidence >= 0.5) return true;
    return false;
}

std::string_view flagPattern(FlagCode flag) {
    if (flag == FlagCode::GreeneryExterior) return kGreenerySource;
    for (const auto& rule : kFlagTable)
        if (rule.code == flag) return rule.source;
    return {};
}

bool hasFlagCode(const Scene& scene, FlagCode flag) {
    for (const auto& f : scene.flags)
        if (f.flag == flag) return true;
    return false;
}

void detectFlagsAndEnvironment(Scene& scene, std::string_view actionText) {
    const SceneTexts texts = sceneTexts(scene, actionText);
    const SceneMatches found = patterns().scan(texts.whole, texts.sceneStart);
    const std::string_view sceneText = texts.scene();

    for (std::size_t i = 0; i < kFlagTable.size(); ++i) {
        if (found[i].count == 0) continue;
        scene.flags.push_back({kFlagTable[i].code,
                               evidenceExcerpts(sceneText, found[i], texts.sceneStart),
                               flagConfidence(kFlagTable[i].weight, found[i].count)});
    }

    const bool exterior = scene.intExt == IntExt::Ext;
    if (exterior && (scene.timeOfDay == TimeOfDay::Night || scene.timeOfDay == TimeOfDay::Dusk))
        scene.flags.push_back({FlagCode::NightExterior, {scene.heading}, kNightExteriorConfidence});
    if (exterior && found[kGreenery].count > 0)
        scene.flags.push_back({FlagCode::GreeneryExterior,
                               evidenceExcerpts(sceneText, found[kGreenery], texts.sceneStart),
                               kGreeneryConfidence});

    scene.environmentClass = classifyEnvironment(scene, found);
}

std::string normaliseLocation(std::string_view location) {
    const std::string upper = toUpper(location);

    // Drop the whole words THE, A and AN (word = run of ASCII letters, digits, underscore).
    std::string withoutArticles;
    withoutArticles.reserve(upper.size());
    for (std::size_t i = 0; i < upper.size();) {
        if (!isAsciiWordChar(upper[i])) {
            withoutArticles += upper[i++];
            continue;
        }
        std::size_t j = i;
        while (j < upper.size() && isAsciiWordChar(upper[j])) ++j;
        std::string_view word(upper.data() + i, j - i);
        if (word != "THE" && word != "A" && word != "AN") withoutArticles.append(word);
        i = j;
    }

    // Drop a possessive 'S that ends a word, then keep only A-Z, 0-9 and spaces, collapsed.
    std::string key;
    key.reserve(withoutArticles.size());
    const std::string& s = withoutArticles;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\'' && i + 1 < s.size() && s[i + 1] == 'S' &&
            (i + 2 == s.size() || !isAsciiWordChar(s[i + 2]))) {
            ++i;
            continue;
        }
        char c = s[i];
        bool keep = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (keep) {
            key += c;
        } else if (c == ' ' && !key.empty() && key.back() != ' ') {
            key += ' ';
        }
    }
    if (!key.empty() && key.back() == ' ') key.pop_back();
    return key;
}

std::vector<LocationGroup> groupLocations(std::vector<Scene>& scenes) {
    std::vector<LocationGroup> groups;
    std::unordered_map<std::string, std::size_t> byKey;
    for (Scene& scene : scenes) {
        std::string key =
            std::string(toString(scene.intExt)) + "::" + normaliseLocation(scene.location);
        auto [it, created] = byKey.try_emplace(std::move(key), groups.size());
        if (created) {
            LocationGroup group;
            group.id = "loc_" + std::to_string(groups.size() + 1);
            group.name = scene.location;
            group.intExt = scene.intExt;
            group.environmentClass = scene.environmentClass;
            groups.push_back(std::move(group));
        }
        LocationGroup& group = groups[it->second];
        group.sceneIds.push_back(scene.id);
        group.totalPageEighths += scene.pageEighths;
        if (environmentRank(scene.environmentClass) > environmentRank(group.environmentClass))
            group.environmentClass = scene.environmentClass;
        scene.environmentGroupId = group.id;
    }
    for (LocationGroup& group : groups)
        group.volumeAmortizes = group.sceneIds.size() >= 3 || group.totalPageEighths >= 16;
    return groups;
}

std::vector<Character> buildCharacters(const std::vector<Scene>& scenes) {
    std::vector<Character> cast;
    std::unordered_map<std::string, std::size_t> byName;
    for (const Scene& scene : scenes) {
        const std::size_t n = scene.characters.size();
        const int share = n == 0 ? 0 : roundHalfUpInt(double(scene.dialogueLines) / double(n));
        for (const std::string& name : scene.characters) {
            auto [it, created] = byName.try_emplace(name, cast.size());
            if (created) {
                Character c;
                c.name = name;
                c.firstSceneIndex = scene.index;
                c.castBand = CastBand::DayPlayer;
                cast.push_back(std::move(c));
            }
            Character& c = cast[it->second];
            c.sceneCount += 1;
            c.dialogueLines += share;
        }
    }

    std::stable_sort(cast.begin(), cast.end(), [](const Character& a, const Character& b) {
        if (a.sceneCount != b.sceneCount) return a.sceneCount > b.sceneCount;
        return a.dialogueLines > b.dialogueLines;
    });

    const double sceneTotal = scenes.empty() ? 1.0 : double(scenes.size());
    for (std::size_t position = 0; position < cast.size(); ++position) {
        Character& c = cast[position];
        const double share = double(c.sceneCount) / sceneTotal;
        if (position < 2 && share > 0.3)
            c.castBand = CastBand::Lead;
        else if (share > 0.15 || c.dialogueLines > 40)
            c.castBand = CastBand::Supporting;
        else if (c.dialogueLines > 4)
            c.castBand = CastBand::DayPlayer;
        else
            c.castBand = CastBand::FeaturedExtra;
    }
    return cast;
}

}  // namespace orvex::core
