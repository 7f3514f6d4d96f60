/*
 * Judges whether text extracted from a PDF reads like a screenplay, and cleans it in steps:
 * characters collapsed, lines split and end-trimmed, hyphenated words rejoined, line-feed runs
 * capped again, and the whole trimmed and ended with one line feed.
 */
#include "host/intake/script_text.hpp"

#include <cstdint>
#include <vector>

#include "core/common/case_mapping.hpp"
#include "core/common/utf8.hpp"

namespace orvex::host {

namespace {

constexpr std::size_t kMinUsableBytes = 20;
constexpr std::size_t kUsabilityWindow = 4000;
constexpr float kMaxBadRatio = 0.15F;
constexpr int kMinGoodWithoutHeading = 80;
constexpr unsigned kMaxNewlinesKept = 3;

// Besides the replacement character and U+2666, controls other than tab, line feed and carriage
// return count as bad, as does the C1 range 0x7F to 0x9F.
bool isBadChar(char32_t c) {
    if (c == 0x2666 || c == core::kReplacementChar) return true;
    if (c < 0x20) return c != U'\t' && c != U'\n' && c != U'\r';
    return c >= 0x7F && c <= 0x9F;
}

// Characters outside ASCII letters, digits and this punctuation are neither good nor bad and take
// no part in the ratio.
bool isGoodChar(char32_t c) {
    if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'))
        return true;
    static constexpr std::u32string_view kPunctuation = U" .,:;!?-'\"()[]/";
    return kPunctuation.find(c) != std::u32string_view::npos;
}

bool isDropped(char32_t c) {
    // Carriage return (0x0D) is in this range, so CRLF line ends become plain line feeds; tab and
    // line feed are kept.
    if (c <= 0x08 || (c >= 0x0B && c <= 0x1F)) return true;
    return c == 0x7F || c == 0xAD || c == 0xFEFF;
}

bool isNewline(char32_t c) {
    // Line and paragraph separators (U+2028, U+2029) become line feeds.
    return c == U'\n' || c == 0x2028 || c == 0x2029;
}
bool isSpace(char32_t c) {
    return c == U'\t' || c == U' ' || c == 0xA0;
}
bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Step one: drop invisible characters, collapse blank runs, keep at most three line breaks.
std::string collapseCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    unsigned newlines = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        const char32_t c =
            byte < 0x80 ? static_cast<char32_t>(text[pos++]) : core::decodeUtf8(text, pos);
        if (isDropped(c)) continue;
        if (isNewline(c)) {
            // The count saturates at 255 instead of growing without bound.
            if (newlines < 255) ++newlines;
            // Five line feeds in a row come out as three.
            if (newlines <= kMaxNewlinesKept) out += '\n';
            continue;
        }
        newlines = 0;
        if (isSpace(c)) {
            // A run of blanks becomes one space, and none is written at the start or right after a
            // line break; a space left before a line break goes in the trimming step.
            if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            core::appendUtf8(out, c);
        }
    }
    return out;
}

std::vector<std::string_view> splitTrimmedLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        lines.push_back(core::trimEndJs(line));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

bool endsInHyphenatedWord(std::string_view line) {
    return line.size() >= 2 && line.back() == '-' && isAsciiLetter(line[line.size() - 2]);
}

bool startsLowerCase(std::string_view line) {
    return !line.empty() && line.front() >= 'a' && line.front() <= 'z';
}

// Steps two to four: trim line ends, rejoin hyphenated words, join with line feeds.
std::string joinLines(const std::vector<std::string_view>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        const std::string_view line = lines[i];
        // Only a letter followed by a hyphen at a line end and a lower-case start on the next line
        // rejoin: "some-" then "thing" gives "something", while "well-" then "Known" stays on two
        // lines. The next line is consumed, so the line count drops by one.
        if (endsInHyphenatedWord(line) && i + 1 < lines.size() && startsLowerCase(lines[i + 1])) {
            out.append(line.substr(0, line.size() - 1));
            out.append(lines[++i]);
        } else {
            out.append(line);
        }
    }
    return out;
}

// Step five: no run of four line feeds survives.
void capLineFeedRuns(std::string& text) {
    // Step one can still leave four line feeds: in "\n\n\n \n" the dropped space resets its count,
    // and this pass cuts the run back to three.
    std::string out;
    out.reserve(text.size());
    std::size_t run = 0;
    for (const char c : text) {
        run = c == '\n' ? run + 1 : 0;
        if (run <= kMaxNewlinesKept) out += c;
    }
    text = std::move(out);
}

}  // namespace

bool is_usable_script_text(std::string_view text) {
    const std::string_view trimmed = core::trimJs(text);
    // Fewer than 20 bytes after trimming is always rejected.
    if (trimmed.size() < kMinUsableBytes) return false;
    int bad = 0;
    int good = 0;
    std::size_t pos = 0;
    // The window counts decoded characters, not bytes.
    for (std::size_t n = 0; n < kUsabilityWindow && pos < trimmed.size(); ++n) {
        const char32_t c = core::decodeUtf8(trimmed, pos);
        if (isBadChar(c)) {
            ++bad;
        } else if (isGoodChar(c)) {
            ++good;
        }
    }
    // With no good characters the text is rejected, which also keeps the ratio from dividing by
    // zero.
    if (good == 0) return false;
    const float badRatio = static_cast<float>(bad) / static_cast<float>(bad + good);
    // 10 bad and 90 good give 0.10 and pass; 20 bad and 80 good give 0.20 and fail.
    if (badRatio > kMaxBadRatio) return false;
    // The markers are searched for in the whole upper-cased text, not just the window.
    const std::string upper = core::toUpper(trimmed);
    for (const std::string_view marker : {"INT.", "EXT.", "INT ", "EXT "}) {
        if (upper.find(marker) != std::string::npos) return true;
    }
    // Without a heading marker the text needs more than 80 good characters in the window, or a
    // FADE anywhere.
    return good > kMinGoodWithoutHeading || upper.find("FADE") != std::string::npos;
}

std::string normalize_screenplay_text(std::string_view text) {
    const std::string collapsed = collapseCharacters(text);
    std::string joined = joinLines(splitTrimmedLines(collapsed));
    capLineFeedRuns(joined);
    // Blank ends are trimmed before one line feed is added, so an empty input comes back as a
    // single line feed.
    std::string out(core::trimJs(joined));
    out += '\n';
    return out;
}

}  // namespace orvex::host
