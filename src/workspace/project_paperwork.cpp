/*
 * Packs the store's project, breakdown, plan and schedule as pointers, plus the given moment, into
 * paperwork inputs; the schedule pointer is null when none has been built.
 */
#include "workspace/project_paperwork.hpp"

namespace orvex::workspace {

std::optional<core::PaperworkInputs> paperworkInputs(const ProjectStore& store,
                                                     const core::ExportMoment& moment) {
    const ProjectState& s = store.state();
    if (!s.result || !s.result->breakdown || !s.result->plan) return std::nullopt;
    // The schedule the project uses: the producer's edited stripboard.
    return core::PaperworkInputs{&s.project, s.result->breakdown.get(), s.result->plan.get(),
                                 moment, s.schedule.get()};
}

}  // namespace orvex::workspace
