#pragma once
// The auth commands ("auth_bootstrap", "auth_register", "auth_login", "auth_logout",
// "auth_current_user", "auth_list_users", "auth_user_paths") and the "session" workspace that
// the sign-in screen drives ("session_state", "session_call" with the actions "bootstrap",
// "login", "register", "logout", "clearError" and "dismissMigrationNote").

#include "bridge/common/command_table.hpp"
#include "workspace/auth_session.hpp"

namespace orvex::bridge {

// `onUserChange` runs on every change of user made through the session (sign-in, registration,
// sign-out, and a start-up that finds a different user): the application sets the storage-key
// scope to the new id and empties the stores that hold the previous user's data.
void registerAuthCommands(CommandTable& table, workspace::UserChangeHook onUserChange = {});

}  // namespace orvex::bridge
