#include "app/cli/analyze_exports.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/exports/export_save.hpp"
#include "workspace/project_exports.hpp"

namespace orvex::app::cli {

core::Project readProjectSettings(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read settings " + path + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return core::Json::parse(text.str()).get<core::Project>();
    } catch (const std::exception& e) {
        throw std::runtime_error("settings " + path +
                                 " are not a usable project record: " + e.what());
    }
}

std::vector<std::filesystem::path> writeAllExports(const workspace::ProjectStore& store,
                                                   const std::filesystem::path& dir,
                                                   const core::ExportMoment& moment) {
    std::vector<std::filesystem::path> written;
    for (const core::ExportKind kind : core::kExportKinds) {
        const auto file = workspace::renderProjectExport(store, kind, moment);
        if (!file) throw std::runtime_error("nothing to export: the run has no result");
        const std::filesystem::path path = dir / file->fileName;
        try {
            host::writeExportFile(path, file->text, true);
        } catch (const host::ExportSaveError& e) {
            throw std::runtime_error(path.string() + ": " + e.what());
        }
        written.push_back(path);
    }
    return written;
}

}  // namespace orvex::app::cli
