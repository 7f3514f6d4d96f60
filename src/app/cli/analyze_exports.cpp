/*
 * Reads a project record from a JSON settings file, and writes a finished run's export files and
 * production paperwork into one folder. writeAllExports renders each export kind from the store's
 * result and writes it under that export's file name. It then builds the paperwork inputs once and
 * writes each paperwork kind, as a PDF when one renders and as CSV text otherwise. Any failure
 * becomes a std::runtime_error that names the path and stops the loop, so files written before the
 * failure stay in the folder.
 */
#include "app/cli/analyze_exports.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/exports/export_save.hpp"
#include "host/exports/paperwork_pdf.hpp"
#include "host/intake/file_bytes.hpp"
#include "workspace/project_exports.hpp"
#include "workspace/project_paperwork.hpp"

namespace orvex::app::cli {

core::Project readProjectSettings(const std::string& path) {
    const host::FileBytes file = host::readFileBytes(path);
    // An unreadable file and an unusable record give two different messages, so the one-line error
    // says which step failed.
    if (!file.ok) throw std::runtime_error("cannot read settings " + path + ": " + file.error);
    try {
        // Both a JSON syntax error and a record that does not convert to core::Project land in the
        // catch below.
        return core::Json::parse(file.bytes).get<core::Project>();
    } catch (const std::exception& e) {
        throw std::runtime_error("settings " + path +
                                 " are not a usable project record: " + e.what());
    }
}

std::vector<std::filesystem::path> writeAllExports(const workspace::ProjectStore& store,
                                                   const std::filesystem::path& dir,
                                                   const core::ExportMoment& moment) {
    std::vector<std::filesystem::path> written;
    // The order of kExportKinds fixes the order of the returned paths.
    for (const core::ExportKind kind : core::kExportKinds) {
        const auto file = workspace::renderProjectExport(store, kind, moment);
        // An empty render means the store holds no result. If a later kind fails, the files
        // written by earlier kinds are not removed.
        if (!file) throw std::runtime_error("nothing to export: the run has no result");
        const std::filesystem::path path = dir / file->fileName;
        try {
            // Text exports are written with the last argument true, while the PDF bytes below are
            // written with it false.
            host::writeExportFile(path, file->text, true);
        } catch (const host::ExportSaveError& e) {
            // The save error is wrapped with the target path, so the caller gets one text naming
            // the file.
            throw std::runtime_error(path.string() + ": " + e.what());
        }
        written.push_back(path);
    }
    // The production paperwork beside them.
    const auto paperwork = workspace::paperworkInputs(store, moment);
    // This is the same check as for the exports, made once because every paperwork kind reads the
    // same inputs.
    if (!paperwork) throw std::runtime_error("nothing to export: the run has no result");
    for (const core::PaperworkKind kind : core::kPaperworkKinds) {
        const std::filesystem::path path = dir / core::paperworkFileName(kind, *paperwork);
        try {
            // When the PDF renderer returns nothing, the CSV form of the same paperwork is written
            // under the same path.
            if (const auto pdf = host::renderPaperworkPdf(kind, *paperwork)) {
                host::writeExportFile(
                    path, std::string_view(reinterpret_cast<const char*>(pdf->data()), pdf->size()),
                    false);
            } else {
                host::writeExportFile(path, *core::paperworkCsv(kind, *paperwork), true);
            }
        } catch (const host::ExportSaveError& e) {
            throw std::runtime_error(path.string() + ": " + e.what());
        }
        written.push_back(path);
    }
    return written;
}

}  // namespace orvex::app::cli
