#pragma once
// The process's random source for identifiers and temporary names (engines receive it as an
// orvex::core::Random). One per owner: it is not shared between threads. Secrets (the serve
// shell's per-launch token) are drawn from the kernel instead.

#include <cstdint>
#include <random>

#include "core/common/clock.hpp"

namespace orvex::host {

class SystemRandom final : public core::Random {
  public:
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    // 64 random bits.
    std::uint64_t bits() { return engine_(); }

  private:
    std::mt19937_64 engine_{std::random_device{}()};
};

}  // namespace orvex::host
