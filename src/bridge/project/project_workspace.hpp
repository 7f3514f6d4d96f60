#pragma once
// The "project" workspace: the project store's state and actions on the bridge
// ("project_state", "project_call"), and a push on every update of the store.

#include "bridge/common/command_table.hpp"
#include "bridge/common/push_channel.hpp"
#include "core/kits/kit_context.hpp"
#include "workspace/project_store.hpp"

namespace orvex::bridge {

void registerProjectWorkspace(CommandTable& table, workspace::ProjectStore& store,
                              PushChannel& push);

// Shot fields given by the page ({"size": "WIDE", "move": "dolly", ...}); unknown keys are
// ignored, a value of the wrong kind fails the call.
core::UserShotFields userShotFieldsFrom(const Json& fields);

// The kit generator's input as the store holds it now: the project, the result, the producer's
// estimate total (with a result only) and the cost-optimization choices with their savings.
core::KitContext kitContextOf(const workspace::ProjectStore& store);

}  // namespace orvex::bridge
