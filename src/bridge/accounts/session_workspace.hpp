#pragma once
// The "session" workspace that the sign-in screen drives ("session_state", "session_call" with
// the actions "bootstrap", "login", "register", "logout", "clearError" and
// "dismissMigrationNote"). It is the only way to sign in, register or sign out, so every change
// of user goes through the session's reset of the previous user's stores.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "bridge/common/command_table.hpp"
#include "workspace/auth_session.hpp"

namespace orvex::bridge {

// The id of the user the session has signed in, or nothing.
using SignedInUser = std::function<std::optional<std::string>()>;

// Registers the session over the accounts kept in the data folder `dataRoot`. `onUserChange`
// runs on every change of user made through the session (sign-in, registration, sign-out, and a
// start-up that finds a different user): the application sets the storage-key scope to the new
// id and empties the stores that hold the previous user's data.
SignedInUser registerSessionWorkspace(CommandTable& table, const std::filesystem::path& dataRoot,
                                      workspace::UserChangeHook onUserChange = {});

}  // namespace orvex::bridge
