#pragma once
// Texts the interface shows for codes it holds (it never makes them itself).

#include "bridge/common/command_table.hpp"

namespace orvex::bridge {

// "analysis_genre_label": `genre` text -> the genre as reports show it ("sci-fi" -> "Sci Fi").
// "analysis_labels": no arguments -> every label table of the analysis pages (methodologies with
//   short/long labels, descriptions and colours; environment classes; camera moves with their
//   setup minutes; shot sizes; complexities; VFX needs; lighting presets; flags), in picker order.
// "analysis_shot_summaries": `shots` list of shots -> their one-line summaries, in order.
void registerLabelCommands(CommandTable& table);

}  // namespace orvex::bridge
