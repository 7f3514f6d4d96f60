#pragma once
// The moment a run stamps its results and exports with (engines receive it as an
// orvex::core::Clock): the system's clock, or the moment SOURCE_DATE_EPOCH names.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "core/common/clock.hpp"
#include "host/platform/system_clock.hpp"

namespace orvex::app {

inline constexpr const char* kSourceDateEpochVariable = "SOURCE_DATE_EPOCH";

// SOURCE_DATE_EPOCH, the reproducible-builds convention: whole seconds since 1970-01-01 UTC. When
// it is set, the same script and settings give the same results and exports, byte for byte.
// Returns the moment in milliseconds, nothing when the variable is unset or empty, or the problem
// text when it is not a whole number of seconds from 0 to 253402300799 (the year 9999).
std::variant<std::optional<std::int64_t>, std::string> sourceDateEpochMs();

class ProgramClock final : public core::Clock {
  public:
    explicit ProgramClock(std::optional<std::int64_t> fixedMs = std::nullopt) : fixedMs_(fixedMs) {}
    std::int64_t nowMs() const override {
        return fixedMs_ ? *fixedMs_ : host::SystemClock().nowMs();
    }

  private:
    std::optional<std::int64_t> fixedMs_;
};

}  // namespace orvex::app
