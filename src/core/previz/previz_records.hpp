#pragma once
// Previz records: the blockout of one scene on a volume stage (PrevizScene) and the per-scene
// workbench settings the user keeps beside it (PrevizWorkbenchEntry). Metres, right-handed:
// x across the set (negative to the left), y up, z toward the camera; the wall stands at
// negative z. Rotations about y are in degrees.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/common/enum_json.hpp"
#include "core/common/json.hpp"

namespace orvex::core {

// A value that is always written: null when absent (plain std::optional fields are omitted).
template <class T>
struct OrNull : std::optional<T> {
    using std::optional<T>::optional;
    using std::optional<T>::operator=;

    const std::optional<T>& base() const { return *this; }
    // Exact overloads, so that the comparisons std::optional offers for its own operands never
    // look into an empty value.
    friend bool operator==(const OrNull& a, const OrNull& b) { return a.base() == b.base(); }
    friend bool operator==(const OrNull& a, const std::optional<T>& b) { return a.base() == b; }
    friend bool operator==(const OrNull& a, std::nullopt_t) { return !a.has_value(); }
    template <class U>
    requires(!std::is_base_of_v<std::optional<T>, U>) friend bool operator==(const OrNull& a,
                                                                             const U& b) {
        return a.base() == b;
    }
};

template <class T>
void putField(Json& j, const char* key, const OrNull<T>& value) {
    if (value) {
        putField(j, key, *value);
    } else {
        j[key] = nullptr;
    }
}
template <class T>
void getField(const Json& j, const char* key, OrNull<T>& value) {
    const Json& item = j.at(key);
    if (item.is_null()) {
        value.reset();
    } else {
        value = item.template get<T>();
    }
}

// ---------------------------------------------------------------------------------------------
// Enumerations

enum class PrevizEntityKind { Actor, Prop, Vehicle };
enum class CameraHeightPreset { Eye, High, Top };
enum class LightRole { Key, Fill, Back, Ambient };
enum class PerformanceAreaSource { Recommendation, Default };
enum class BlockingMode { Action, Movement, Dialogue, Ensemble };

// Wire names: "actor", "prop", "vehicle"; "eye", "high", "top"; "key", "fill", "back",
// "ambient"; "recommendation", "default"; "action", "movement", "dialogue", "ensemble".
ORVEX_DECLARE_WIRE_ENUM(PrevizEntityKind)
ORVEX_DECLARE_WIRE_ENUM(CameraHeightPreset)
ORVEX_DECLARE_WIRE_ENUM(LightRole)
ORVEX_DECLARE_WIRE_ENUM(PerformanceAreaSource)
ORVEX_DECLARE_WIRE_ENUM(BlockingMode)

// ---------------------------------------------------------------------------------------------
// Geometry values

// A point in the set, written [x, y, z].
struct PrevizPoint {
    double x = 0;
    double y = 0;
    double z = 0;
    bool operator==(const PrevizPoint&) const = default;
};

// A point on the floor plan, written [x, z].
struct PlanPoint {
    double x = 0;
    double z = 0;
    bool operator==(const PlanPoint&) const = default;
};

void to_json(Json& j, const PrevizPoint& v);
void from_json(const Json& j, PrevizPoint& v);
void to_json(Json& j, const PlanPoint& v);
void from_json(const Json& j, PlanPoint& v);

// ---------------------------------------------------------------------------------------------
// PrevizScene

struct PrevizFootprint {
    double width = 0;
    double depth = 0;
    double height = 0;
    bool operator==(const PrevizFootprint&) const = default;
};

// Written with the key "class" for the environment class.
struct PrevizEnvironment {
    EnvironmentClass environmentClass = EnvironmentClass::OrdinaryInterior;
    PrevizFootprint footprintM;
    std::string presetKey;
    bool operator==(const PrevizEnvironment&) const = default;
};

struct PrevizEntity {
    std::string id;
    PrevizEntityKind kind = PrevizEntityKind::Actor;
    std::string label;
    PrevizPoint position;
    double rotationDegY = 0;
    std::string presetKey;
    std::optional<std::vector<PrevizPoint>> walkPath;
    std::optional<std::string> note;
    bool operator==(const PrevizEntity&) const = default;
};

struct PrevizSensor {
    double width = 0;
    double height = 0;
    bool operator==(const PrevizSensor&) const = default;
};

struct PrevizCamera {
    std::string id;
    std::string shotId;
    std::string body;
    PrevizSensor sensorMm;
    double lensMm = 35;
    double tStop = 2.8;
    double focusDistanceM = 0;
    PrevizPoint position;
    PrevizPoint lookAt;
    CameraHeightPreset heightPreset = CameraHeightPreset::Eye;
    std::string move;  // CameraMove value of the shot
    std::optional<std::vector<PrevizPoint>> path;
    std::vector<std::string> warnings;
    bool operator==(const PrevizCamera&) const = default;
};

struct PrevizWall {
    double widthM = 0;
    double heightM = 0;
    double curveDeg = 0;
    bool ceilingPanel = false;
    bool operator==(const PrevizWall&) const = default;
};

struct PrevizVolumeMock {
    bool enabled = false;
    OrNull<std::string> stageId;
    OrNull<PrevizWall> wall;
    OrNull<FloorSize> floorM;
    OrNull<FloorSize> performanceAreaM;
    bool operator==(const PrevizVolumeMock&) const = default;
};

struct PrevizTimelineEntry {
    std::string shotId;
    int durationSec = 0;
    bool operator==(const PrevizTimelineEntry&) const = default;
};

struct PrevizLight {
    LightRole role = LightRole::Key;
    PrevizPoint position;
    double intensity = 0;
    double colorTempK = 0;
    std::string note;
    bool operator==(const PrevizLight&) const = default;
};

struct PrevizLighting {
    std::vector<PrevizLight> setup;
    std::string volumeInteractionNote;
    bool operator==(const PrevizLighting&) const = default;
};

struct PrevizPerformanceArea {
    double widthM = 0;
    double depthM = 0;
    PlanPoint center;
    PerformanceAreaSource source = PerformanceAreaSource::Default;
    std::string note;
    bool operator==(const PrevizPerformanceArea&) const = default;
};

// The five light levels the user sets on the workbench.
struct PrevizLightingLevels {
    double key = 1.1;
    double fill = 0.35;
    double back = 0.4;
    double ambient = 0.35;
    double tempK = 5200;
    bool operator==(const PrevizLightingLevels&) const = default;
};

struct PrevizScene {
    int version = 1;
    std::string projectId;
    std::string sceneId;
    OrNull<std::string> activeShotId;
    PrevizEnvironment environment;
    std::vector<PrevizEntity> entities;
    std::vector<PrevizCamera> cameras;
    PrevizVolumeMock volumeMock;
    std::vector<PrevizTimelineEntry> timeline;
    PrevizLighting lighting;
    OrNull<PrevizPerformanceArea> performanceArea;
    OrNull<std::string> referenceImageUrl;
    OrNull<std::string> referenceLabel;
    OrNull<PrevizLightingLevels> lightingLevels;
    bool operator==(const PrevizScene&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Workbench

// The camera fields a user may adjust for one shot; absent fields keep the built camera's.
struct PrevizCameraTweak {
    std::optional<PrevizPoint> position;
    std::optional<PrevizPoint> lookAt;
    std::optional<double> lensMm;
    std::optional<double> tStop;
    std::optional<CameraHeightPreset> heightPreset;
    bool operator==(const PrevizCameraTweak&) const = default;
};

struct StoryboardView {
    std::string id;
    std::string sceneId;
    std::string label;
    std::string shotId;
    double lensMm = 35;
    double tStop = 2.8;
    PrevizPoint position;
    PrevizPoint lookAt;
    CameraHeightPreset heightPreset = CameraHeightPreset::Eye;
    std::string move;
    std::string notes;
    std::string createdAt;
    bool operator==(const StoryboardView&) const = default;
};

struct PrevizWorkbenchEntry {
    OrNull<std::string> referenceImageUrl;  // an image as a data URL
    std::optional<std::string> referenceLabel;
    PrevizLightingLevels lighting;
    std::map<std::string, PrevizCameraTweak> cameraTweaks;  // by shot id
    std::vector<StoryboardView> savedViews;
    bool operator==(const PrevizWorkbenchEntry&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Field lists in wire order (serialisers and the interface's generated types share them).
// PrevizEnvironment's member environmentClass is written under the key "class".

#define ORVEX_FIELDS_PrevizFootprint(F) F(width) F(depth) F(height)
#define ORVEX_FIELDS_PrevizEnvironment(F) F(class) F(footprintM) F(presetKey)
// clang-format off
#define ORVEX_FIELDS_PrevizEntity(F) \
    F(id) F(kind) F(label) F(position) F(rotationDegY) F(presetKey) F(walkPath) F(note)
// clang-format on
#define ORVEX_FIELDS_PrevizSensor(F) F(width) F(height)
// clang-format off
#define ORVEX_FIELDS_PrevizCamera(F)                                                           \
    F(id)                                                                                      \
    F(shotId)                                                                                  \
    F(body)                                                                                    \
    F(sensorMm)                                                                                \
    F(lensMm) F(tStop) F(focusDistanceM) F(position) F(lookAt) F(heightPreset) F(move) F(path) \
        F(warnings)
// clang-format on
#define ORVEX_FIELDS_PrevizWall(F) F(widthM) F(heightM) F(curveDeg) F(ceilingPanel)
#define ORVEX_FIELDS_PrevizVolumeMock(F) F(enabled) F(stageId) F(wall) F(floorM) F(performanceAreaM)
#define ORVEX_FIELDS_PrevizTimelineEntry(F) F(shotId) F(durationSec)
#define ORVEX_FIELDS_PrevizLight(F) F(role) F(position) F(intensity) F(colorTempK) F(note)
#define ORVEX_FIELDS_PrevizLighting(F) F(setup) F(volumeInteractionNote)
#define ORVEX_FIELDS_PrevizPerformanceArea(F) F(widthM) F(depthM) F(center) F(source) F(note)
#define ORVEX_FIELDS_PrevizLightingLevels(F) F(key) F(fill) F(back) F(ambient) F(tempK)
// clang-format off
#define ORVEX_FIELDS_PrevizScene(F)                                                                \
    F(version)                                                                                     \
    F(projectId)                                                                                   \
    F(sceneId)                                                                                     \
    F(activeShotId)                                                                                \
    F(environment) F(entities) F(cameras) F(volumeMock) F(timeline) F(lighting) F(performanceArea) \
        F(referenceImageUrl) F(referenceLabel) F(lightingLevels)
// clang-format on
#define ORVEX_FIELDS_PrevizCameraTweak(F) F(position) F(lookAt) F(lensMm) F(tStop) F(heightPreset)
// clang-format off
#define ORVEX_FIELDS_StoryboardView(F) \
    F(id)                              \
    F(sceneId)                         \
    F(label)                           \
    F(shotId) F(lensMm) F(tStop) F(position) F(lookAt) F(heightPreset) F(move) F(notes) F(createdAt)
// clang-format on
// clang-format off
#define ORVEX_FIELDS_PrevizWorkbenchEntry(F) \
    F(referenceImageUrl) F(referenceLabel) F(lighting) F(cameraTweaks) F(savedViews)
// clang-format on

ORVEX_DECLARE_JSON(PrevizFootprint)
ORVEX_DECLARE_JSON(PrevizEnvironment)
ORVEX_DECLARE_JSON(PrevizEntity)
ORVEX_DECLARE_JSON(PrevizSensor)
ORVEX_DECLARE_JSON(PrevizCamera)
ORVEX_DECLARE_JSON(PrevizWall)
ORVEX_DECLARE_JSON(PrevizVolumeMock)
ORVEX_DECLARE_JSON(PrevizTimelineEntry)
ORVEX_DECLARE_JSON(PrevizLight)
ORVEX_DECLARE_JSON(PrevizLighting)
ORVEX_DECLARE_JSON(PrevizPerformanceArea)
ORVEX_DECLARE_JSON(PrevizLightingLevels)
ORVEX_DECLARE_JSON(PrevizScene)
ORVEX_DECLARE_JSON(PrevizCameraTweak)
ORVEX_DECLARE_JSON(StoryboardView)
ORVEX_DECLARE_JSON(PrevizWorkbenchEntry)

}  // namespace orvex::core
