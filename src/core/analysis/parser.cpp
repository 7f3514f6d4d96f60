#include "core/analysis/parser.hpp"

#include <algorithm>
#include <array>

#include "core/analysis/script_readers.hpp"
#include "core/common/ascii.hpp"
#include "core/common/case_mapping.hpp"
#include "core/common/regex.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {

namespace {

constexpr std::size_t kCueMaxChars = 42;

constexpr std::array<std::string_view, 6> kElementTypeNames{
    "scene-heading", "action", "character", "dialogue", "parenthetical", "transition"};
ORVEX_CHECK_NAME_TABLE(ElementType, kElementTypeNames);

constexpr std::string_view kWarnFewHeadings =
    "Few scene headings found in plaintext \u2014 page-eighth estimates will be coarse.";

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
    for (char& c : start) c = asciiLower(c);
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

// ---------------------------------------------------------------------------------------------
// Trailing-pattern and separator scanners. Patterns that begin with an unanchored white-space
// run re-scan that run from every start position, which is quadratic on long runs; these
// scanners find the same matches in one pass.

// Start of the white-space run that ends at byte offset `end` (end itself when there is none).
std::size_t whitespaceRunStart(std::string_view text, std::size_t end) {
    return trimEndJs(text.substr(0, end)).size();
}

// Removes one trailing parenthesized group ("(V.O.)", "(ON PHONE)", "(O.S., PRELAP)") with the
// white space before it; groups may nest. A cue that is nothing but the group is kept.
std::string_view removeCueExtension(std::string_view cue) {
    const std::string_view body = trimEndJs(cue);
    if (!body.ends_with(')')) return cue;
    int depth = 0;
    for (std::size_t i = body.size(); i-- > 0;) {
        if (body[i] == ')') ++depth;
        if (body[i] == '(' && --depth == 0) {
            const std::size_t start = whitespaceRunStart(body, i);
            return start == 0 ? cue : body.substr(0, start);
        }
    }
    return cue;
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

class ElementCollector final : public ElementSink {
  public:
    void add(ElementType type, std::string_view text) override {
        elements.push_back({type, std::string(text)});
    }
    std::vector<ScriptElement> elements;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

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

std::span<const std::string_view> namesOf(ElementType) {
    return kElementTypeNames;
}

std::string_view toString(ElementType type) {
    return enumName(type);
}

std::string cleanCueName(std::string_view cue) {
    std::string_view name = cue;
    while (true) {
        const std::string_view shorter =
            removeCueExtension(removeDualDialogueCaret(trimEndJs(name)));
        if (shorter.size() == name.size()) break;
        name = shorter;
    }
    return std::string(trimJs(name));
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

}  // namespace orvex::core
