/*
 * Gives the previz records their JSON form. The five enums travel as fixed name strings, points as
 * bare number arrays, and the environment is written by hand. Every other record goes through the
 * shared field-list macros.
 */
#include "core/previz/previz_records.hpp"

#include <array>

#include "core/common/enum_names.hpp"
#include "core/common/member_count.hpp"

namespace orvex::core {

namespace {

// Wire spellings for the enums below, each array paired with its enum in the macro calls that
// follow; the quoted third argument names the enum in words.
constexpr std::array<std::string_view, 3> kEntityKindNames{"actor", "prop", "vehicle"};
constexpr std::array<std::string_view, 3> kHeightPresetNames{"eye", "high", "top"};
constexpr std::array<std::string_view, 4> kLightRoleNames{"key", "fill", "back", "ambient"};
constexpr std::array<std::string_view, 2> kAreaSourceNames{"recommendation", "default"};
constexpr std::array<std::string_view, 4> kBlockingModeNames{"action", "movement", "dialogue",
                                                             "ensemble"};

}  // namespace

ORVEX_WIRE_ENUM_FUNCTIONS(PrevizEntityKind, kEntityKindNames, "entity kind")
ORVEX_WIRE_ENUM_FUNCTIONS(CameraHeightPreset, kHeightPresetNames, "camera height preset")
ORVEX_WIRE_ENUM_FUNCTIONS(LightRole, kLightRoleNames, "light role")
ORVEX_WIRE_ENUM_FUNCTIONS(PerformanceAreaSource, kAreaSourceNames, "performance area source")
ORVEX_WIRE_ENUM_FUNCTIONS(BlockingMode, kBlockingModeNames, "blocking mode")

// Points travel as number arrays, each coordinate written as a script writes numbers.
void to_json(Json& j, const PrevizPoint& v) {
    // A point becomes [x, y, z] with no keys, so position in the array is the only meaning.
    j = Json::array({jsonNumber(v.x), jsonNumber(v.y), jsonNumber(v.z)});
}
void from_json(const Json& j, PrevizPoint& v) {
    // Reads by index with at(), which checks the index, so a shorter array fails instead of
    // leaving coordinates unset; elements past the third are ignored.
    v = {j.at(0).get<double>(), j.at(1).get<double>(), j.at(2).get<double>()};
}
void to_json(Json& j, const PlanPoint& v) {
    // A plan point has only x and z, so it travels as [x, z].
    j = Json::array({jsonNumber(v.x), jsonNumber(v.z)});
}
void from_json(const Json& j, PlanPoint& v) {
    v = {j.at(0).get<double>(), j.at(1).get<double>()};
}

void to_json(Json& j, const PrevizEnvironment& v) {
    j = Json::object();
    // Written by hand because the key is "class", not the member's name environmentClass.
    putField(j, "class", v.environmentClass);
    putField(j, "footprintM", v.footprintM);
    putField(j, "presetKey", v.presetKey);
}
void from_json(const Json& j, PrevizEnvironment& v) {
    getField(j, "class", v.environmentClass);
    getField(j, "footprintM", v.footprintM);
    getField(j, "presetKey", v.presetKey);
}

// Each record passes one field list to both macros, so that list alone decides which members the
// check and the JSON functions see.
ORVEX_CHECK_FIELDS(PrevizFootprint, ORVEX_FIELDS_PrevizFootprint);
ORVEX_RECORD_JSON(PrevizFootprint, ORVEX_FIELDS_PrevizFootprint)
ORVEX_CHECK_FIELDS(PrevizEntity, ORVEX_FIELDS_PrevizEntity);
ORVEX_RECORD_JSON(PrevizEntity, ORVEX_FIELDS_PrevizEntity)
ORVEX_CHECK_FIELDS(PrevizSensor, ORVEX_FIELDS_PrevizSensor);
ORVEX_RECORD_JSON(PrevizSensor, ORVEX_FIELDS_PrevizSensor)
ORVEX_CHECK_FIELDS(PrevizCamera, ORVEX_FIELDS_PrevizCamera);
ORVEX_RECORD_JSON(PrevizCamera, ORVEX_FIELDS_PrevizCamera)
ORVEX_CHECK_FIELDS(PrevizWall, ORVEX_FIELDS_PrevizWall);
ORVEX_RECORD_JSON(PrevizWall, ORVEX_FIELDS_PrevizWall)
ORVEX_CHECK_FIELDS(PrevizVolumeMock, ORVEX_FIELDS_PrevizVolumeMock);
ORVEX_RECORD_JSON(PrevizVolumeMock, ORVEX_FIELDS_PrevizVolumeMock)
ORVEX_CHECK_FIELDS(PrevizTimelineEntry, ORVEX_FIELDS_PrevizTimelineEntry);
ORVEX_RECORD_JSON(PrevizTimelineEntry, ORVEX_FIELDS_PrevizTimelineEntry)
ORVEX_CHECK_FIELDS(PrevizLight, ORVEX_FIELDS_PrevizLight);
ORVEX_RECORD_JSON(PrevizLight, ORVEX_FIELDS_PrevizLight)
ORVEX_CHECK_FIELDS(PrevizLighting, ORVEX_FIELDS_PrevizLighting);
ORVEX_RECORD_JSON(PrevizLighting, ORVEX_FIELDS_PrevizLighting)
ORVEX_CHECK_FIELDS(PrevizPerformanceArea, ORVEX_FIELDS_PrevizPerformanceArea);
ORVEX_RECORD_JSON(PrevizPerformanceArea, ORVEX_FIELDS_PrevizPerformanceArea)
ORVEX_CHECK_FIELDS(PrevizLightingLevels, ORVEX_FIELDS_PrevizLightingLevels);
ORVEX_RECORD_JSON(PrevizLightingLevels, ORVEX_FIELDS_PrevizLightingLevels)
ORVEX_CHECK_FIELDS(PrevizScene, ORVEX_FIELDS_PrevizScene);
// PrevizScene holds the environment, entities, cameras, timeline, lighting, volume mock and
// performance area, all records converted in this file.
ORVEX_RECORD_JSON(PrevizScene, ORVEX_FIELDS_PrevizScene)
ORVEX_CHECK_FIELDS(PrevizCameraTweak, ORVEX_FIELDS_PrevizCameraTweak);
ORVEX_RECORD_JSON(PrevizCameraTweak, ORVEX_FIELDS_PrevizCameraTweak)
ORVEX_CHECK_FIELDS(StoryboardView, ORVEX_FIELDS_StoryboardView);
ORVEX_RECORD_JSON(StoryboardView, ORVEX_FIELDS_StoryboardView)
ORVEX_CHECK_FIELDS(PrevizWorkbenchEntry, ORVEX_FIELDS_PrevizWorkbenchEntry);
ORVEX_RECORD_JSON(PrevizWorkbenchEntry, ORVEX_FIELDS_PrevizWorkbenchEntry)

}  // namespace orvex::core
