#pragma once
// The command table of the whole program: every subsystem's commands, registered in one place.

#include "bridge/common/command_table.hpp"
#include "workspace/auth_session.hpp"

namespace orvex::bridge {

// `onUserChange` runs on every change of the signed-in user (see registerAuthCommands).
CommandTable buildProgramCommands(workspace::UserChangeHook onUserChange = {});

}  // namespace orvex::bridge
