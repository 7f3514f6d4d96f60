#pragma once
// Saving an export file the user places with the save dialog: the dialog's filter from the
// arguments or the suggested name, folder creation, the byte-order mark of CSV text, and the
// failure texts the interface shows unchanged.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/save_dialog_port.hpp"

namespace orvex::host {

inline constexpr std::string_view kExportCancelled = "Export cancelled";

class ExportSaveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The UTF-8 byte-order mark put in front of CSV text.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The extension of a path name in lower case ("" without one).
std::string lowerExtension(const std::filesystem::path& path);

// Writes an export: the missing parent folders are created ("Could not create folder: ..."),
// then the file is created or replaced ("Failed to write export: ..."). With `textExport` a path
// ending in ".csv" (any letter case) gets the byte-order mark before the contents.
void writeExportFile(const std::filesystem::path& path, std::string_view contents, bool textExport);

struct ExportSaveRequest {
    std::string defaultFilename;
    std::optional<std::string> filterName;
    std::optional<std::vector<std::string>> filterExts;
};

// Shows the dialog and writes the text (CSV with the byte-order mark) or the bytes as they are.
// Returns the chosen path; throws ExportSaveError with "Export cancelled" or a failure text.
std::string saveTextExport(workspace::SaveDialogPort& dialog, const ExportSaveRequest& request,
                           std::string_view contents);
std::string saveBytesExport(workspace::SaveDialogPort& dialog, const ExportSaveRequest& request,
                            std::string_view bytes);

// The dialog request of a save: the filter name or `defaultName`; the filter extensions, or the
// suggested name's own extension (letter case kept), or `defaultExt`.
workspace::SaveDialogRequest saveDialogRequest(const ExportSaveRequest& request,
                                               std::string_view defaultName,
                                               std::string_view defaultExt);

}  // namespace orvex::host
