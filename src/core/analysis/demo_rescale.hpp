#pragma once
// The demo screenplay is a nine-scene teaser; demo runs stretch it to feature length so that the
// planner, budget and schedule show realistic figures.

#include "core/analysis/records.hpp"

namespace orvex::core {

inline constexpr int kDemoRescaleFactor = 44;

// Every scene's pageEighths × 44; the eighths total and pageCount (round(total ÷ 8), no minimum)
// are recomputed. Location groups keep their totals and amortization as parsed.
Breakdown rescaleDemo(const Breakdown& breakdown);

}  // namespace orvex::core
