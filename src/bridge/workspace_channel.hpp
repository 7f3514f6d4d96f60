#pragma once
// Workspace commands: how the interface drives one of the process's state machines (the project
// store, for example). A workspace registered under the prefix "project" answers two commands:
//
//   "project_state"  no arguments                   -> the workspace's state
//   "project_call"   `action` text, `args` object   -> {"state": ..., "value": ...}
//                    or null
//
// "_call" runs the named action with its own typed arguments and returns, in the same call, the
// state after the action and the action's return value, so the interface never reads a state
// that is older than the action it just made.

#include <functional>
#include <string>

#include "bridge/command_table.hpp"

namespace orvex::bridge {

struct Workspace {
    std::string prefix;
    std::function<Json()> state;
    // The actions, registered with their typed arguments like any command.
    CommandTable actions;
};

void registerWorkspace(CommandTable& table, Workspace workspace);

}  // namespace orvex::bridge
