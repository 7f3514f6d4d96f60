#pragma once
// The real process clock (engines receive it as an orvex::core::Clock).

#include <chrono>

#include "core/common/clock.hpp"

namespace orvex::app {

class SystemClock final : public core::Clock {
  public:
    std::int64_t nowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

}  // namespace orvex::app
