// Any bytes through the Fountain line classifier or the plain-text reader (first byte picks).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/analysis/parser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    using orvex::core::ScriptFormat;
    const ScriptFormat format = data[0] & 1 ? ScriptFormat::Fountain : ScriptFormat::Plaintext;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const orvex::core::FixedClock clock(0);
    const auto b = orvex::core::analyse(text, format, "prj_fuzz", clock);
    // Every scene is at least one eighth and the statistics add up.
    int eighths = 0;
    for (const auto& scene : b.scenes) {
        if (scene.pageEighths < 1) __builtin_trap();
        eighths += scene.pageEighths;
    }
    if (eighths != b.stats.estimatedPageEighthsTotal) __builtin_trap();
    return 0;
}
