#include "app/cli/analyze_command.hpp"

#include <ostream>

namespace orvex::app::cli {

int runAnalyze(int, char**, std::ostream&, std::ostream& err) {
    err << "analyze: not available yet\n";
    return 2;
}

}  // namespace orvex::app::cli
