#pragma once
#include <iosfwd>

namespace orvex::app::cli {

// `orvex-studio analyze FILE [--format F] [--json]`; args exclude the program name and "analyze".
// Returns the process exit status.
int runAnalyze(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace orvex::app::cli
