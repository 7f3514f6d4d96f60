/*
 * Upper- and lower-cases UTF-8 through ICU's root locale, taking a byte-by-byte shortcut when the
 * text is pure ASCII, since ASCII letters map one to one. isUpperCaseInvariant answers the same
 * question without building an upper-cased copy, checking each code point against ICU's
 * changes-when-uppercased property.
 */
#include "core/common/case_mapping.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "core/common/utf8.hpp"

namespace orvex::core {

namespace {

bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::string mapCase(std::string_view utf8, bool upper) {
    // Pure ASCII skips the UTF-16 round trip through ICU; the result is the same because ASCII
    // letters have single-letter mappings.
    if (isAscii(utf8)) {
        std::string out(utf8);
        for (char& c : out) {
            if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return out;
    }
    // ICU would turn invalid bytes into U+FFFD anyway; do it up front so the result is defined.
    const std::string valid = sanitizeUtf8(utf8);
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(valid);
    if (upper) {
        // The root locale keeps results the same on every machine: "i" becomes "I" even where a
        // Turkish locale would give a dotted capital.
        text.toUpper(icu::Locale::getRoot());
    } else {
        text.toLower(icu::Locale::getRoot());
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::string toUpper(std::string_view utf8) {
    return mapCase(utf8, true);
}
std::string toLower(std::string_view utf8) {
    return mapCase(utf8, false);
}

bool isUpperCaseInvariant(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char c = utf8[pos];
        // ASCII bytes are checked directly; only a lower-case letter among them changes when
        // upper-cased.
        if (static_cast<unsigned char>(c) < 0x80) {
            if (c >= 'a' && c <= 'z') return false;
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        const char32_t cp = decodeUtf8(utf8, pos);
        // Invalid bytes would be replaced by upper-casing, so they count as a change.
        if (cp == kReplacementChar && utf8.substr(start, 3) != "\uFFFD") return false;
        if (u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_CHANGES_WHEN_UPPERCASED))
            return false;
    }
    return true;
}

}  // namespace orvex::core
