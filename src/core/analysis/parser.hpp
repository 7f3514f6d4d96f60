#pragma once
// Screenplay text -> Breakdown (scenes, analysis, shots, cast, statistics, warnings).

#include <string_view>

#include "core/analysis/records.hpp"
#include "core/common/clock.hpp"

namespace orvex::core {

Breakdown analyse(std::string_view text, ScriptFormat format, std::string_view projectId,
                  const Clock& clock);

}  // namespace orvex::core
