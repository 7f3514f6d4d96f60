#pragma once
#include <iosfwd>

#include "core/analysis/records.hpp"
#include "core/common/clock.hpp"
#include "core/common/json.hpp"

namespace orvex::app::cli {

// `orvex-studio analyze FILE [--format F] [--title T] [--json] [--demo-scale]`; args exclude the
// program name and "analyze". --demo-scale stretches every scene by the demo factor (× 44 eighths)
// before planning. Returns the process exit status: 0 on success, 2 for a usage error or a file
// that cannot be read as text (one line on err, nothing on out).
int runAnalyze(int argc, char** argv, std::ostream& out, std::ostream& err);

// What one headless run produced, handed to the JSON assembly below.
struct AnalyzeRun {
    core::Project project;
    core::Breakdown breakdown;
    core::MethodologyPlan plan;
    const core::Clock& clock;
};

// The --json document: one object with a key per pipeline stage ("breakdown", ...). Later
// stages compute their record from the run and add it here beside the others.
core::Json analyzeResultJson(const AnalyzeRun& run);

}  // namespace orvex::app::cli
