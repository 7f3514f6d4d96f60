/*
 * Registers the "_state" and "_call" commands of one workspace. Both closures share one Channel,
 * and with it one RevisionedState, so revisions and kept patch steps are the same whichever
 * command is asked.
 */
#include "bridge/common/workspace_channel.hpp"

#include <memory>

#include "bridge/common/revisioned_state.hpp"

namespace orvex::bridge {

namespace {

struct Channel {
    Workspace workspace;
    RevisionedState state;
};

RevisionedState::Pieces piecesOf(const Workspace& w) {
    if (w.pieces) return w.pieces;
    // Without pieces, the whole state becomes a single piece at pointer "" with no record, so each
    // catch-up writes the whole state again.
    return [state = w.state] { return std::vector<workspace::StatePiece>{{"", nullptr, state}}; };
}

}  // namespace

void registerWorkspace(CommandTable& table, Workspace workspace) {
    auto pieces = piecesOf(workspace);
    auto revision = workspace.revision;
    auto channel = std::make_shared<Channel>(
        Channel{std::move(workspace), RevisionedState(std::move(pieces), std::move(revision))});
    table.add(
        channel->workspace.prefix + "_state",
        [channel](const std::optional<std::int64_t>& since) { return channel->state.reply(since); },
        optional<std::int64_t>("since"));
    table.add(
        channel->workspace.prefix + "_call",
        [channel](const std::string& action, const std::optional<Json>& args,
                  const std::optional<std::int64_t>& since) -> Json {
            const Outcome outcome =
                channel->workspace.actions.dispatch(action, args.value_or(Json::object()));
            // A failed action throws before any state is read, so the caller gets only the error.
            if (!outcome.ok) throw CommandError(outcome.error);
            // The state is read after the action, so the reply includes its effect.
            Json reply = channel->state.reply(since);
            reply["value"] = outcome.value;
            return reply;
        },
        required<std::string>("action"), optional<Json>("args"), optional<std::int64_t>("since"));
}

}  // namespace orvex::bridge
