#pragma once
// Time and randomness are injected so that engines stay deterministic under test.

#include <cstdint>
#include <string>

namespace orvex::core {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01T00:00:00Z.
    virtual std::int64_t nowMs() const = 0;
};

class FixedClock final : public Clock {
  public:
    explicit FixedClock(std::int64_t ms) : ms_(ms) {}
    std::int64_t nowMs() const override { return ms_; }

  private:
    std::int64_t ms_;
};

class Random {
  public:
    virtual ~Random() = default;
    // Uniform in [0, 1).
    virtual double next() = 0;
};

}  // namespace orvex::core
