#pragma once
// Built-in previz presets: blockout environments by class, camera sensor formats and the light
// levels a new workbench entry starts with.

#include <string_view>

#include "core/analysis/records.hpp"
#include "core/previz/previz_records.hpp"

namespace orvex::core {

struct EnvironmentPreset {
    std::string_view presetKey;
    PrevizFootprint footprintM;
};

// "ordinary-interior" -> "room-shell" 8 x 6 x 3, ... "impossible" -> "void-grid" 40 x 40 x 20.
EnvironmentPreset environmentPreset(EnvironmentClass environmentClass);

struct SensorFormat {
    std::string_view body;
    PrevizSensor sensorMm;
    double circleOfConfusionMm = 0;
};

inline constexpr SensorFormat kSensorS35{"S35", {24.9, 14}, 0.025};
inline constexpr SensorFormat kSensorLF{"LF", {36.7, 25.5}, 0.03};
inline constexpr SensorFormat kSensorFF{"FF", {36, 24}, 0.03};

// The body every built camera uses.
inline constexpr const SensorFormat& kPrevizCameraBody = kSensorLF;

// Light levels of a workbench entry the user has not touched.
inline constexpr PrevizLightingLevels kDefaultLightingLevels{1.1, 0.35, 0.4, 0.35, 5200};

}  // namespace orvex::core
