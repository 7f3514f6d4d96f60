#include "core/previz/previz_records.hpp"

#include <array>

namespace orvex::core {

namespace {

constexpr std::array<std::string_view, 3> kEntityKindNames{"actor", "prop", "vehicle"};
constexpr std::array<std::string_view, 3> kHeightPresetNames{"eye", "high", "top"};
constexpr std::array<std::string_view, 4> kLightRoleNames{"key", "fill", "back", "ambient"};
constexpr std::array<std::string_view, 2> kAreaSourceNames{"recommendation", "default"};
constexpr std::array<std::string_view, 4> kBlockingModeNames{"action", "movement", "dialogue",
                                                             "ensemble"};

template <class E>
std::string_view wireName(E v) {
    const auto names = namesOf(v);
    const auto i = static_cast<std::size_t>(v);
    return i < names.size() ? names[i] : std::string_view{};
}

template <class E>
void readWireName(const Json& j, E& v) {
    const auto text = j.get<std::string>();
    const auto names = namesOf(E{});
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            v = static_cast<E>(i);
            return;
        }
    }
    throw Json::other_error::create(501, "unknown value \"" + text + "\"", &j);
}

}  // namespace

std::span<const std::string_view> namesOf(PrevizEntityKind) {
    return kEntityKindNames;
}
std::span<const std::string_view> namesOf(CameraHeightPreset) {
    return kHeightPresetNames;
}
std::span<const std::string_view> namesOf(LightRole) {
    return kLightRoleNames;
}
std::span<const std::string_view> namesOf(PerformanceAreaSource) {
    return kAreaSourceNames;
}
std::span<const std::string_view> namesOf(BlockingMode) {
    return kBlockingModeNames;
}

#define ORVEX_PREVIZ_ENUM_FUNCTIONS(E)    \
    std::string_view toString(E v) {      \
        return wireName(v);               \
    }                                     \
    void to_json(Json& j, E v) {          \
        j = std::string(wireName(v));     \
    }                                     \
    void from_json(const Json& j, E& v) { \
        readWireName(j, v);               \
    }

ORVEX_PREVIZ_ENUM_FUNCTIONS(PrevizEntityKind)
ORVEX_PREVIZ_ENUM_FUNCTIONS(CameraHeightPreset)
ORVEX_PREVIZ_ENUM_FUNCTIONS(LightRole)
ORVEX_PREVIZ_ENUM_FUNCTIONS(PerformanceAreaSource)
ORVEX_PREVIZ_ENUM_FUNCTIONS(BlockingMode)
#undef ORVEX_PREVIZ_ENUM_FUNCTIONS

// Points travel as number arrays, each coordinate written as a script writes numbers.
void to_json(Json& j, const PrevizPoint& v) {
    j = Json::array({jsonNumber(v.x), jsonNumber(v.y), jsonNumber(v.z)});
}
void from_json(const Json& j, PrevizPoint& v) {
    v = {j.at(0).get<double>(), j.at(1).get<double>(), j.at(2).get<double>()};
}
void to_json(Json& j, const PlanPoint& v) {
    j = Json::array({jsonNumber(v.x), jsonNumber(v.z)});
}
void from_json(const Json& j, PlanPoint& v) {
    v = {j.at(0).get<double>(), j.at(1).get<double>()};
}

void to_json(Json& j, const PrevizEnvironment& v) {
    j = Json::object();
    putField(j, "class", v.environmentClass);
    putField(j, "footprintM", v.footprintM);
    putField(j, "presetKey", v.presetKey);
}
void from_json(const Json& j, PrevizEnvironment& v) {
    getField(j, "class", v.environmentClass);
    getField(j, "footprintM", v.footprintM);
    getField(j, "presetKey", v.presetKey);
}

ORVEX_RECORD_JSON(PrevizFootprint, ORVEX_FIELDS_PrevizFootprint)
ORVEX_RECORD_JSON(PrevizEntity, ORVEX_FIELDS_PrevizEntity)
ORVEX_RECORD_JSON(PrevizSensor, ORVEX_FIELDS_PrevizSensor)
ORVEX_RECORD_JSON(PrevizCamera, ORVEX_FIELDS_PrevizCamera)
ORVEX_RECORD_JSON(PrevizWall, ORVEX_FIELDS_PrevizWall)
ORVEX_RECORD_JSON(PrevizVolumeMock, ORVEX_FIELDS_PrevizVolumeMock)
ORVEX_RECORD_JSON(PrevizTimelineEntry, ORVEX_FIELDS_PrevizTimelineEntry)
ORVEX_RECORD_JSON(PrevizLight, ORVEX_FIELDS_PrevizLight)
ORVEX_RECORD_JSON(PrevizLighting, ORVEX_FIELDS_PrevizLighting)
ORVEX_RECORD_JSON(PrevizPerformanceArea, ORVEX_FIELDS_PrevizPerformanceArea)
ORVEX_RECORD_JSON(PrevizLightingLevels, ORVEX_FIELDS_PrevizLightingLevels)
ORVEX_RECORD_JSON(PrevizScene, ORVEX_FIELDS_PrevizScene)
ORVEX_RECORD_JSON(PrevizCameraTweak, ORVEX_FIELDS_PrevizCameraTweak)
ORVEX_RECORD_JSON(StoryboardView, ORVEX_FIELDS_StoryboardView)
ORVEX_RECORD_JSON(PrevizWorkbenchEntry, ORVEX_FIELDS_PrevizWorkbenchEntry)

}  // namespace orvex::core
