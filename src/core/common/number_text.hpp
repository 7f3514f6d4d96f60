#pragma once
// Numbers inside texts, written the way the interface writes them.

#include <string>

namespace orvex::core {

// Shortest form, whole numbers without a fraction: 4, 5.5, 2.3, -1.1 ("NaN"/"Infinity" as a
// script would print them).
std::string numberText(double x);

// Exactly one decimal after rounding halves up: 17.83 -> "17.8", 12 -> "12.0", 1.68 -> "1.7".
std::string oneDecimal(double x);

}  // namespace orvex::core
