#pragma once
// The process's random source for identifiers (engines receive it as an orvex::core::Random).

#include <random>

#include "core/common/clock.hpp"

namespace orvex::app {

class SystemRandom final : public core::Random {
  public:
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

  private:
    std::mt19937_64 engine_{std::random_device{}()};
};

}  // namespace orvex::app
