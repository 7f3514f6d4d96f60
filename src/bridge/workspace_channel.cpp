/*
 * Turns a Workspace into two commands on the table: prefix plus "_state" returns its state, prefix
 * plus "_call" dispatches one action and replies with the state after it and the action's value.
 */
#include "bridge/workspace_channel.hpp"

#include <memory>

namespace orvex::bridge {

void registerWorkspace(CommandTable& table, Workspace workspace) {
    auto shared = std::make_shared<Workspace>(std::move(workspace));
    table.add(shared->prefix + "_state", [shared] { return shared->state(); });
    table.add(
        shared->prefix + "_call",
        [shared](const std::string& action, const std::optional<Json>& args) -> Json {
            const Outcome outcome = shared->actions.dispatch(action, args.value_or(Json::object()));
            // A failed action becomes a CommandError, so a failure never replies with a state.
            if (!outcome.ok) throw CommandError(outcome.error);
            Json reply = Json::object();
            reply["state"] = shared->state();
            reply["value"] = outcome.value;
            return reply;
        },
        required<std::string>("action"), optional<Json>("args"));
}

}  // namespace orvex::bridge
