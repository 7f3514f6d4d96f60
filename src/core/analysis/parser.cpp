#include "core/analysis/parser.hpp"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "core/analysis/scene_analysis.hpp"
#include "core/analysis/shots.hpp"
#include "core/common/case_mapping.hpp"
#include "core/common/regex.hpp"
#include "core/common/rounding.hpp"
#include "core/common/time_format.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {

namespace {

constexpr std::string_view kEngineVersion = "sa-1.3.0";
constexpr int kLinesPerPage = 55;
constexpr std::size_t kCharsPerLine = 58;
constexpr std::size_t kSynopsisMinChars = 15;  // an action line must be longer than this
constexpr std::size_t kSynopsisMaxChars = 160;
constexpr std::size_t kCueMaxChars = 42;

constexpr std::string_view kWarnNoHeadings =
    "No scene headings detected \u2014 check the file format selection.";
constexpr std::string_view kWarnFewHeadings =
    "Few scene headings found in plaintext \u2014 page-eighth estimates will be coarse.";
constexpr std::string_view kWarnFdxUntyped =
    "FDX contained no typed paragraphs \u2014 file may be corrupt; falling back to plaintext "
    "heuristics.";
constexpr std::string_view kWarnNoCues =
    "No character cues detected \u2014 cast extraction unavailable for this file.";

// Fixed patterns, compiled once.
const Regex& headingPattern() {
    static const Regex re(R"(^\s*(INT\.?\/EXT\.?|EXT\.?\/INT\.?|INT\.?|EXT\.?|I\/E\.?)\s+(.+)$)",
                          Regex::IgnoreCase);
    return re;
}
const Regex& forcedHeadingPattern() {
    static const Regex re(R"(^\s*\.(?!\.)\s*(.+)$)");
    return re;
}
const Regex& transitionPattern() {
    static const Regex re(
        R"(^\s*(CUT TO:|SMASH CUT TO:|DISSOLVE TO:|MATCH CUT TO:|FADE (IN|OUT|TO BLACK):?)\s*$)",
        Regex::IgnoreCase);
    return re;
}
const Regex& cueShapePattern() {
    static const Regex re(R"(^\s{0,}([A-Z][A-Z0-9 .'\-()]{1,40})(\s*\(.*\))?\s*$)");
    return re;
}
const Regex& parentheticalPattern() {
    static const Regex re(R"(^\s*\(.+\)\s*$)");
    return re;
}
// The cue extension "\s*\((V\.?O\.?|O\.?S\.?|O\.?C\.?|CONT'?D)\.?\)\s*$" is matched in two steps
// (see removeCueExtension) so that long white-space runs cost linear time; this is its bracketed
// core. Screenplay files often write the continued mark with a typographic apostrophe (CONT’D).
const Regex& bracketedCueExtensionPattern() {
    static const Regex re(R"(^\((V\.?O\.?|O\.?S\.?|O\.?C\.?|CONT['’]?D)\.?\)$)", Regex::IgnoreCase);
    return re;
}
const Regex& timeWordPattern() {
    static const Regex re(
        R"(\b(NIGHT|DAY|DAWN|DUSK|SUNRISE|SUNSET|MORNING|EVENING|MAGIC|CONTINUOUS|LATER|SAME)\b)");
    return re;
}

bool contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

// ---------------------------------------------------------------------------------------------
// Text normalisation: CR LF and lone CR become LF, a tab four spaces, a no-break space a space.

bool needsNormalising(std::string_view text) {
    return text.find_first_of("\r\t") != std::string_view::npos ||
           text.find("\xC2\xA0") != std::string_view::npos;
}

std::string normaliseText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\t' && c != '\xC2') continue;
        std::string_view replacement;
        std::size_t skip = 1;
        if (c == '\r') {
            replacement = "\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') skip = 2;
        } else if (c == '\t') {
            replacement = "    ";
        } else if (i + 1 < text.size() && text[i + 1] == '\xA0') {
            replacement = " ";
            skip = 2;
        } else {
            continue;
        }
        out.append(text.substr(copied, i - copied));
        out.append(replacement);
        i += skip - 1;
        copied = i + 1;
    }
    out.append(text.substr(copied));
    return out;
}

// Walks the lines of a text split at LF, with a look at the line after the current one.
class LineCursor {
  public:
    explicit LineCursor(std::string_view text) : text_(text) {}
    bool next(std::string_view& line) {
        if (done_) return false;
        const std::size_t lf = text_.find('\n', pos_);
        if (lf == std::string_view::npos) {
            line = text_.substr(pos_);
            done_ = true;
        } else {
            line = text_.substr(pos_, lf - pos_);
            pos_ = lf + 1;
        }
        return true;
    }
    // The line after the one last returned; empty at the end of the text.
    std::string_view peek() const {
        if (done_) return {};
        const std::size_t lf = text_.find('\n', pos_);
        return lf == std::string_view::npos ? text_.substr(pos_) : text_.substr(pos_, lf - pos_);
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    bool done_ = false;
};

bool isSkippedMarkup(std::string_view trimmed) {
    return trimmed.starts_with("#") || trimmed.starts_with("=") || trimmed.starts_with("/*") ||
           trimmed.starts_with("*/");
}

// The classifier works on trimmed lines, so a pattern's leading "^\s*" matches nothing and the
// first character alone rules most lines out before any pattern runs.
bool startsWithOneOf(std::string_view line, std::string_view firstChars) {
    return !line.empty() && firstChars.find(line.front()) != std::string_view::npos;
}

// Every heading prefix begins with INT, EXT or I/E in any case.
bool hasHeadingStart(std::string_view trimmed) {
    if (trimmed.size() < 3) return false;
    std::string start(trimmed.substr(0, 3));
    for (char& c : start)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return start == "int" || start == "ext" || start == "i/e";
}

bool isSceneHeading(std::string_view trimmed) {
    return hasHeadingStart(trimmed) && headingPattern().test(trimmed);
}

bool isTransition(std::string_view line) {
    return line.ends_with("TO:") ||
           (startsWithOneOf(line, "CSDMFcsdmf") && transitionPattern().test(line));
}

bool isCharacterCue(std::string_view line, const LineCursor& cursor) {
    if (line.empty() || line.front() < 'A' || line.front() > 'Z') return false;
    if (codePointCount(line) > kCueMaxChars) return false;
    if (!cueShapePattern().test(line)) return false;
    if (!isUpperCaseInvariant(line)) return false;
    const std::string_view next = trimJs(cursor.peek());
    return !next.empty() && !isSceneHeading(next);
}

// ---------------------------------------------------------------------------------------------
// Readers stream their elements into a sink, so that nothing before the first heading and no
// element text is kept longer than the scene builder needs it.

class ElementSink {
  public:
    virtual void add(ElementType type, std::string_view text) = 0;

  protected:
    ~ElementSink() = default;
};

class ElementCollector final : public ElementSink {
  public:
    void add(ElementType type, std::string_view text) override {
        elements.push_back({type, std::string(text)});
    }
    std::vector<ScriptElement> elements;
};

// ---------------------------------------------------------------------------------------------
// Line classifier (Fountain, and plain text through readPlainText).

void classifyLines(std::string_view rawText, ElementSink& sink) {
    std::string normalised;
    std::string_view text = rawText;
    if (needsNormalising(rawText)) {
        normalised = normaliseText(rawText);
        text = normalised;
    }
    bool inDialogue = false;
    auto emit = [&](ElementType type, std::string_view value) { sink.add(type, value); };
    LineCursor cursor(text);
    std::string_view rawLine;
    while (cursor.next(rawLine)) {
        const std::string_view line = trimJs(rawLine);
        if (line.empty() || isSkippedMarkup(line)) {
            inDialogue = false;
            continue;
        }
        if (line.front() == '.') {
            if (const auto forced = forcedHeadingPattern().search(line)) {
                emit(ElementType::SceneHeading, forced->group(1));
                inDialogue = false;
                continue;
            }
        }
        if (isSceneHeading(line)) {
            emit(ElementType::SceneHeading, line);
            inDialogue = false;
            continue;
        }
        if (isTransition(line)) {
            emit(ElementType::Transition, line);
            inDialogue = false;
            continue;
        }
        if (!inDialogue && isCharacterCue(line, cursor)) {
            emit(ElementType::Character, cleanCueName(line));
            inDialogue = true;
            continue;
        }
        if (inDialogue) {
            const bool parenthetical = line.front() == '(' && parentheticalPattern().test(line);
            emit(parenthetical ? ElementType::Parenthetical : ElementType::Dialogue, line);
            continue;
        }
        emit(ElementType::Action, line);
    }
}

void readPlainText(std::string_view text, ElementSink& sink, std::vector<std::string>& warnings) {
    class HeadingCounter final : public ElementSink {
      public:
        explicit HeadingCounter(ElementSink& next) : next_(next) {}
        void add(ElementType type, std::string_view value) override {
            if (type == ElementType::SceneHeading) ++headings;
            next_.add(type, value);
        }
        int headings = 0;

      private:
        ElementSink& next_;
    };
    HeadingCounter counter(sink);
    classifyLines(text, counter);
    if (counter.headings < 2) warnings.emplace_back(kWarnFewHeadings);
}

// ---------------------------------------------------------------------------------------------
// FDX reader. A hand-written scanner that gives what the paragraph and text-run patterns
//   <Paragraph[^>]*Type="([^"]+)"[^>]*>([\s\S]*?)<\/Paragraph>   and <Text[^>]*>([\s\S]*?)<\/Text>
// give under global matching, in time linear in the file's size.

constexpr std::size_t npos = std::string_view::npos;

// Searches forward for a needle, remembering the last answer: a search that starts inside the
// stretch already scanned (between the last start and the occurrence found) costs nothing.
class ForwardFinder {
  public:
    ForwardFinder(std::string_view hay, std::string_view needle) : hay_(hay), needle_(needle) {}
    std::size_t from(std::size_t start) {
        if (known_ && start >= lastStart_ && (lastFound_ == npos || start <= lastFound_))
            return lastFound_;
        known_ = true;
        lastStart_ = start;
        lastFound_ = start > hay_.size() ? npos : hay_.find(needle_, start);
        return lastFound_;
    }

  private:
    std::string_view hay_, needle_;
    bool known_ = false;
    std::size_t lastStart_ = 0, lastFound_ = npos;
};

struct FdxParagraph {
    std::string_view type;
    std::string_view body;
};

std::vector<FdxParagraph> scanFdxParagraphs(std::string_view text) {
    static constexpr std::string_view kOpen = "<Paragraph";
    static constexpr std::string_view kClose = "</Paragraph>";
    static constexpr std::string_view kType = "Type=\"";
    std::vector<FdxParagraph> paragraphs;
    ForwardFinder nextGt(text, ">");
    ForwardFinder nextClose(text, kClose);
    std::size_t pos = 0;
    while (true) {
        const std::size_t open = text.find(kOpen, pos);
        if (open == npos) break;
        const std::size_t attrsBegin = open + kOpen.size();
        // The opening tag's attributes reach to the first '>'.
        const std::size_t gt = nextGt.from(attrsBegin);
        if (gt == npos) break;
        // The greedy [^>]* prefers the last Type=" in the tag that leads to a whole match.
        std::optional<FdxParagraph> found;
        std::size_t endOfMatch = 0;
        std::size_t q =
            gt - attrsBegin >= kType.size() ? text.rfind(kType, gt - kType.size()) : npos;
        while (q != npos && q >= attrsBegin) {
            const std::size_t valueBegin = q + kType.size();
            const std::size_t quote = text.find('"', valueBegin);
            if (quote != npos && quote > valueBegin) {
                const std::size_t tagEnd = quote < gt ? gt : nextGt.from(quote + 1);
                const std::size_t close = tagEnd == npos ? npos : nextClose.from(tagEnd + 1);
                if (close != npos) {
                    found = FdxParagraph{text.substr(valueBegin, quote - valueBegin),
                                         text.substr(tagEnd + 1, close - tagEnd - 1)};
                    endOfMatch = close + kClose.size();
                    break;
                }
            }
            if (q == 0) break;
            q = text.rfind(kType, q - 1);
        }
        if (found) {
            paragraphs.push_back(*found);
            pos = endOfMatch;
        } else {
            // Every "<Paragraph" that starts before this '>' shares the tag and fails alike.
            pos = gt + 1;
        }
    }
    return paragraphs;
}

// Decodes &amp; &lt; &gt; &quot; and decimal references, each once; everything else stays.
void appendDecodedEntities(std::string& out, std::string_view s) {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t amp = s.find('&', i);
        if (amp == npos) {
            out.append(s.substr(i));
            return;
        }
        out.append(s.substr(i, amp - i));
        i = amp;
        bool decoded = false;
        for (const auto& [entity, ch] : kNamed) {
            if (s.substr(i).starts_with(entity)) {
                out += ch;
                i += entity.size();
                decoded = true;
                break;
            }
        }
        if (decoded) continue;
        if (i + 1 < s.size() && s[i + 1] == '#') {
            std::size_t j = i + 2;
            std::uint32_t value = 0;
            bool tooLarge = false;
            while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
                value = value * 10 + static_cast<std::uint32_t>(s[j] - '0');
                if (value > 0x10FFFF) {
                    tooLarge = true;
                    value = 0x110000;  // saturate; the digits may go on for a long time
                }
                ++j;
            }
            if (j > i + 2 && j < s.size() && s[j] == ';') {
                // Out-of-range values and surrogates have no character: U+FFFD stands in.
                appendUtf8(out, tooLarge ? kReplacementChar : static_cast<char32_t>(value));
                i = j + 1;
                continue;
            }
        }
        out += '&';
        ++i;
    }
}

std::string joinTextRuns(std::string_view body) {
    static constexpr std::string_view kRunOpen = "<Text";
    static constexpr std::string_view kRunClose = "</Text>";
    std::string joined;
    std::size_t pos = 0;
    while (true) {
        const std::size_t open = body.find(kRunOpen, pos);
        if (open == npos) break;
        const std::size_t gt = body.find('>', open + kRunOpen.size());
        if (gt == npos) break;
        const std::size_t close = body.find(kRunClose, gt + 1);
        if (close == npos) break;
        appendDecodedEntities(joined, body.substr(gt + 1, close - gt - 1));
        pos = close + kRunClose.size();
    }
    return joined;
}

ElementType fdxElementType(std::string_view paragraphType) {
    if (paragraphType == "Scene Heading") return ElementType::SceneHeading;
    if (paragraphType == "Character") return ElementType::Character;
    if (paragraphType == "Dialogue") return ElementType::Dialogue;
    if (paragraphType == "Parenthetical") return ElementType::Parenthetical;
    if (paragraphType == "Transition") return ElementType::Transition;
    return ElementType::Action;
}

// Every tag (<[^>]+>) becomes a line break.
std::string replaceTagsWithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t lt = text.find('<', i);
        if (lt == npos) break;
        const std::size_t gt = text.find('>', lt + 1);
        if (gt == npos) break;  // no later '<' has a closing '>' either
        if (gt == lt + 1) {     // "<>" is not a tag
            out.append(text.substr(i, gt - i));
            i = gt;
            continue;
        }
        out.append(text.substr(i, lt - i));
        out += '\n';
        i = gt + 1;
    }
    out.append(text.substr(i < text.size() ? i : text.size()));
    return out;
}

void readFdx(std::string_view text, ElementSink& sink, std::vector<std::string>& warnings) {
    bool anyTyped = false;
    for (const FdxParagraph& p : scanFdxParagraphs(text)) {
        const std::string joined = joinTextRuns(p.body);
        const std::string_view content = trimJs(joined);
        if (content.empty()) continue;
        anyTyped = true;
        const ElementType type = fdxElementType(p.type);
        if (type == ElementType::Character) {
            sink.add(type, cleanCueName(content));
        } else {
            sink.add(type, content);
        }
    }
    if (anyTyped) return;
    warnings.emplace_back(kWarnFdxUntyped);
    readPlainText(replaceTagsWithLineBreaks(text), sink, warnings);
}

void readElementsInto(std::string_view text, ScriptFormat format, ElementSink& sink,
                      std::vector<std::string>& warnings) {
    switch (format) {
        case ScriptFormat::Fdx:
            readFdx(text, sink, warnings);
            return;
        case ScriptFormat::Fountain:
            classifyLines(text, sink);
            return;
        case ScriptFormat::Plaintext:
        case ScriptFormat::PdfText:
            break;
    }
    readPlainText(text, sink, warnings);
}

// ---------------------------------------------------------------------------------------------
// Scene builder.

struct BuiltScenes {
    std::vector<Scene> scenes;
    std::vector<std::string> actionTexts;  // per scene, each action preceded by one space
};

class SceneBuilder final : public ElementSink {
  public:
    explicit SceneBuilder(BuiltScenes& out) : out_(out) {}

    void add(ElementType type, std::string_view text) override {
        if (type == ElementType::SceneHeading) {
            close();
            open(text);
            return;
        }
        if (!current_) return;  // title page and anything else before the first heading
        const std::size_t chars = codePointCount(text);
        lines_ += std::max<std::size_t>(1, (chars + kCharsPerLine - 1) / kCharsPerLine);
        Scene& s = *current_;
        switch (type) {
            case ElementType::Character:
                if (seenCharacters_.emplace(text).second) s.characters.emplace_back(text);
                break;
            case ElementType::Dialogue:
                ++s.dialogueLines;
                break;
            case ElementType::Action:
                ++s.actionLines;
                if (s.synopsis.empty() && chars > kSynopsisMinChars)
                    s.synopsis = cutWithEllipsis(text, kSynopsisMaxChars);
                actionText_ += ' ';
                actionText_ += text;
                break;
            default:
                break;
        }
    }

    // Closes the last scene and raises the builder's warning.
    void finish(std::vector<std::string>& warnings) {
        close();
        if (out_.scenes.empty()) return;
        for (const Scene& s : out_.scenes)
            if (!s.characters.empty()) return;
        warnings.emplace_back(kWarnNoCues);
    }

  private:
    void close() {
        if (!current_) return;
        current_->pageEighths =
            std::max(1, roundHalfUpInt(static_cast<double>(lines_) / kLinesPerPage * 8));
        out_.scenes.push_back(std::move(*current_));
        out_.actionTexts.push_back(std::move(actionText_));
        current_.reset();
        actionText_.clear();
    }

    void open(std::string_view headingText) {
        Scene s;
        const int ordinal = static_cast<int>(out_.scenes.size()) + 1;
        s.id = sceneId(ordinal);
        s.index = ordinal;
        s.heading = toUpper(headingText);
        HeadingParts parts = readHeading(s.heading);
        s.intExt = parts.intExt;
        s.location = std::move(parts.location);
        s.timeOfDay = parts.timeOfDay;
        s.pageEighths = 1;
        s.environmentClass = EnvironmentClass::OrdinaryInterior;
        s.confidence = s.intExt == IntExt::Unknown ? 0.6 : 0.92;
        current_ = std::move(s);
        seenCharacters_.clear();
        lines_ = 1;  // the heading's own line
    }

    BuiltScenes& out_;
    std::optional<Scene> current_;
    std::size_t lines_ = 0;
    std::string actionText_;
    std::unordered_set<std::string> seenCharacters_;  // the current scene's names, for speed
};

// ---------------------------------------------------------------------------------------------
// Trailing-pattern and separator scanners. Patterns that begin with an unanchored white-space
// run re-scan that run from every start position, which is quadratic on long runs; these
// scanners find the same matches in one pass.

// Start of the white-space run that ends at byte offset `end` (end itself when there is none).
std::size_t whitespaceRunStart(std::string_view text, std::size_t end) {
    return trimEndJs(text.substr(0, end)).size();
}

// Removes one trailing cue extension with the white space around it.
std::string_view removeCueExtension(std::string_view cue) {
    const std::string_view body = trimEndJs(cue);
    const std::size_t open = body.rfind('(');
    if (open == std::string_view::npos) return cue;
    const std::string_view bracketed = body.substr(open);
    if (bracketed.size() > 16 || !bracketedCueExtensionPattern().test(bracketed)) return cue;
    return cue.substr(0, whitespaceRunStart(cue, open));
}

// Removes a dual-dialogue caret at the very end when white space precedes it ("\s+\^$").
std::string_view removeDualDialogueCaret(std::string_view cue) {
    if (!cue.ends_with('^')) return cue;
    const std::size_t caret = cue.size() - 1;
    const std::size_t start = whitespaceRunStart(cue, caret);
    return start == caret ? cue : cue.substr(0, start);
}

// Splits a heading at every separator "\s+[-–—]\s+|\s+--\s+", as a global split would.
std::vector<std::string_view> splitHeadingParts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t partStart = 0;
    std::size_t pos = 0;
    auto whitespaceRunEnd = [&](std::size_t from) {
        std::size_t at = from;
        while (at < text.size()) {
            std::size_t next = at;
            if (!isJsWhitespace(decodeUtf8(text, next))) break;
            at = next;
        }
        return at;
    };
    while (pos < text.size()) {
        std::size_t next = pos;
        if (!isJsWhitespace(decodeUtf8(text, next))) {
            pos = next;
            continue;
        }
        const std::size_t runStart = pos;
        const std::size_t runEnd = whitespaceRunEnd(pos);
        const std::string_view after = text.substr(runEnd);
        std::size_t dashLength = 0;
        for (std::string_view dash : {"-", "\u2013", "\u2014"}) {
            if (after.starts_with(dash) &&
                whitespaceRunEnd(runEnd + dash.size()) > runEnd + dash.size()) {
                dashLength = dash.size();
                break;
            }
        }
        if (dashLength == 0 && after.starts_with("--") && whitespaceRunEnd(runEnd + 2) > runEnd + 2)
            dashLength = 2;
        if (dashLength == 0) {
            pos = runEnd;
            continue;
        }
        parts.push_back(text.substr(partStart, runStart - partStart));
        partStart = pos = whitespaceRunEnd(runEnd + dashLength);
    }
    parts.push_back(text.substr(partStart));
    return parts;
}

// ---------------------------------------------------------------------------------------------
// Heading reader helpers.

// Lower-cases the text, then capitalises each a-z at the start or after white space, "/" or "-".
std::string titleCase(std::string_view text) {
    std::string lower = toLower(text);
    bool boundary = true;
    std::size_t pos = 0;
    while (pos < lower.size()) {
        const std::size_t at = pos;
        const char32_t cp = decodeUtf8(lower, pos);
        if (boundary && cp >= 'a' && cp <= 'z') lower[at] = static_cast<char>(cp - 'a' + 'A');
        boundary = isJsWhitespace(cp) || cp == '/' || cp == '-';
    }
    return lower;
}

TimeOfDay timeOfDayFromPart(std::string_view part) {
    if (contains(part, "NIGHT")) return TimeOfDay::Night;
    if (contains(part, "DAWN") || contains(part, "SUNRISE") || contains(part, "MORNING"))
        return TimeOfDay::Dawn;
    if (contains(part, "DUSK") || contains(part, "SUNSET") || contains(part, "EVENING"))
        return TimeOfDay::Dusk;
    if (contains(part, "MAGIC")) return TimeOfDay::MagicHour;
    if (contains(part, "CONTINUOUS")) return TimeOfDay::Continuous;
    if (contains(part, "LATER")) return TimeOfDay::Later;
    if (contains(part, "DAY")) return TimeOfDay::Day;
    return TimeOfDay::Unknown;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

std::string_view toString(ElementType type) {
    switch (type) {
        case ElementType::SceneHeading:
            return "scene-heading";
        case ElementType::Action:
            return "action";
        case ElementType::Character:
            return "character";
        case ElementType::Dialogue:
            return "dialogue";
        case ElementType::Parenthetical:
            return "parenthetical";
        case ElementType::Transition:
            return "transition";
    }
    return "";
}

std::string cleanCueName(std::string_view cue) {
    return std::string(trimJs(removeDualDialogueCaret(removeCueExtension(cue))));
}

HeadingParts readHeading(std::string_view heading) {
    HeadingParts parts;
    std::string_view rest = heading;
    if (const auto m = headingPattern().search(heading)) {
        std::string prefix;
        for (char c : toUpper(m->group(1)))
            if (c != '.') prefix += c;
        if (contains(prefix, "/")) {
            parts.intExt = IntExt::IntExt;
        } else if (prefix.starts_with("INT")) {
            parts.intExt = IntExt::Int;
        } else {
            parts.intExt = IntExt::Ext;
        }
        rest = m->group(2);
    }
    std::vector<std::string_view> pieces = splitHeadingParts(rest);
    std::string timePart;
    if (pieces.size() >= 2) {
        std::string last = toUpper(trimJs(pieces.back()));
        if (timeWordPattern().test(last)) {
            timePart = std::move(last);
            pieces.pop_back();
        }
    }
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) joined += " \u2014 ";
        joined += pieces[i];
    }
    parts.location = titleCase(trimJs(joined));
    parts.timeOfDay = timePart.empty() ? TimeOfDay::Unknown : timeOfDayFromPart(timePart);
    return parts;
}

std::vector<ScriptElement> readElements(std::string_view text, ScriptFormat format,
                                        std::vector<std::string>& warnings) {
    ElementCollector collector;
    readElementsInto(text, format, collector, warnings);
    return std::move(collector.elements);
}

Breakdown analyse(std::string_view rawText, ScriptFormat format, std::string_view projectId,
                  const Clock& clock) {
    std::string sanitised;
    std::string_view text = rawText;
    if (!isValidUtf8(rawText)) {
        sanitised = sanitizeUtf8(rawText);
        text = sanitised;
    }
    Breakdown b;
    std::vector<std::string> warnings;
    BuiltScenes built;
    SceneBuilder builder(built);
    readElementsInto(text, format, builder, warnings);
    builder.finish(warnings);
    std::vector<Scene>& scenes = built.scenes;

    for (std::size_t i = 0; i < scenes.size(); ++i)
        detectFlagsAndEnvironment(scenes[i], built.actionTexts[i]);
    b.locations = groupLocations(scenes);
    for (Scene& s : scenes) s.suggestedShots = suggestShots(s);
    b.characters = buildCharacters(scenes);

    int eighths = 0, dialogue = 0, action = 0, interiors = 0, nights = 0, flagged = 0;
    for (const Scene& s : scenes) {
        eighths += s.pageEighths;
        dialogue += s.dialogueLines;
        action += s.actionLines;
        if (s.intExt == IntExt::Int) ++interiors;
        if (s.timeOfDay == TimeOfDay::Night || s.timeOfDay == TimeOfDay::Dusk) ++nights;
        if (!s.flags.empty()) ++flagged;
    }
    if (scenes.empty()) warnings.emplace_back(kWarnNoHeadings);

    const auto sceneCount = static_cast<double>(scenes.size());
    b.engineVersion = std::string(kEngineVersion);
    b.projectId = std::string(projectId);
    b.parsedAt = isoNow(clock);
    b.format = format;
    b.pageCount = std::max(1, roundHalfUpInt(eighths / 8.0));
    b.stats.totalScenes = static_cast<int>(scenes.size());
    b.stats.intPct = wholePct(interiors, sceneCount);
    b.stats.nightPct = wholePct(nights, sceneCount);
    b.stats.dialoguePct = wholePct(dialogue, dialogue + action);
    b.stats.flaggedScenes = flagged;
    b.stats.estimatedPageEighthsTotal = eighths;
    b.scenes = std::move(scenes);
    b.warnings = std::move(warnings);
    return b;
}

}  // namespace orvex::core
