/*
 * Maps an environment class to its blockout preset key and footprint by indexing a table laid out
 * in enum order; any value past the table's end falls back to the first entry.
 */
#include "core/previz/previz_presets.hpp"

#include <array>

namespace orvex::core {

namespace {

// Indexed by EnvironmentClass, in rank order.
constexpr std::array<EnvironmentPreset, 6> kEnvironmentPresets{{
    {"room-shell", {8, 6, 3}},
    {"landscape", {30, 30, 12}},
    {"vehicle-process", {5, 3, 2}},
    {"vista-plate", {40, 40, 18}},
    {"period-shell", {12, 9, 5}},
    {"void-grid", {40, 40, 20}},
}};

}  // namespace

EnvironmentPreset environmentPreset(EnvironmentClass environmentClass) {
    const auto i = static_cast<std::size_t>(environmentClass);
    return i < kEnvironmentPresets.size() ? kEnvironmentPresets[i] : kEnvironmentPresets[0];
}

}  // namespace orvex::core
