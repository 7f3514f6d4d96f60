/*
 * Rounding that sends halves upward, and a writer that turns milliseconds since the epoch into a
 * UTC ISO-8601 timestamp with milliseconds.
 */
#pragma once
// Stand-ins until the shared helpers land in core/common.

#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>

namespace orvex::core {

// Halves go toward positive infinity: 2.5 gives 3 and -2.5 gives -2.
inline double roundHalfUp(double x) {
    const double f = std::floor(x);
    return x - f >= 0.5 ? f + 1 : f;
}

inline std::string isoTimestamp(std::int64_t ms) {
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[40];
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms % 1000));
    return out;
}

}  // namespace orvex::core
