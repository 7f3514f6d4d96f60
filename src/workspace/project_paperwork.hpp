#pragma once
// What the paperwork reads from the project store's current state: the project, the breakdown
// (elements and cast list included), the plan and the schedule.

#include <optional>

#include "core/exports/paperwork.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {

// Nothing without a pipeline result. The pointers stay valid until the store's next update.
std::optional<core::PaperworkInputs> paperworkInputs(const ProjectStore& store,
                                                     const core::ExportMoment& moment);

}  // namespace orvex::workspace
