#include "workspace/project_paperwork.hpp"

namespace orvex::workspace {

std::optional<core::PaperworkInputs> paperworkInputs(const ProjectStore& store,
                                                     const core::ExportMoment& moment) {
    const ProjectState& s = store.state();
    if (!s.result || !s.result->breakdown || !s.result->plan) return std::nullopt;
    return core::PaperworkInputs{&s.project, s.result->breakdown.get(), s.result->plan.get(),
                                 moment};
}

}  // namespace orvex::workspace
