#pragma once
// Runs the built program's analyze command on the demo screenplay and collects its output.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace orvex::core {

inline const std::string kDemoPath =
    std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain";

struct Output {
    int status = -1;
    std::string text;
};

// `orvex-studio analyze <demo> <args>`: exit status and standard output.
inline Output analyzeDemo(const std::string& args) {
    const std::string command = std::string("'") + ORVEX_BINARY + "' analyze '" + kDemoPath + "' " +
                                args + " 2>/dev/null </dev/null";
    Output output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    std::array<char, 4096> chunk{};
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
        output.text.append(chunk.data(), n);
    const int raw = pclose(pipe);
    output.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

}  // namespace orvex::core
