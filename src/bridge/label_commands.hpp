#pragma once
// Texts the interface shows for codes it holds (it never makes them itself).

#include "bridge/command_table.hpp"

namespace orvex::bridge {

// "analysis_genre_label": `genre` text -> the genre as reports show it ("sci-fi" -> "Sci Fi").
void registerLabelCommands(CommandTable& table);

}  // namespace orvex::bridge
