/*
 * Measures, validates, edits and trims UTF-8 by code point. Validation and counting skip ASCII
 * runs eight bytes at a time and then judge one multi-byte sequence. validSequenceLength applies
 * strict well-formedness (no overlong forms, surrogates or values above U+10FFFF), while
 * decodeUtf8 relies on ICU's U8_NEXT_OR_FFFD to decide how many bytes a broken sequence consumes.
 * sanitizeUtf8 combines the two, copying valid sequences and replacing each broken one with
 * U+FFFD. The trim functions walk in from either end, testing ASCII white space directly and
 * decoding only non-ASCII characters.
 */
#include "core/common/utf8.hpp"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace orvex::core {

namespace {

// Length of the run of ASCII bytes starting at pos, checked eight bytes at a time.
std::size_t asciiRunLength(std::string_view s, std::size_t pos) {
    std::size_t i = pos;
    while (i + 8 <= s.size()) {
        std::uint64_t word;
        // memcpy reads the eight bytes without any alignment requirement.
        std::memcpy(&word, s.data() + i, 8);
        // A byte with its top bit set makes the word non-ASCII; the byte-wise loop below then
        // finds exactly where the run ends.
        if (word & 0x8080808080808080ull) break;
        i += 8;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i - pos;
}

constexpr bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the valid sequence starting at pos, or 0 when the bytes there are not valid UTF-8.
std::size_t validSequenceLength(std::string_view s, std::size_t pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) return 1;
    const std::size_t left = s.size() - pos;
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
    // C0 and C1 are left out as lead bytes because they could only encode overlong forms of ASCII.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        return left >= 2 && isContinuation(at(1)) ? 2 : 0;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (left < 3 || !isContinuation(at(1)) || !isContinuation(at(2))) return 0;
        if (b0 == 0xE0 && at(1) < 0xA0) return 0;   // overlong
        if (b0 == 0xED && at(1) >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (left < 4 || !isContinuation(at(1)) || !isContinuation(at(2)) || !isContinuation(at(3)))
            return 0;
        if (b0 == 0xF0 && at(1) < 0x90) return 0;   // overlong
        if (b0 == 0xF4 && at(1) >= 0x90) return 0;  // above U+10FFFF
        return 4;
    }
    // Continuation bytes 0x80-0xBF and the bytes F5-FF never start a valid sequence.
    return 0;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        i += asciiRunLength(bytes, i);
        // The ASCII run can reach the end of the input, leaving no sequence to check.
        if (i >= n) break;
        const std::size_t len = validSequenceLength(bytes, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string sanitizeUtf8(std::string_view bytes) {
    // Valid input is copied whole, which skips the per-sequence rebuild.
    if (isValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    // Each replaced byte can become the three bytes of U+FFFD, so the output may outgrow the
    // input; the extra eighth is only a reserve hint.
    out.reserve(bytes.size() + bytes.size() / 8);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t len = validSequenceLength(bytes, i);
        if (len != 0) {
            out.append(bytes.substr(i, len));
            i += len;
            continue;
        }
        std::size_t next = i;
        // decodeUtf8 decides how far the broken sequence reaches (its longest valid start, or one
        // byte), so replacement boundaries match what decoding sees. It always advances at least
        // one byte, so the loop makes progress.
        decodeUtf8(bytes, next);
        out += "\uFFFD";
        i = next;
    }
    return out;
}

char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    // Precondition: pos < text.size(); the first byte is read without a bounds check.
    if (static_cast<unsigned char>(text[pos]) < 0x80) return static_cast<char32_t>(text[pos++]);
    // ICU reads at most four bytes; a broken sequence gives one U+FFFD for its maximal valid
    // prefix (or for one byte when none), as the WHATWG decoder and browsers do.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data() + pos);
    // Capping at four bytes keeps ICU within one sequence and keeps the int32 cast in range on
    // very long texts.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(4, text.size() - pos));
    std::int32_t read = 0;
    UChar32 cp = 0;
    U8_NEXT_OR_FFFD(bytes, read, length, cp);
    pos += static_cast<std::size_t>(read);
    return static_cast<char32_t>(cp);
}

void appendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values above U+10FFFF cannot be encoded in UTF-8, so they are written as
    // U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // Two bytes carry 11 bits: U+00E9 becomes 0xC3 0xA9.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::size_t codePointCount(std::string_view text) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t ascii = asciiRunLength(text, pos);
        count += ascii;
        pos += ascii;
        // Each non-ASCII character or broken sequence counts as one, matching how decodeUtf8 steps
        // over it.
        if (pos < text.size()) {
            decodeUtf8(text, pos);
            ++count;
        }
    }
    return count;
}

std::size_t codePointIndex(std::string_view text, std::size_t byteOffset) {
    // An offset inside a character counts that character, because the cut prefix ends in a broken
    // sequence that is read as one U+FFFD (offset 1 in "é" gives 1).
    return codePointCount(text.substr(0, byteOffset < text.size() ? byteOffset : text.size()));
}

std::string_view firstCodePoints(std::string_view text, std::size_t n) {
    std::size_t pos = 0;
    std::size_t k = 0;
    while (k < n && pos < text.size()) {
        // The ASCII run is capped at the remaining quota, so a long ASCII run stops exactly at n.
        const std::size_t ascii = std::min(asciiRunLength(text, pos), n - k);
        pos += ascii;
        k += ascii;
        // A non-ASCII character is one step whatever its byte length, so the cut never falls
        // inside it.
        if (k < n && pos < text.size()) {
            decodeUtf8(text, pos);
            ++k;
        }
    }
    return text.substr(0, pos);
}

std::string cutWithEllipsis(std::string_view text, std::size_t maxChars) {
    const std::string_view head = firstCodePoints(text, maxChars);
    // Text that already fits is returned untouched, with no ellipsis.
    if (head.size() == text.size()) return std::string(text);
    // With maxChars 0 there is no room even for the ellipsis, so any non-empty text becomes empty.
    if (maxChars == 0) return {};
    // For "abcdef" with maxChars 4 the result is "abc…", four code points in all.
    std::string out(firstCodePoints(text, maxChars - 1));
    out += "\u2026";
    return out;
}

bool isJsWhitespace(char32_t cp) {
    switch (cp) {
        case 0x09:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x20:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
        case 0xFEFF:
            return true;
        default:
            // U+2000 to U+200A are the remaining space separators not listed above.
            return cp >= 0x2000 && cp <= 0x200A;
    }
}

std::string_view trimStartJs(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c < 0x80) {  // ASCII needs no decoding
            // The ASCII white space is the space character and 0x09-0x0D (TAB, LF, VT, FF, CR).
            if (c != ' ' && (c < 0x09 || c > 0x0D)) break;
            ++pos;
            continue;
        }
        std::size_t next = pos;
        // A broken sequence decodes as U+FFFD, which is not white space, so trimming stops there.
        if (!isJsWhitespace(decodeUtf8(text, next))) break;
        pos = next;
    }
    return text.substr(pos);
}

std::string_view trimEndJs(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0) {
        const auto c = static_cast<unsigned char>(text[end - 1]);
        if (c < 0x80) {  // ASCII needs no decoding
            if (c != ' ' && (c < 0x09 || c > 0x0D)) break;
            --end;
            continue;
        }
        // Step back to the start of the last character.
        std::size_t start = end - 1;
        // Steps back over continuation bytes, at most four bytes from the end, to reach the lead
        // byte of the last character.
        while (start > 0 && end - start < 4 &&
               isContinuation(static_cast<unsigned char>(text[start])))
            --start;
        std::size_t probe = start;
        const char32_t cp = decodeUtf8(text, probe);
        if (probe != end) {
            // Not one whole character (stray bytes): stop trimming at the raw byte.
            break;
        }
        if (!isJsWhitespace(cp)) break;
        end = start;
    }
    return text.substr(0, end);
}

std::string_view trimJs(std::string_view text) {
    // The start is trimmed first and then the end of what remains; the result is a view into the
    // caller's text.
    return trimEndJs(trimStartJs(text));
}

}  // namespace orvex::core
