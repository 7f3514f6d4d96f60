#pragma once
// The real feature screenplay the benchmarks run on; empty when the shared corpus is absent.

#include <fstream>
#include <sstream>
#include <string>

namespace orvex::bench {

inline const std::string& corpusScript() {
    static const std::string text = [] {
        std::ifstream in(std::string(ORVEX_SHARED_DIR) + "/corpus/big-fish.fountain",
                         std::ios::binary);
        if (!in) return std::string();
        std::ostringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }();
    return text;
}

}  // namespace orvex::bench
