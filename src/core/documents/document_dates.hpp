#pragma once
// Today's date as the document forms print it. The clock gives the wall-clock time of the
// producer's time zone (the caller applies the zone offset), so no zone rules live here.

#include <string>

#include "core/common/clock.hpp"

namespace orvex::core {

// "December 14, 2026".
std::string longDate(const Clock& clock);

// "12/14/2026" (month/day/year, no zero padding).
std::string shortDate(const Clock& clock);

}  // namespace orvex::core
