#pragma once
// This machine's clocks, the only ones the program reads (engines receive them as an
// orvex::core::Clock): the wall clock in UTC, and the same shifted into the local time zone so
// that date engines working in UTC print the local calendar date.

#include <chrono>
#include <ctime>

#include "core/common/clock.hpp"

namespace orvex::host {

// The system's clock: milliseconds since the epoch, UTC.
class SystemClock final : public core::Clock {
  public:
    std::int64_t nowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

// This machine's UTC offset at the instant `utcMs`, in milliseconds.
inline std::int64_t localOffsetMs(std::int64_t utcMs) {
    const std::time_t t = static_cast<std::time_t>(utcMs / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

// The wall clock of this machine's time zone: milliseconds since the epoch shifted by the
// current UTC offset.
class LocalWallClock final : public core::Clock {
  public:
    std::int64_t nowMs() const override {
        const std::int64_t utc = SystemClock().nowMs();
        return utc + localOffsetMs(utc);
    }
};

}  // namespace orvex::host
