#pragma once
// Validation of what a person types when registering, with the texts shown for each refusal.

#include <string>

namespace orvex::host {

// Each returns the refusal text, or an empty string when the value is acceptable.
// `username` is already trimmed and lower-cased.
std::string usernameRuleFailure(const std::string& username);
std::string passwordRuleFailure(const std::string& password);
std::string displayNameRuleFailure(const std::string& displayName);

}  // namespace orvex::host
