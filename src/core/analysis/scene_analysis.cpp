/*
 * Finds production flags and an environment class for each scene, turns location names into match
 * keys, and builds the cast list from the scenes. detectFlagsAndEnvironment joins the heading,
 * location and scene text into one string and reads every pattern over it in one pass through a
 * shared pattern set. Each flag-table hit becomes a flag with evidence excerpts and a confidence,
 * and night-exterior and greenery flags are added after them. classifyEnvironment then reads those
 * flags together with the remaining pattern hits, so it must run after the flags are pushed.
 * buildCharacters counts scenes and dialogue per name, sorts the cast and assigns bands.
 */
#include "core/analysis/scene_analysis.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_map>
#include <utility>

#include "core/analysis/location_merges.hpp"
#include "core/common/ascii.hpp"
#include "core/common/case_mapping.hpp"
#include "core/common/literal_gated_patterns.hpp"
#include "core/common/regex.hpp"
#include "core/common/rounding.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {

namespace {

// weight is the base confidence that flagConfidence raises by match count; source is the regex
// added to the pattern set.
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
     R"(\b(aerial|bird['’]?s-?eye|from above|helicopter|drone shot|soars? over)\b)"},
    {FlagCode::GoreSfx, 0.7,
     R"(\b(blood(y|ied)?|gore|wound\w*|sever(s|ed|ing)?\b|gash|viscera)\b)"},
    {FlagCode::PracticalFx, 0.9,
     R"(\b(squib|breakaway|rigged to|smoke machine|rain (tower|rig)|wind machine|prosthetic)\b)"},
    {FlagCode::Intimacy, 0.7,
     R"(\b(kiss(es|ing)?|makes? love|undress\w*|intimate|in bed together)\b)"},
    {FlagCode::Destruction, 0.8,
     R"(\b(collaps(es?|ing)|demolish\w*|shatters?|tears? (down|apart)|building (falls|comes down)|debris)\b)"},
    {FlagCode::FantasticalEnv, 0.85,
     R"(\b(spaceship|starship|alien|another planet|portal|dragon|castle in the sky|floating (city|island)|underworld|realm|spell|magic(?!\s+hour)\w*|cyberpunk|mars\b|lunar|zero-?g)\b)"},
    {FlagCode::PeriodSetting, 0.7,
     R"(\b(1[0-8]\d{2}s?\b|19[0-5]\ds?\b|victorian|medieval|ancient|colonial|dynasty|kingdom of|century (court|village)|horse-?drawn|gas ?lamp)\b)"},
}};

// Also returned by flagPattern for GreeneryExterior, so the scan and that lookup share one
// pattern.
constexpr const char* kGreenerySource = R"(\b(forest|woods|field|meadow|garden|jungle|park)\b)";
constexpr double kNightExteriorConfidence = 0.95;
constexpr double kGreeneryConfidence = 0.8;

constexpr int kEvidenceRadius = 30;  // characters either side of a match
constexpr const char* kEllipsis = "\u2026";

// The patterns read in one pass over a scene: the flag table, then these.
enum : std::size_t {
    // These indexes continue after the flag table, so found[i] for i below 16 is flag-table rule
    // i. The add calls in buildPatterns must follow this same order.
    kGreenery = kFlagTable.size(),
    kVehicleInterior,
    kUnderwater,
    kExoticExterior,
};

using Matches = LiteralGatedPatterns::Matches;
using SceneMatches = std::vector<Matches>;

// UTF-8 continuation bytes have the form 10xxxxxx.
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

LiteralGatedPatterns buildPatterns() {
    LiteralGatedPatterns set;
    // Pattern indexes follow the order of these add calls, which is the order the enum above
    // relies on.
    for (const auto& rule : kFlagTable) set.add(rule.source, true);
    set.add(kGreenerySource, true);
    set.add(R"(\b(inside the|interior|dashboard|windshield)\b)", true);
    set.add(R"(\b(underwater|submerged|sea ?floor|seabed|beneath the (waves|surface))\b)", false);
    set.add(
        R"(\b(cliff|glacier|desert|volcano|canyon|summit|island|ruins|palace|temple|battlefield|shipwreck|wreck)\b)",
        true);
    return set;
}

// Built once, on first use; C++ initialises function-local statics under a lock.
const LiteralGatedPatterns& patterns() {
    static const LiteralGatedPatterns instance = buildPatterns();
    return instance;
}

// Tested only against the location, never the action text.
const Regex& vehicleLocationPattern() {
    static const Regex pattern(R"(\b(car|truck|bus|train|cockpit|van|taxi|driver'?s seat)\b)",
                               Regex::IgnoreCase);
    return pattern;
}

// Byte offset `count` characters before `pos`, or 0.
std::size_t backCharacters(std::string_view s, std::size_t pos, int count) {
    // Each step moves back one byte, then past any continuation bytes, so pos always stops on a
    // lead byte. For example, a count of 30 from pos 10 stops at 0.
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
    // Spans are offsets into the combined text, so subtracting offset (sceneStart) maps them into
    // the scene text passed here.
    for (std::size_t i = 0; i < matches.count; ++i)
        excerpts.push_back(
            excerptAround(text, matches.spans[i].begin - offset, matches.spans[i].end - offset));
    return excerpts;
}

// For example, weight 0.8 with 2 matches gives 0.8 + 0.10 = 0.90, and any count of 3 or more adds
// the 0.15 cap. PracticalFx at 0.9 with 3 matches gives 1.05, which the clamp cuts to 1.0.
double flagConfidence(double weight, std::size_t excerpts) {
    double c = weight + std::min(0.15, 0.05 * static_cast<double>(excerpts));
    return std::clamp(c, 0.0, 1.0);
}

// heading + " " + location + " " + scene text, where the scene text (what flags read) is the
// action text + " " + heading; environment tests read the whole.
struct SceneTexts {
    std::string whole;
    // Byte index where the scene text starts within whole.
    std::size_t sceneStart = 0;
    std::string_view scene() const { return std::string_view(whole).substr(sceneStart); }
};

SceneTexts sceneTexts(const Scene& scene, std::string_view actionText) {
    SceneTexts t;
    // The heading appears twice, plus three one-byte separators.
    t.whole.reserve(2 * scene.heading.size() + scene.location.size() + actionText.size() + 3);
    t.whole.append(scene.heading).append(" ").append(scene.location).append(" ");
    t.sceneStart = t.whole.size();
    t.whole.append(actionText).append(" ").append(scene.heading);
    // Patterns only match valid UTF-8; stray bytes become U+FFFD so the rest is still read.
    if (!isValidUtf8(t.whole)) {
        // The prefix and the scene text are sanitised apart because U+FFFD is three bytes, so the
        // prefix length can change. sceneStart is then recomputed from the sanitised prefix.
        const std::string sceneText = sanitizeUtf8(t.scene());
        t.whole = sanitizeUtf8(std::string_view(t.whole).substr(0, t.sceneStart));
        t.sceneStart = t.whole.size();
        t.whole += sceneText;
    }
    return t;
}

// The checks run in priority order. For example, a scene with both a Vehicle and a FantasticalEnv
// flag and "dashboard" in its text is Vehicle. Any intExt other than Int or Ext ends as
// OrdinaryExterior.
EnvironmentClass classifyEnvironment(const Scene& scene, const SceneMatches& found) {
    const LiteralGatedPatterns& p = patterns();
    if (vehicleLocationPattern().test(scene.location) ||
        (hasFlagCode(scene, FlagCode::Vehicle) && found[kVehicleInterior].count > 0))
        return EnvironmentClass::Vehicle;
    // Uses hasFlagCode, so the flag counts at any confidence.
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

// Every flag pushed by detectFlagsAndEnvironment has confidence of at least 0.55, so it passes
// this 0.5 test.
bool hasFlag(const Scene& scene, FlagCode flag) {
    for (const auto& f : scene.flags)
        if (f.flag == flag && f.confidence >= 0.5) return true;
    return false;
}

std::string excerptAround(std::string_view text, std::size_t begin, std::size_t end) {
    // from is up to 30 code points before the match and to is up to 30 code points after it, so an
    // excerpt never splits a UTF-8 character.
    const std::size_t from = backCharacters(text, begin, kEvidenceRadius);
    const std::size_t to = end + firstCodePoints(text.substr(end), kEvidenceRadius).size();
    const std::string_view excerpt = trimJs(text.substr(from, to - from));
    std::string wrapped;
    // Six extra bytes cover the two three-byte ellipses.
    wrapped.reserve(excerpt.size() + 6);
    wrapped.append(kEllipsis).append(excerpt).append(kEllipsis);
    return wrapped;
}

std::string_view flagPattern(FlagCode flag) {
    if (flag == FlagCode::GreeneryExterior) return kGreenerySource;
    for (const auto& rule : kFlagTable)
        if (rule.code == flag) return rule.source;
    // Returns an empty view for flags with no pattern, such as NightExterior.
    return {};
}

// Unlike hasFlag, this ignores confidence.
bool hasFlagCode(const Scene& scene, FlagCode flag) {
    for (const auto& f : scene.flags)
        if (f.flag == flag) return true;
    return false;
}

// Flags are appended to scene.flags and never cleared, so calling this twice on a scene adds the
// same flags twice.
void detectFlagsAndEnvironment(Scene& scene, std::string_view actionText) {
    const SceneTexts texts = sceneTexts(scene, actionText);
    const SceneMatches found = patterns().scan(texts.whole, texts.sceneStart);
    const std::string_view sceneText = texts.scene();

    // Flags are listed in table order, so their order on the scene does not depend on where the
    // matches appear in the text.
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

    // Must follow the pushes above, because classification reads the Vehicle, FantasticalEnv and
    // PeriodSetting flags.
    scene.environmentClass = classifyEnvironment(scene, found);
}

// Example: "THE CAPTAIN'S CABIN" loses THE, leaving " CAPTAIN'S CABIN". The next loop drops 'S and
// skips the leading space, giving "CAPTAIN CABIN".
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
        // Separators, including apostrophes, are copied through, so the possessive pass below
        // still sees them.
        if (word != "THE" && word != "A" && word != "AN") withoutArticles.append(word);
        i = j;
    }

    // Drop a possessive 'S or ’S (typographic apostrophe) that ends a word, then keep only A-Z,
    // 0-9 and spaces, collapsed.
    static constexpr std::string_view kTypographicApostrophe = "\u2019";
    std::string key;
    key.reserve(withoutArticles.size());
    const std::string_view s = withoutArticles;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // U+2019 takes three bytes in UTF-8, hence 3.
        const std::size_t apostrophe = s[i] == '\''                                      ? 1
                                       : s.substr(i).starts_with(kTypographicApostrophe) ? 3
                                                                                         : 0;
        const std::size_t after = i + apostrophe + 1;
        // Only an S that ends a word is dropped, so "O'SHEA" keeps its letters and becomes
        // "OSHEA".
        if (apostrophe > 0 && after <= s.size() && s[after - 1] == 'S' &&
            (after == s.size() || !isAsciiWordChar(s[after]))) {
            i = after - 1;
            continue;
        }
        char c = s[i];
        // Every other byte is dropped without becoming a space, so "ROOM-12" becomes "ROOM12" and
        // non-ASCII letters vanish. Only a literal space is kept, once per run.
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
    return groupScenes(scenes, {});
}

std::vector<Character> buildCharacters(const std::vector<Scene>& scenes) {
    std::vector<Character> cast;
    std::unordered_map<std::string, std::size_t> byName;
    for (const Scene& scene : scenes) {
        const std::size_t n = scene.characters.size();
        // Dialogue lines are split evenly between the characters present. For example, 7 lines
        // over 2 characters gives 3.5, which rounds to 4 each, so summed shares can exceed the
        // scene's line count.
        const int share = n == 0 ? 0 : roundHalfUpInt(double(scene.dialogueLines) / double(n));
        for (const std::string& name : scene.characters) {
            // cast keeps first-appearance order, and byName maps each name to its cast index.
            // firstSceneIndex comes from the first scene in vector order.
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

    // The sort is stable, so characters tied on both keys stay in first-appearance order.
    std::stable_sort(cast.begin(), cast.end(), [](const Character& a, const Character& b) {
        if (a.sceneCount != b.sceneCount) return a.sceneCount > b.sceneCount;
        return a.dialogueLines > b.dialogueLines;
    });

    // Using 1.0 for no scenes avoids dividing by zero; the cast is empty in that case anyway.
    const double sceneTotal = scenes.empty() ? 1.0 : double(scenes.size());
    for (std::size_t position = 0; position < cast.size(); ++position) {
        Character& c = cast[position];
        const double share = double(c.sceneCount) / sceneTotal;
        // Only the top two positions can be Lead. For example, in 10 scenes, a third character
        // seen in 4 scenes (0.4) is Supporting, and over 40 dialogue lines also gives Supporting.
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
