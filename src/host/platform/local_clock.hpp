#pragma once
// The machine's clocks.

#include <chrono>
#include <ctime>

#include "core/common/clock.hpp"

namespace orvex::host {

// The system's clock: milliseconds since the epoch, UTC.
class UtcWallClock final : public core::Clock {
  public:
    std::int64_t nowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

// The wall clock of this machine's time zone: milliseconds since the epoch shifted by the
// current UTC offset, so that date engines working in UTC print the local calendar date.
class LocalWallClock final : public core::Clock {
  public:
    std::int64_t nowMs() const override {
        using namespace std::chrono;
        const auto now = system_clock::now();
        const std::time_t t = system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&t, &local);
        return duration_cast<milliseconds>(now.time_since_epoch()).count() +
               static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
    }
};

}  // namespace orvex::host
