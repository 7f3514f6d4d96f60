/*
 * Registers the two export-save commands over a process-wide save dialog. Each command goes
 * through runSave, which fetches the installed dialog and turns both a missing dialog and a host
 * save failure into a CommandError.
 */
#include "bridge/exports/export_commands.hpp"

#include <atomic>

#include "host/exports/export_save.hpp"

namespace orvex::bridge {

namespace {

// Atomic, so a shell thread can install or clear the dialog while commands read it.
std::atomic<workspace::SaveDialogPort*> gSaveDialog{nullptr};

workspace::SaveDialogPort& dialogOrFail() {
    workspace::SaveDialogPort* dialog = gSaveDialog.load();
    // No dialog installed: the command fails with kNoSaveDialog.
    if (!dialog) throw CommandError(std::string(kNoSaveDialog));
    return *dialog;
}

template <class Save>
Json runSave(Save&& save) {
    try {
        return save(dialogOrFail());
    } catch (const host::ExportSaveError& e) {
        // The host failure's own message is kept as the command's error text.
        throw CommandError(e.what());
    }
}

}  // namespace

void setSaveDialog(workspace::SaveDialogPort* dialog) {
    gSaveDialog.store(dialog);
}

void registerExportCommands(CommandTable& table) {
    table.add(
        "save_text_export",
        [](const std::string& name, const std::string& contents,
           const std::optional<std::string>& filterName,
           const std::optional<std::vector<std::string>>& filterExts) -> Json {
            return runSave([&](workspace::SaveDialogPort& dialog) {
                // `name` is the "defaultFilename" argument, passed with the optional filter name
                // and extensions.
                return host::saveTextExport(dialog, {name, filterName, filterExts}, contents);
            });
        },
        required<std::string>("defaultFilename"), required<std::string>("contents"),
        optional<std::string>("filterName"), optional<std::vector<std::string>>("filterExts"));
    table.add(
        "save_bytes_export",
        [](const std::string& name, const Bytes& data, const std::optional<std::string>& filterName,
           const std::optional<std::vector<std::string>>& filterExts) -> Json {
            // A view over the decoded bytes without copying; it stays valid only for this call,
            // which is as long as the save needs it.
            const std::string_view bytes(reinterpret_cast<const char*>(data.data.data()),
                                         data.data.size());
            return runSave([&](workspace::SaveDialogPort& dialog) {
                return host::saveBytesExport(dialog, {name, filterName, filterExts}, bytes);
            });
        },
        required<std::string>("defaultFilename"), required<Bytes>("data"),
        optional<std::string>("filterName"), optional<std::vector<std::string>>("filterExts"));
}

}  // namespace orvex::bridge
