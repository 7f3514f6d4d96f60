/*
 * Checks account fields against fixed byte-length limits and, for usernames, an ASCII character
 * set. Each check returns a user-facing message for the first rule broken, or an empty string when
 * the value passes.
 */
#include "host/accounts/account_rules.hpp"

#include <algorithm>

namespace orvex::host {

namespace {

constexpr std::size_t kUsernameMinBytes = 3;
constexpr std::size_t kUsernameMaxBytes = 40;
constexpr std::size_t kPasswordMinBytes = 6;
constexpr std::size_t kPasswordMaxBytes = 128;
// Limits compare std::string::size(), so they count bytes: a two-byte UTF-8 letter in a display
// name uses two of the 80.
constexpr std::size_t kDisplayNameMaxBytes = 80;

// Any byte of a multi-byte UTF-8 character fails this test.
bool usernameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '@' ||
           c == '.' || c == '_' || c == '-';
}

}  // namespace

std::string usernameRuleFailure(const std::string& username) {
    // Length is checked before characters, so "a!" reports the length rule rather than the bad
    // character.
    if (username.size() < kUsernameMinBytes) return "Username must be at least 3 characters.";
    if (username.size() > kUsernameMaxBytes) return "Username must be at most 40 characters.";
    if (!std::all_of(username.begin(), username.end(), usernameCharacter)) {
        return "Username may only contain letters, numbers, @, ., _, or -.";
    }
    // An empty result means every rule passed.
    return {};
}

std::string passwordRuleFailure(const std::string& password) {
    if (password.size() < kPasswordMinBytes) return "Password must be at least 6 characters.";
    if (password.size() > kPasswordMaxBytes) return "Password is too long.";
    return {};
}

std::string displayNameRuleFailure(const std::string& displayName) {
    // There is no minimum, so an empty display name passes.
    if (displayName.size() > kDisplayNameMaxBytes) return "Display name is too long.";
    return {};
}

}  // namespace orvex::host
