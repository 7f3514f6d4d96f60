/*
 * Reads screenplay text into a stream of typed elements (heading, action, cue, dialogue,
 * parenthetical, transition) handed to an ElementSink one at a time, and also parses headings, cue
 * names and Fountain title pages. FDX text goes to readFdx; Fountain, plain text and PDF text go
 * through classifyLines. classifyLines first normalises line endings, tabs and no-break spaces.
 * For Fountain it then counts the title-page lines to skip and strips boneyard and notes. It then
 * walks the lines with LineCursor, carrying an inDialogue flag so that lines after a cue become
 * dialogue or parentheticals until a blank line or another element ends the speech. readElements
 * gathers the stream into a vector through ElementCollector, which copies each text because the
 * classifier's views point into its own temporary buffers.
 */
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

// Measured in code points by codePointCount, not bytes, so accented names are not penalised for
// their multibyte encoding.
constexpr std::size_t kCueMaxChars = 42;

constexpr std::array<std::string_view, 6> kElementTypeNames{
    "scene-heading", "action", "character", "dialogue", "parenthetical", "transition"};
ORVEX_CHECK_NAME_TABLE(ElementType, kElementTypeNames);

// Added by readPlainText when fewer than two headings were classified.
constexpr std::string_view kWarnFewHeadings =
    "Few scene headings found in plaintext \u2014 page-eighth estimates will be coarse.";

// Fixed patterns, compiled once.
const Regex& headingPattern() {
    // Group 1 is the prefix that readHeading reads and group 2 the rest. The prefix must be
    // followed by white space, so "INTERIOR ROOM" passes hasHeadingStart but fails here.
    static const Regex re(R"(^\s*(INT\.?\/EXT\.?|EXT\.?\/INT\.?|INT\.?|EXT\.?|I\/E\.?)\s+(.+)$)",
                          Regex::IgnoreCase);
    return re;
}
const Regex& forcedHeadingPattern() {
    // The lookahead rejects a second dot, so a line opening with "..." is not forced into a
    // heading; ".FLASHBACK" yields group 1 "FLASHBACK".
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
    // A capital, then 2 to 41 characters in all from the allowed set, then an optional bracketed
    // extension that may hold any text. Lower case inside that extension is caught later by
    // isUpperCaseInvariant.
    static const Regex re(R"(^\s{0,}([A-Z][A-Z0-9 .'\-()]{1,40})(\s*\(.*\))?\s*$)");
    return re;
}
const Regex& parentheticalPattern() {
    static const Regex re(R"(^\s*\(.+\)\s*$)");
    return re;
}
const Regex& timeWordPattern() {
    // Word boundaries keep "DAYS" or "SAMELY" from counting; it is only ever tested on the
    // upper-cased last part of a heading.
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
    // A cheap scan so the common clean text is used in place without a copy; "\xC2\xA0" is the
    // UTF-8 no-break space.
    return text.find_first_of("\r\t") != std::string_view::npos ||
           text.find("\xC2\xA0") != std::string_view::npos;
}

// Copies untouched runs in bulk and splices a replacement at each marked byte: "a\r\nb\tc" becomes
// "a\nb    c". A 0xC2 byte not followed by 0xA0 is left as it is.
std::string normaliseText(std::string_view text) {
    std::string out;
    // The extra sixteenth leaves room for tabs growing from one byte to four.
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
        // skip - 1 because the loop's own increment adds the last step; copied then resumes after
        // the replaced bytes.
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
    // Text after the final LF is returned as one last line even when empty: "a\n" yields "a" then
    // "", and empty text yields one empty line.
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
        // Finds the same line next() would return, without moving pos_.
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
    // Sections ("#"), synopses ("="), and stray boneyard marks are dropped in both formats. For
    // Fountain, a page-break line of three or more "=" is recognised before this, so it is not
    // lost here.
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
    // Compares only the first three bytes, lower-cased, so the regex runs only on lines that could
    // be headings.
    if (trimmed.size() < 3) return false;
    std::string start(trimmed.substr(0, 3));
    for (char& c : start) c = asciiLower(c);
    return start == "int" || start == "ext" || start == "i/e";
}

bool isSceneHeading(std::string_view trimmed) {
    return hasHeadingStart(trimmed) && headingPattern().test(trimmed);
}

bool isTransition(std::string_view line) {
    // Any line ending in upper-case "TO:" counts without the pattern. Otherwise its first letter
    // must be one the pattern can start with before the regex runs.
    return line.ends_with("TO:") ||
           (startsWithOneOf(line, "CSDMFcsdmf") && transitionPattern().test(line));
}

bool isCharacterCue(std::string_view line, const LineCursor& cursor) {
    // The checks run cheapest first. Last comes a look ahead: a cue needs a following non-blank
    // line that is not a heading, so "JOHN" followed by a blank line stays action.
    if (line.empty() || line.front() < 'A' || line.front() > 'Z') return false;
    if (codePointCount(line) > kCueMaxChars) return false;
    if (!cueShapePattern().test(line)) return false;
    if (!isUpperCaseInvariant(line)) return false;
    const std::string_view next = trimJs(cursor.peek());
    return !next.empty() && !isSceneHeading(next);
}

// ---------------------------------------------------------------------------------------------
// Fountain's own syntax, read before and beside the line rules.

// "Key: value" opening a title page line: a letter, then letters, digits and spaces, then ":".
bool isTitlePageKeyLine(std::string_view line) {
    // Scans to the first colon; any other character than letters, digits or spaces before it
    // rejects the line, as does a line with no colon.
    if (line.empty() || !isAsciiAlpha(line.front())) return false;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ':') return true;
        if (!isAsciiAlpha(c) && !(c >= '0' && c <= '9') && c != ' ') return false;
    }
    return false;
}

// The keys a title page opens with; any key may follow them.
bool isTitlePageOpening(std::string_view line) {
    if (!isTitlePageKeyLine(line)) return false;
    // The key is the text before the first colon, trimmed and lower-cased, so "Draft Date :"
    // matches "draft date".
    const std::string key = toLower(trimJs(line.substr(0, line.find(':'))));
    for (std::string_view known : {"title", "credit", "author", "authors", "source", "draft date",
                                   "date", "contact", "copyright", "notes", "revision"})
        if (key == known) return true;
    return false;
}

// Number of leading lines that form the title page (0 when the text does not open with one).
std::size_t titlePageLineCount(std::string_view text) {
    LineCursor cursor(text);
    std::string_view line;
    // A title page must open on the very first line; it then runs up to the first blank line.
    // "Title: X\nAuthor: Y\n\nINT. ..." gives 2.
    if (!cursor.next(line) || !isTitlePageOpening(line)) return 0;
    std::size_t count = 1;
    while (cursor.next(line) && !trimJs(line).empty()) ++count;
    return count;
}

// Emphasis marks (*, **, ***, _) removed; a backslash keeps the mark after it as written.
std::string withoutEmphasis(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    // Every * and _ is removed, paired or not. "\*not\* *bold*" becomes "*not* bold".
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '*' || line[i + 1] == '_')) {
            out += line[++i];
        } else if (c != '*' && c != '_') {
            out += c;
        }
    }
    return out;
}

bool hasEmphasisMarks(std::string_view line) {
    return line.find_first_of("*_") != std::string_view::npos;
}

// Boneyard (/* ... */) and notes ([[ ... ]]) removed, either of which may span lines. A line
// that held nothing but such text is dropped whole, so it neither ends a speech nor counts as a
// blank line.
std::string withoutBoneyardAndNotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    enum class In { Script, Boneyard, Note } in = In::Script;
    LineCursor cursor(text);
    std::string_view line;
    bool first = true;
    // The state `in` carries across lines, so a note or boneyard opened on one line swallows every
    // line up to its closer. `removed` starts true for a line that begins inside one.
    while (cursor.next(line)) {
        std::string kept;
        bool removed = in != In::Script;
        std::size_t i = 0;
        while (i < line.size()) {
            if (in == In::Boneyard || in == In::Note) {
                const std::string_view close = in == In::Boneyard ? "*/" : "]]";
                const std::size_t end = line.find(close, i);
                // With no closer on this line, the rest of the line is dropped and the state
                // passes to the next line.
                if (end == std::string_view::npos) {
                    i = line.size();
                    break;
                }
                // Both closers are two bytes long.
                i = end + 2;
                in = In::Script;
                continue;
            }
            const std::size_t bone = line.find("/*", i);
            const std::size_t note = line.find("[[", i);
            // find returns npos when absent, and npos is the largest size_t, so min picks
            // whichever opener comes first.
            const std::size_t open = std::min(bone, note);
            if (open == std::string_view::npos) {
                kept.append(line.substr(i));
                break;
            }
            kept.append(line.substr(i, open - i));
            in = open == bone ? In::Boneyard : In::Note;
            removed = true;
            i = open + 2;
        }
        // A line whose only content was removed vanishes. "JOHN\n[[note]]\nHello" becomes
        // "JOHN\nHello", so the cue still sees dialogue next. A line that was blank to begin with
        // is kept, so it still ends a speech.
        if (removed && trimJs(kept).empty() && !trimJs(line).empty()) continue;
        // Newlines go only between kept lines, so dropped lines leave no empty line behind.
        if (!first) out += '\n';
        out += kept;
        first = false;
    }
    return out;
}

bool isPageBreakLine(std::string_view trimmed) {
    // Three or more "=" and nothing else; "==" falls through to isSkippedMarkup instead.
    return trimmed.size() >= 3 && trimmed.find_first_not_of('=') == std::string_view::npos;
}

bool endsWithCaret(std::string_view line) {
    return trimEndJs(line).ends_with('^');
}

// ---------------------------------------------------------------------------------------------
// Line classifier (Fountain, and plain text through readPlainText).

void classifyLines(std::string_view rawText, ElementSink& sink, bool fountain) {
    std::string normalised;
    std::string_view text = rawText;
    // `text` may point into `normalised`, so that string must live until the loop ends.
    if (needsNormalising(rawText)) {
        normalised = normaliseText(rawText);
        text = normalised;
    }
    std::size_t skipLines = 0;
    std::string cleaned;
    if (fountain) {
        // The title page is counted on the normalised text before boneyard and notes are removed.
        skipLines = titlePageLineCount(text);
        if (text.find("/*") != std::string_view::npos ||
            text.find("[[") != std::string_view::npos) {
            cleaned = withoutBoneyardAndNotes(text);
            text = cleaned;
        }
    }
    bool inDialogue = false;
    // Passed with each element as its second trait, so a reader can tell an element that directly
    // follows another from one after a blank line.
    bool previousEmitted = false;  // the line before this one gave an element
    // Counts lines of the text actually walked, including skipped title-page lines. Each element
    // carries the index of its line.
    std::uint32_t lineIndex = 0;
    auto emit = [&](ElementType type, std::string_view value,
                    ElementStyle style = ElementStyle::Plain, bool voiceOver = false) {
        sink.add(type, value, {style, previousEmitted, lineIndex, voiceOver});
        previousEmitted = true;
    };
    LineCursor cursor(text);
    std::string_view rawLine;
    std::string unmarked;
    for (; cursor.next(rawLine); ++lineIndex) {
        if (lineIndex < skipLines) continue;
        std::string_view line = trimJs(rawLine);
        // A blank line ends any speech and breaks the run of adjacent elements.
        if (line.empty()) {
            inDialogue = false;
            previousEmitted = false;
            continue;
        }
        if (fountain && isPageBreakLine(line)) {
            // A page break is an Action with empty text, marked only by its style.
            emit(ElementType::Action, {}, ElementStyle::PageBreak);
            inDialogue = false;
            previousEmitted = false;
            continue;
        }
        if (isSkippedMarkup(line)) {
            inDialogue = false;
            previousEmitted = false;
            continue;
        }
        if (fountain) {
            if (hasEmphasisMarks(line)) {
                unmarked = withoutEmphasis(line);
                line = trimJs(unmarked);
                // A line of nothing but marks, such as "**", is dropped without ending a speech.
                if (line.empty()) continue;
            }
            switch (line.front()) {
                case '!':  // forced action
                    emit(ElementType::Action, trimJs(line.substr(1)));
                    inDialogue = false;
                    continue;
                case '@':  // forced character cue
                    // "@" forces a cue only when the next line has text; otherwise the line falls
                    // through to the ordinary rules.
                    if (!trimJs(cursor.peek()).empty()) {
                        emit(ElementType::Character, cleanCueName(line.substr(1)),
                             endsWithCaret(line) ? ElementStyle::DualCue : ElementStyle::Plain,
                             isVoiceOverCue(line));
                        inDialogue = true;
                        continue;
                    }
                    break;
                case '~':  // lyric
                    // A lyric leaves inDialogue as it was, so lyrics inside a speech keep the
                    // speech open.
                    emit(ElementType::Dialogue, trimJs(line.substr(1)), ElementStyle::Lyric);
                    continue;
                case '>':  // centred text, or a forced transition
                    // ">THE END<" is centred action; ">CUT TO BLACK" with no closing "<" is a
                    // transition.
                    if (line.ends_with('<')) {
                        emit(ElementType::Action, trimJs(line.substr(1, line.size() - 2)),
                             ElementStyle::Centered);
                    } else {
                        emit(ElementType::Transition, trimJs(line.substr(1)));
                    }
                    inDialogue = false;
                    continue;
                default:
                    break;
            }
        }
        if (line.front() == '.') {
            // Applies to plain text too, so a plain-text line starting with a single dot becomes a
            // heading.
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
        // In Fountain a cue may end in the dual-dialogue caret, which is not part of its shape.
        const bool dual = fountain && endsWithCaret(line);
        const std::string_view cue =
            dual ? trimEndJs(trimEndJs(line).substr(0, trimEndJs(line).size() - 1)) : line;
        // No cue is looked for inside a speech, so an all-caps line under a cue stays dialogue.
        if (!inDialogue && !cue.empty() && isCharacterCue(cue, cursor)) {
            emit(ElementType::Character, cleanCueName(line),
                 dual ? ElementStyle::DualCue : ElementStyle::Plain, isVoiceOverCue(line));
            inDialogue = true;
            continue;
        }
        if (inDialogue) {
            // Inside a speech, only a line wholly enclosed in brackets is a parenthetical;
            // everything else is dialogue.
            const bool parenthetical = line.front() == '(' && parentheticalPattern().test(line);
            emit(parenthetical ? ElementType::Parenthetical : ElementType::Dialogue, line);
            continue;
        }
        // Any other line, even one directly after a blank, is action.
        emit(ElementType::Action, line);
    }
}

// ---------------------------------------------------------------------------------------------
// Trailing-pattern and separator scanners. Patterns that begin with an unanchored white-space
// run re-scan that run from every start position, which is quadratic on long runs; these
// scanners find the same matches in one pass.

// Start of the white-space run that ends at byte offset `end` (end itself when there is none).
std::size_t whitespaceRunStart(std::string_view text, std::size_t end) {
    // Trims the prefix ending at `end`: for "BOB  (V.O.)" and end 5 it gives 3.
    return trimEndJs(text.substr(0, end)).size();
}

// Removes one trailing parenthesized group ("(V.O.)", "(ON PHONE)", "(O.S., PRELAP)") with the
// white space before it; groups may nest. A cue that is nothing but the group is kept.
std::string_view removeCueExtension(std::string_view cue) {
    // Walks back from the closing bracket counting depth until the matching opener. "BOB (O.S.
    // (LATER))" becomes "BOB", and an unbalanced group leaves the cue unchanged.
    const std::string_view body = trimEndJs(cue);
    if (!body.ends_with(')')) return cue;
    int depth = 0;
    for (std::size_t i = body.size(); i-- > 0;) {
        if (body[i] == ')') ++depth;
        if (body[i] == '(' && --depth == 0) {
            const std::size_t start = whitespaceRunStart(body, i);
            // A group that starts the cue leaves nothing before it, so "(V.O.)" is returned as it
            // was.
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
    // "BOB ^" becomes "BOB"; "BOB^" is left whole because no white space precedes the caret.
    return start == caret ? cue : cue.substr(0, start);
}

// Splits a heading at every separator "\s+[-–—]\s+|\s+--\s+", as a global split would.
std::vector<std::string_view> splitHeadingParts(std::string_view text) {
    // Steps by code point with decodeUtf8, because the en and em dashes and some white space are
    // multibyte. "HOUSE - KITCHEN -- NIGHT" gives "HOUSE", "KITCHEN", "NIGHT", while "ROOF-TOP" is
    // not split.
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
            // White space not followed by a separator is passed over whole.
            pos = runEnd;
            continue;
        }
        parts.push_back(text.substr(partStart, runStart - partStart));
        // The next part begins after the white space that follows the dash.
        partStart = pos = whitespaceRunEnd(runEnd + dashLength);
    }
    // The last part is always added, so the result has at least one element, empty for empty text.
    parts.push_back(text.substr(partStart));
    return parts;
}

// ---------------------------------------------------------------------------------------------
// Heading reader helpers.

// Lower-cases the text, then capitalises each a-z at the start or after white space, "/" or "-".
std::string titleCase(std::string_view text) {
    // Only ASCII a-z is capitalised, each a single byte, so it is written in place.
    // "ROOF-TOP/DECK" becomes "Roof-Top/Deck" and "MARY'S" becomes "Mary's".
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
    // Order decides mixed parts: "DAY/NIGHT" is Night and "LATER THAT DAY" is Later. "SAME" passes
    // timeWordPattern but maps to Unknown.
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
    void add(ElementType type, std::string_view text, const ElementTraits& traits) override {
        // The text is copied because the classifier's views point into buffers it reuses or frees.
        elements.push_back({type, std::string(text), traits});
    }
    std::vector<ScriptElement> elements;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

void readPlainText(std::string_view text, ElementSink& sink, std::vector<std::string>& warnings) {
    // Passes every element on unchanged while counting headings for the warning below.
    class HeadingCounter final : public ElementSink {
      public:
        explicit HeadingCounter(ElementSink& next) : next_(next) {}
        void add(ElementType type, std::string_view value, const ElementTraits& traits) override {
            if (type == ElementType::SceneHeading) ++headings;
            next_.add(type, value, traits);
        }
        int headings = 0;

      private:
        ElementSink& next_;
    };
    HeadingCounter counter(sink);
    classifyLines(text, counter, false);
    if (counter.headings < 2) warnings.emplace_back(kWarnFewHeadings);
}

void readFountain(std::string_view text, ElementSink& sink) {
    classifyLines(text, sink, true);
}

TitlePage readTitlePage(std::string_view fountain) {
    TitlePage page;
    std::string normalised;
    std::string_view text = fountain;
    if (needsNormalising(fountain)) {
        normalised = normaliseText(fountain);
        text = normalised;
    }
    // value points at the field of the last recognised key. Lines that are not key lines continue
    // that field, and an unknown key sets it to null so its continuation lines are ignored.
    const std::size_t count = titlePageLineCount(text);
    std::optional<std::string>* value = nullptr;
    LineCursor cursor(text);
    std::string_view line;
    for (std::size_t i = 0; i < count && cursor.next(line); ++i) {
        std::string_view part = line;
        if (isTitlePageKeyLine(line)) {
            const std::size_t colon = line.find(':');
            const std::string key = toLower(trimJs(line.substr(0, colon)));
            value = key == "title"                        ? &page.title
                    : key == "author" || key == "authors" ? &page.author
                    : key == "credit"                     ? &page.credit
                                                          : nullptr;
            part = line.substr(colon + 1);
        }
        if (value == nullptr) continue;
        // Continuation lines are joined with single spaces after emphasis is removed: "Title:\n
        // **BIG**\n  FISH" gives "BIG FISH".
        const std::string clean = withoutEmphasis(trimJs(part));
        const std::string_view piece = trimJs(clean);
        if (piece.empty()) {
            if (!*value) *value = std::string();
            continue;
        }
        if (*value && !(*value)->empty()) {
            **value += ' ';
            **value += piece;
        } else {
            *value = std::string(piece);
        }
    }
    // A key whose value stayed empty ends unset, so only fields with text are set.
    for (auto* field : {&page.title, &page.author, &page.credit})
        if (*field && (*field)->empty()) field->reset();
    return page;
}

void readElementsInto(std::string_view text, ScriptFormat format, ElementSink& sink,
                      std::vector<std::string>& warnings) {
    // Plain text and PDF text share the plain-text reader, including its few-headings warning.
    switch (format) {
        case ScriptFormat::Fdx:
            readFdx(text, sink, warnings);
            return;
        case ScriptFormat::Fountain:
            readFountain(text, sink);
            return;
        case ScriptFormat::Plaintext:
        case ScriptFormat::PdfText:
            break;
    }
    readPlainText(text, sink, warnings);
}

std::span<const std::string_view> namesOf(ElementType) {
    // Every ElementType gets the same table; the argument only selects this overload.
    return kElementTypeNames;
}

std::string_view toString(ElementType type) {
    return enumName(type);
}

std::string cleanCueName(std::string_view cue) {
    std::string_view name = cue;
    // Strips a trailing caret and one bracketed group per pass until a pass changes nothing. "BOB
    // (V.O.) (CONT'D) ^" becomes "BOB (V.O.)", then "BOB".
    while (true) {
        const std::string_view shorter =
            removeCueExtension(removeDualDialogueCaret(trimEndJs(name)));
        if (shorter.size() == name.size()) break;
        name = shorter;
    }
    return std::string(trimJs(name));
}

bool isVoiceOverCue(std::string_view cue) {
    std::string_view name = cue;
    while (true) {
        const std::string_view shorter =
            removeCueExtension(removeDualDialogueCaret(trimEndJs(name)));
        // Groups are peeled one per pass as in cleanCueName; the cue is voice-over only if some
        // removed group holds a voice-over mark.
        if (shorter.size() == name.size()) return false;
        // The group removed, upper case without blanks and brackets: "V.O.", "O.S.,V.O.".
        std::string group;
        // The removed group is what lies between the shortened name and the caret-free name. "ANNA
        // (o.s., v.o.)" gives "O.S.,V.O.", which is split at commas.
        for (char c : trimEndJs(removeDualDialogueCaret(trimEndJs(name))).substr(shorter.size()))
            if (c != ' ' && c != '(' && c != ')') group += asciiUpper(c);
        std::string_view rest = group;
        while (!rest.empty()) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            const std::string_view mark = rest.substr(0, comma);
            if (mark.starts_with("V.O") || mark.starts_with("V.0") || mark == "VO" ||
                mark == "V/O" || mark == "VOICEOVER" || mark == "VOICE-OVER")
                return true;
            // With no comma, comma equals the size, so min clears the rest instead of going past
            // its end.
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
        name = shorter;
    }
}

HeadingParts readHeading(std::string_view heading) {
    HeadingParts parts;
    std::string_view rest = heading;
    // Without a recognised prefix, intExt keeps its default and the whole heading is the rest, as
    // for a forced ".FLASHBACK".
    if (const auto m = headingPattern().search(heading)) {
        std::string prefix;
        for (char c : toUpper(m->group(1)))
            if (c != '.') prefix += c;
        // Dots are removed first, so any prefix with a slash, "I/E" included, is IntExt.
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
    // The time is taken only from a last part of two or more that holds a time word. "INT. HOUSE -
    // KITCHEN - NIGHT" gives location "House — Kitchen" and Night.
    if (pieces.size() >= 2) {
        std::string last = toUpper(trimJs(pieces.back()));
        if (timeWordPattern().test(last)) {
            timePart = std::move(last);
            pieces.pop_back();
        }
    }
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The remaining parts are rejoined with em dashes, whichever separator the heading used.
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
    // The vector is moved out rather than copied.
    return std::move(collector.elements);
}

}  // namespace orvex::core
