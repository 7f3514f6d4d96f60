/*
 * Registers the single command that turns a genre text into its display label through
 * core::genreLabel.
 */
#include "bridge/label_commands.hpp"

#include <string>

#include "core/analysis/labels.hpp"

namespace orvex::bridge {

void registerLabelCommands(CommandTable& table) {
    table.add(
        "analysis_genre_label", [](const std::string& genre) { return core::genreLabel(genre); },
        required<std::string>("genre"));
}

}  // namespace orvex::bridge
