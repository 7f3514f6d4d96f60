#pragma once
// Slowing down guessing: after repeated failed sign-ins for one user name, the next attempt for
// that name is refused until a growing delay has passed. The record is kept in the data folder
// (R/sign_in_attempts.json, private to the operating-system user), so restarting the program
// does not reset it. A sign-in with the right password at a time it is allowed costs nothing
// extra, and it clears the name's record.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/common/clock.hpp"

namespace orvex::host {

// Failures allowed in a row before the first delay.
inline constexpr int kFreeSignInFailures = 3;
// The longest delay between two attempts, however many failed.
inline constexpr std::int64_t kMaxSignInDelayMs = 15 * 60 * 1000;
// A name's failures are forgotten this long after the last one.
inline constexpr std::int64_t kSignInFailureMemoryMs = 24 * 60 * 60 * 1000;

// The wait after `failures` failures in a row: none for the first three, then 1 s, 2 s, 4 s...
// up to 15 minutes.
std::int64_t signInDelayMs(int failures);

class SignInThrottle {
  public:
    SignInThrottle(std::filesystem::path file, const core::Clock& clock)
        : file_(std::move(file)), clock_(clock) {}

    // The refusal text while `username` (trimmed and lower-cased) must wait, for example
    // "Too many failed sign-ins for this name. Try again in 4 seconds."; none when it may try.
    std::optional<std::string> refusal(const std::string& username) const;
    void recordFailure(const std::string& username);
    void recordSuccess(const std::string& username);

  private:
    std::filesystem::path file_;
    const core::Clock& clock_;
};

}  // namespace orvex::host
