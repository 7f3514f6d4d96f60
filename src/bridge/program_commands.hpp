#pragma once
// The command table of the whole program: every subsystem's commands, registered in one place,
// and the one rule over all of them: signed out, only the sign-in commands answer.

#include <filesystem>

#include "bridge/common/command_table.hpp"
#include "workspace/auth_session.hpp"

namespace orvex::bridge {

// The commands that answer while nobody is signed in: the session that signs people in, and
// "app_info", which only names the program.
inline constexpr const char* kSignedOutCommands[] = {"app_info", "session_state", "session_call"};

// The commands over the accounts and libraries kept in the data folder `dataRoot`.
// `onUserChange` runs on every change of the signed-in user (see registerSessionWorkspace).
CommandTable buildProgramCommands(const std::filesystem::path& dataRoot,
                                  workspace::UserChangeHook onUserChange = {});

}  // namespace orvex::bridge
