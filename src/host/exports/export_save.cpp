#include "host/exports/export_save.hpp"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace orvex::host {

namespace fs = std::filesystem;

namespace {

// The text after the last "." of a file name, as written; nothing without a ".".
std::optional<std::string> ownExtension(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == name.size()) return std::nullopt;
    return std::string(name.substr(dot + 1));
}

std::string save(workspace::SaveDialogPort& dialog, const workspace::SaveDialogRequest& request,
                 std::string_view contents, bool textExport) {
    const auto chosen = dialog.chooseSavePath(request);
    if (!chosen) throw ExportSaveError(std::string(kExportCancelled));
    writeExportFile(fs::path(*chosen), contents, textExport);
    return *chosen;
}

}  // namespace

std::string lowerExtension(const fs::path& path) {
    std::string ext = path.extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

void writeExportFile(const fs::path& path, std::string_view contents, bool textExport) {
    const fs::path parent = path.parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) throw ExportSaveError("Could not create folder: " + ec.message());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw ExportSaveError("Failed to write export: " + std::string(std::strerror(errno)));
    if (textExport && lowerExtension(path) == "csv") out.write(kUtf8Bom.data(), kUtf8Bom.size());
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    out.close();
    if (!out) throw ExportSaveError("Failed to write export: " + std::string(std::strerror(errno)));
}

workspace::SaveDialogRequest saveDialogRequest(const ExportSaveRequest& request,
                                               std::string_view defaultName,
                                               std::string_view defaultExt) {
    workspace::SaveDialogRequest out;
    out.suggestedName = request.defaultFilename;
    out.filterName = request.filterName.value_or(std::string(defaultName));
    if (request.filterExts) {
        out.filterExts = *request.filterExts;
    } else {
        out.filterExts = {ownExtension(request.defaultFilename).value_or(std::string(defaultExt))};
    }
    return out;
}

std::string saveTextExport(workspace::SaveDialogPort& dialog, const ExportSaveRequest& request,
                           std::string_view contents) {
    return save(dialog, saveDialogRequest(request, "Export", "txt"), contents, true);
}

std::string saveBytesExport(workspace::SaveDialogPort& dialog, const ExportSaveRequest& request,
                            std::string_view bytes) {
    return save(dialog, saveDialogRequest(request, "PDF document", "pdf"), bytes, false);
}

}  // namespace orvex::host
