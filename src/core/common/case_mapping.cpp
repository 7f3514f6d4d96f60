#include "core/common/case_mapping.hpp"

#include <unicode/locid.h>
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
    if (isAscii(utf8)) {
        for (char c : utf8)
            if (c >= 'a' && c <= 'z') return false;
        return true;
    }
    return toUpper(utf8) == utf8;
}

}  // namespace orvex::core
