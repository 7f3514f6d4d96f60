#pragma once
// Runs the built program's analyze command on the demo screenplay and collects its output.

#include <string>
#include <vector>

#include "program.hpp"

namespace orvex::core {

inline const std::string kDemoPath =
    std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain";

struct Output {
    int status = -1;
    std::string text;
};

// `orvex-studio analyze <demo> <options...>`: exit status and standard output.
inline Output analyzeDemo(std::vector<std::string> options) {
    std::vector<std::string> args{"analyze", kDemoPath};
    args.insert(args.end(), options.begin(), options.end());
    const apptest::Run r = apptest::run(std::move(args));
    return {r.status, r.out};
}

}  // namespace orvex::core
