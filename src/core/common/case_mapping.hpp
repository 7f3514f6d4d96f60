#pragma once
// Unicode upper- and lower-casing of UTF-8 text (full, locale-independent mappings: ß -> SS).

#include <string>
#include <string_view>

namespace orvex::core {

std::string toUpper(std::string_view utf8);
std::string toLower(std::string_view utf8);

// True when the text has no character that upper-casing would change.
bool isUpperCaseInvariant(std::string_view utf8);

}  // namespace orvex::core
