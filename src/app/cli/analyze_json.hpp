#pragma once
// The --json document of `analyze`, written as it is made: the "pageLength" the scenes were
// measured with, the run's "breakdown", "plan",
// "budget", "stages", "strategy", "schedule" and "previz" (the first scene on the first qualifying
// stage), and "comparison" (the revision report against an earlier draft) when one is given;
// an empty object without a result. The text is the two-space pretty form of that object, but
// the scene lists are written one scene at a time, so the document is never held whole.

#include <iosfwd>

#include "workspace/project_state.hpp"

namespace orvex::app::cli {

void writeAnalyzeJson(std::ostream& out, const workspace::ProjectState& state,
                      const core::Json& comparison = core::Json());

}  // namespace orvex::app::cli
