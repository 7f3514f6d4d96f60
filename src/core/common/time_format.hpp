#pragma once
// Time as the records write it: base-36 milliseconds in identifiers, ISO-8601 UTC stamps.

#include <cstdint>
#include <string>

#include "core/common/clock.hpp"

namespace orvex::core {

// Non-negative value in base 36 with digits 0-9 and lower-case a-z ("0" for 0; negatives get "-").
std::string toBase36(std::int64_t value);

// The clock's current time in base 36 (milliseconds since the epoch).
std::string base36Time(const Clock& clock);

// "2026-07-01T12:00:00.000Z" for milliseconds since the epoch (proleptic Gregorian, UTC).
std::string isoTimestamp(std::int64_t msSinceEpoch);

// The clock's current time as an ISO-8601 UTC stamp with milliseconds.
std::string isoNow(const Clock& clock);

}  // namespace orvex::core
