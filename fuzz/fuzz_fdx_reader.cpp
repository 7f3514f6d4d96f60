// Any bytes through the Final Draft XML reader (and its plain-text fall-back).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/analysis/parser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const orvex::core::FixedClock clock(0);
    const auto b = orvex::core::analyse(text, orvex::core::ScriptFormat::Fdx, "prj_fuzz", clock);
    if (b.pageCount < 1) __builtin_trap();
    return 0;
}
