#pragma once
// Numbers inside display texts, printed the way JavaScript prints them: 4, 5.5, 2.3, 0.1.

#include <string>

namespace orvex::core {

// Shortest text that reads back as the same double; whole values without a fraction.
// Non-finite values print as "NaN", "Infinity" and "-Infinity".
std::string numberText(double x);

}  // namespace orvex::core
