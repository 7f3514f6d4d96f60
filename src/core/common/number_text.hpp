#pragma once
// Numbers inside system texts, written the way JavaScript prints them: 4, 5.5, 4.75, 22.

#include <string>

namespace orvex::core {

// The shortest text that reads back as the same double; whole numbers without a fraction;
// "NaN", "Infinity" and "-Infinity" for the values that are not finite.
std::string numberText(double x);

// One decimal at most, halves rounded up, without a trailing ".0" (1.5, 2, -0.4).
std::string oneDecimalText(double x);

// Exactly one decimal, halves rounded up, as a fixed-point figure: 17.83 -> "17.8", 12 -> "12.0".
std::string fixedOneDecimal(double x);

}  // namespace orvex::core
