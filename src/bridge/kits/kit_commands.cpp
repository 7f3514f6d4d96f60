#include "bridge/kits/kit_commands.hpp"

#include <optional>
#include <string>

#include "core/kits/kit_generator.hpp"

namespace orvex::bridge {

void registerKitCommands(CommandTable& table) {
    // A refreshed kit with the producer's edits of the kit shown before kept; without a previous
    // kit the fresh one stands.
    table.add(
        "kit_merge",
        [](const core::Kit& fresh, const std::optional<core::Kit>& previous) {
            return core::mergeKitEdits(fresh, previous);
        },
        required<core::Kit>("fresh"), optional<core::Kit>("previous"));
    table.add("kit_kinds", [] { return core::kitKindCards(); });
}

}  // namespace orvex::bridge
