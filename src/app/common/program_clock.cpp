/*
 * Reads SOURCE_DATE_EPOCH and turns it into a fixed moment in milliseconds, or into the text of
 * the problem when the value is malformed.
 */
#include "app/common/program_clock.hpp"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace orvex::app {

namespace {
constexpr std::int64_t kLastSecondOfYear9999 = 253402300799;
}

std::variant<std::optional<std::int64_t>, std::string> sourceDateEpochMs() {
    const char* value = std::getenv(kSourceDateEpochVariable);
    if (value == nullptr || *value == '\0') return std::optional<std::int64_t>{};
    std::int64_t seconds = -1;
    const char* end = value + std::strlen(value);
    const auto [ptr, ec] = std::from_chars(value, end, seconds);
    // from_chars accepts only digits with an optional leading minus, and `ptr != end` rejects
    // trailing text such as "60s". "60" passes and becomes 60000 ms.
    if (ec != std::errc() || ptr != end || seconds < 0 || seconds > kLastSecondOfYear9999) {
        return std::string(kSourceDateEpochVariable) +
               " must be a whole number of seconds since 1970-01-01 UTC.";
    }
    // The upper bound keeps the ×1000 far inside int64.
    return std::optional<std::int64_t>{seconds * 1000};
}

}  // namespace orvex::app
