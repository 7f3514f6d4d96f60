#pragma once
// Workspace commands: how the interface drives one of the process's state machines (the project
// store, for example). A workspace registered under the prefix "project" answers two commands:
//
//   "project_state"  `since`?: revision the caller holds
//                    -> {"revision": n, "patches": [...]} or {"revision": n, "state": {...}}
//   "project_call"   `action` text, `args` object, `since`?: revision the caller holds
//                    -> the same, plus "value": the action's return value or null
//
// Patches (RFC 6902 "add"/"remove"/"replace" with JSON Pointers into the state) are given when
// the caller's revision is the current one or one of the last few; otherwise the whole state.
// "_call" runs the named action with its own typed arguments and answers, in the same call, with
// the state after the action, so the interface never reads a state older than its own action.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bridge/common/command_table.hpp"
#include "workspace/state_pieces.hpp"

namespace orvex::bridge {

struct Workspace {
    std::string prefix;
    // The whole state; used when `pieces` is not given.
    std::function<Json()> state;
    // The actions, registered with their typed arguments like any command.
    CommandTable actions;
    // Optional: the state in pieces (large records written only when they change) ...
    std::function<std::vector<workspace::StatePiece>()> pieces = {};
    // ... and the workspace's own revision (the one its pushes carry). Without it the revision
    // advances whenever the state's JSON changes.
    std::function<std::uint64_t()> revision = {};
};

void registerWorkspace(CommandTable& table, Workspace workspace);

}  // namespace orvex::bridge
