/*
 * Stretches a parsed breakdown for demo runs by multiplying every scene's eighths by a fixed
 * factor, then recomputing the eighths total and the page count from the scaled scenes. Everything
 * else is copied unchanged.
 */
#include "core/analysis/demo_rescale.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/common/rounding.hpp"

namespace orvex::core {

namespace {
// Scaled lengths saturate instead of overflowing on absurd input.
int saturatingInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
}  // namespace

Breakdown rescaleDemo(const Breakdown& breakdown) {
    Breakdown scaled = breakdown;
    std::int64_t total = 0;
    for (auto& scene : scaled.scenes) {
        scene.pageEighths =
            saturatingInt(static_cast<std::int64_t>(scene.pageEighths) * kDemoRescaleFactor);
        total += scene.pageEighths;
    }
    scaled.stats.estimatedPageEighthsTotal = saturatingInt(total);
    // The page count is taken from the 64-bit total before saturation: eighths of 3 and 5 scale to
    // 132 and 220, a total of 352, which gives 44 pages.
    scaled.pageCount = roundHalfUpInt(static_cast<double>(total) / 8.0);
    return scaled;
}

}  // namespace orvex::core
