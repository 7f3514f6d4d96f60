#pragma once
#include <iosfwd>

#include "core/common/json.hpp"
#include "workspace/project_state.hpp"

namespace orvex::app::cli {

// The one-line usage of `analyze`, every option listed.
extern const char* const kAnalyzeUsage;

// `orvex-studio analyze FILE [--format F] [--title T] [--json] [--demo-scale] [--project P]
// [--export DIR]`; args exclude the program name and "analyze". --demo-scale stretches every
// scene by the demo factor (× 44 eighths) before planning. --project reads the project settings
// (a project record in JSON; --title still wins for the title). --export writes the seven export
// files into DIR and lists their paths (on err with --json). Returns the process exit status: 0
// on success, 2 for a usage error, a file that cannot be read as text or unusable settings (one
// line on err, nothing on out), 1 when the run or the export fails.
int runAnalyze(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace orvex::app::cli
