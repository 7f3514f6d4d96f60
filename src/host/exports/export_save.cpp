/*
 * Writes an export to the place the person picks in the save dialog. save asks the SaveDialogPort
 * for a path, turning a cancelled dialog into ExportSaveError with kExportCancelled.
 * writeExportFile then creates any missing parent folders through createPrivateFolders, opens the
 * file with truncation, and writes the CSV byte-order mark, when asked for, before the contents.
 * Every failure becomes an ExportSaveError whose text carries the system message.
 */
#include "host/exports/export_save.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "host/platform/private_files.hpp"

namespace orvex::host {

namespace fs = std::filesystem;

namespace {

// The text after the last "." of a file name, as written; nothing without a ".".
std::optional<std::string> ownExtension(std::string_view name) {
    // report.CSV gives CSV, archive.tar.gz gives gz, and a trailing dot, as in notes., gives
    // nothing.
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

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may accept fewer bytes than offered, so the loop continues from where it stopped;
        // an interrupted call is retried.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string lowerExtension(const fs::path& path) {
    std::string ext = path.extension().string();
    // path::extension includes the leading dot, removed here, so Data.CSV gives csv.
    if (!ext.empty()) ext.erase(0, 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

void writeExportFile(const fs::path& path, std::string_view contents, bool textExport) {
    const fs::path parent = path.parent_path();
    if (!parent.empty()) {
        if (const std::error_code ec = createPrivateFolders(parent))
            throw ExportSaveError("Could not create folder: " + ec.message());
    }
    // A new file is the person's alone (0600); a file they chose to replace keeps its mode.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kPrivateFileMode);
    if (fd < 0)
        throw ExportSaveError("Failed to write export: " + std::string(std::strerror(errno)));
    const bool bom = textExport && lowerExtension(path) == "csv";
    const bool written = (!bom || writeAll(fd, kUtf8Bom)) && writeAll(fd, contents);
    // errno is saved before close, which may overwrite it. A failed write reports the saved value;
    // a failed close after good writes reports close's own errno.
    const int error = errno;
    if (::close(fd) != 0 || !written) {
        throw ExportSaveError("Failed to write export: " +
                              std::string(std::strerror(written ? errno : error)));
    }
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
        // Without explicit extensions, the filter uses the suggested name's own extension, else
        // the default; for example, a text export named budget gets the filter txt.
        out.filterExts = {ownExtension(request.defaultFilename).value_or(std::string(defaultExt))};
    }
    return out;
}

std::string saveTextExport(workspace::SaveDialogPort& dialog, const ExportSaveRequest& request,
                           std::string_view contents) {
    // Text exports pass true so a .csv path gets the byte-order mark; saveBytesExport passes false
    // and writes the bytes unchanged.
    return save(dialog, saveDialogRequest(request, "Export", "txt"), contents, true);
}

std::string saveBytesExport(workspace::SaveDialogPort& dialog, const ExportSaveRequest& request,
                            std::string_view bytes) {
    return save(dialog, saveDialogRequest(request, "PDF document", "pdf"), bytes, false);
}

}  // namespace orvex::host
