#pragma once
// The analyze command's batch side: project settings read from a JSON file, and the seven export
// files written into a folder.

#include <filesystem>
#include <string>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/exports/export_formats.hpp"
#include "workspace/project_store.hpp"

namespace orvex::app::cli {

// A `Project` record read from a JSON file; throws std::runtime_error with one line saying why.
core::Project readProjectSettings(const std::string& path);

// Writes every export of the store's result into `dir` (created when missing) under its file
// name, CSV files with the byte-order mark; returns the written paths in export order. Throws
// std::runtime_error with the failure text.
std::vector<std::filesystem::path> writeAllExports(const workspace::ProjectStore& store,
                                                   const std::filesystem::path& dir,
                                                   const core::ExportMoment& moment);

}  // namespace orvex::app::cli
