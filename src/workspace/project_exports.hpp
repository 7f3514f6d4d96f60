#pragma once
// An export file built from the project store's current state: the displayed result, the
// producer ledger with its totals and the applied cost levers.

#include <optional>

#include "core/exports/export_formats.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {

// Nothing without a pipeline result.
std::optional<core::ExportFile> renderProjectExport(const ProjectStore& store,
                                                    core::ExportKind kind,
                                                    const core::ExportMoment& moment);

}  // namespace orvex::workspace
