#pragma once
// "save_text_export" and "save_bytes_export": the save dialog, then the file. The dialog is the
// desktop shell's; without one (serve) both commands fail with kNoSaveDialog, and the interface
// falls back to a browser download.

#include <string_view>

#include "bridge/common/command_table.hpp"
#include "workspace/save_dialog_port.hpp"

namespace orvex::bridge {

inline constexpr std::string_view kNoSaveDialog =
    "The native save dialog is unavailable here; the file is downloaded instead.";

void registerExportCommands(CommandTable& table);

// The dialog the commands show (null: none). The desktop shell installs its own while its
// window is open; set it before commands run and clear it after they stop.
void setSaveDialog(workspace::SaveDialogPort* dialog);

}  // namespace orvex::bridge
