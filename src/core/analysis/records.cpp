/*
 * Implements the wire names, JSON conversion and small operations for the shared records. Each
 * enumeration has a table of names whose positions match the enumerator values; namesOf exposes
 * the tables, and a macro generates toString, to_json and from_json for every enumeration on top
 * of enumName and enumFromString. Records get their converters from their field lists, except
 * ScenePlanFlags, whose optional members are written by hand so that they appear as null. The
 * operations return fresh records or ids instead of editing their inputs.
 */
#include "core/analysis/records.hpp"

#include <cstdio>
#include <span>

#include "core/common/json.hpp"
#include "core/common/member_count.hpp"

namespace orvex::core {

// ---------------------------------------------------------------------------------------------
// Wire names, indexed by the enumerator's value.

namespace {

constexpr std::array<std::string_view, 4> kScriptFormatNames{"fountain", "fdx", "plaintext",
                                                             "pdf-text"};
constexpr std::array<std::string_view, 4> kIntExtNames{"INT", "EXT", "INT/EXT", "UNKNOWN"};
// Reordering an enumeration without its table changes the names on the wire: TimeOfDay::MagicHour
// has value 4 and so reads "MAGIC HOUR", space included.
constexpr std::array<std::string_view, 8> kTimeOfDayNames{
    "DAY", "NIGHT", "DAWN", "DUSK", "MAGIC HOUR", "CONTINUOUS", "LATER", "UNKNOWN"};
constexpr std::array<std::string_view, 4> kMethodologyNames{"PRACTICAL", "HYBRID", "VOLUME",
                                                            "AI_ASSIST"};
constexpr std::array<std::string_view, 6> kEnvironmentClassNames{
    "ordinary-interior", "ordinary-exterior", "vehicle",
    "exotic-location",   "period-build",      "impossible"};
// Eighteen names, one for each FlagCode enumerator.
constexpr std::array<std::string_view, 18> kFlagCodeNames{
    "STUNT",          "FIGHT",          "WATER",
    "FIRE",           "WEATHER",        "CROWD",
    "VEHICLE",        "ANIMAL",         "MINOR_ON_SET",
    "AERIAL",         "GORE_SFX",       "PRACTICAL_FX",
    "INTIMACY",       "DESTRUCTION",    "FANTASTICAL_ENV",
    "PERIOD_SETTING", "NIGHT_EXTERIOR", "GREENERY_EXTERIOR"};
constexpr std::array<std::string_view, 4> kCastBandNames{"lead", "supporting", "day-player",
                                                         "featured-extra"};
constexpr std::array<std::string_view, 10> kShotSizeNames{
    "MASTER", "WIDE", "MEDIUM", "CLOSE", "ECU", "OTS", "INSERT", "POV", "TWO-SHOT", "PROCESS"};
constexpr std::array<std::string_view, 4> kShotComplexityNames{"simple", "moderate", "complex",
                                                               "hero"};
constexpr std::array<std::string_view, 4> kVfxNeedNames{"none", "cleanup", "set-extension",
                                                        "full-cg"};
constexpr std::array<std::string_view, 6> kLightingPresetNames{
    "natural", "three-point", "night-practical", "volume-interactive", "high-key", "low-key"};
// These equal the kCastTiers values in project_settings.cpp, which converts a chosen tier through
// from_json and depends on the match.
constexpr std::array<std::string_view, 4> kCastTierNames{"micro", "indie", "name-lead",
                                                         "ensemble-names"};

ORVEX_CHECK_NAME_TABLE(ScriptFormat, kScriptFormatNames);
ORVEX_CHECK_NAME_TABLE(IntExt, kIntExtNames);
ORVEX_CHECK_NAME_TABLE(TimeOfDay, kTimeOfDayNames);
ORVEX_CHECK_NAME_TABLE(Methodology, kMethodologyNames);
ORVEX_CHECK_NAME_TABLE(EnvironmentClass, kEnvironmentClassNames);
ORVEX_CHECK_NAME_TABLE(FlagCode, kFlagCodeNames);
ORVEX_CHECK_NAME_TABLE(CastBand, kCastBandNames);
ORVEX_CHECK_NAME_TABLE(ShotSize, kShotSizeNames);
ORVEX_CHECK_NAME_TABLE(ShotComplexity, kShotComplexityNames);
ORVEX_CHECK_NAME_TABLE(VfxNeed, kVfxNeedNames);
ORVEX_CHECK_NAME_TABLE(LightingPreset, kLightingPresetNames);
constexpr std::array<std::string_view, 2> kPageLengthNames{"typeset", "estimate"};
ORVEX_CHECK_NAME_TABLE(CastTier, kCastTierNames);
ORVEX_CHECK_NAME_TABLE(PageLength, kPageLengthNames);

}  // namespace

// The tables are constexpr arrays at namespace scope, so the returned spans stay valid for the
// whole run.
std::span<const std::string_view> namesOf(ScriptFormat) {
    return kScriptFormatNames;
}
std::span<const std::string_view> namesOf(IntExt) {
    return kIntExtNames;
}
std::span<const std::string_view> namesOf(TimeOfDay) {
    return kTimeOfDayNames;
}
std::span<const std::string_view> namesOf(Methodology) {
    return kMethodologyNames;
}
std::span<const std::string_view> namesOf(EnvironmentClass) {
    return kEnvironmentClassNames;
}
std::span<const std::string_view> namesOf(FlagCode) {
    return kFlagCodeNames;
}
std::span<const std::string_view> namesOf(CastBand) {
    return kCastBandNames;
}
std::span<const std::string_view> namesOf(ShotSize) {
    return kShotSizeNames;
}
std::span<const std::string_view> namesOf(ShotComplexity) {
    return kShotComplexityNames;
}
std::span<const std::string_view> namesOf(VfxNeed) {
    return kVfxNeedNames;
}
std::span<const std::string_view> namesOf(LightingPreset) {
    return kLightingPresetNames;
}
std::span<const std::string_view> namesOf(CastTier) {
    return kCastTierNames;
}
std::span<const std::string_view> namesOf(PageLength) {
    return kPageLengthNames;
}

namespace {

template <class E>
void enumToJson(Json& j, E v) {
    j = std::string(enumName(v));
}

// A JSON value that is not a string throws from get, and a string with no matching name throws
// other_error 501 with the value quoted in the message.
template <class E>
void enumFromJson(const Json& j, E& v) {
    const auto parsed = enumFromString<E>(j.get<std::string>());
    if (!parsed) {
        throw Json::other_error::create(501, "unknown value \"" + j.get<std::string>() + "\"", &j);
    }
    v = *parsed;
}

}  // namespace

// Each use defines toString, to_json and from_json for one enumeration; the macro is undefined
// once all thirteen are done.
#define ORVEX_ENUM_FUNCTIONS(E)           \
    std::string_view toString(E v) {      \
        return enumName(v);               \
    }                                     \
    void to_json(Json& j, E v) {          \
        enumToJson(j, v);                 \
    }                                     \
    void from_json(const Json& j, E& v) { \
        enumFromJson(j, v);               \
    }

ORVEX_ENUM_FUNCTIONS(ScriptFormat)
ORVEX_ENUM_FUNCTIONS(IntExt)
ORVEX_ENUM_FUNCTIONS(TimeOfDay)
ORVEX_ENUM_FUNCTIONS(Methodology)
ORVEX_ENUM_FUNCTIONS(EnvironmentClass)
ORVEX_ENUM_FUNCTIONS(FlagCode)
ORVEX_ENUM_FUNCTIONS(CastBand)
ORVEX_ENUM_FUNCTIONS(ShotSize)
ORVEX_ENUM_FUNCTIONS(ShotComplexity)
ORVEX_ENUM_FUNCTIONS(VfxNeed)
ORVEX_ENUM_FUNCTIONS(LightingPreset)
ORVEX_ENUM_FUNCTIONS(CastTier)
ORVEX_ENUM_FUNCTIONS(PageLength)
#undef ORVEX_ENUM_FUNCTIONS

int environmentRank(EnvironmentClass c) {
    // The rank is the enumerator value, from OrdinaryInterior at 0 up to Impossible at 5, so both
    // rank and wire name follow the declaration order.
    return static_cast<int>(c);
}

// ---------------------------------------------------------------------------------------------
// Operations

Project makeNewProject(std::string_view nowIso, std::string_view base36Time,
                       std::optional<std::string> title) {
    // Fields not set here keep the struct defaults, including the title when none is given; an
    // empty string passed as the title is kept as empty.
    Project p;
    p.id = "prj_" + std::string(base36Time);
    if (title) p.title = *title;
    p.createdAt = std::string(nowIso);
    p.updatedAt = std::string(nowIso);
    // New projects are set to Typeset explicitly, while a saved project without the field reads as
    // Estimate through pageLengthOf.
    p.pageLength = PageLength::Typeset;
    return p;
}

// A producer's override wins over the planner's recommendation.
Methodology effectiveMethodology(const ScenePlan& plan) {
    return plan.userOverride.value_or(plan.recommended);
}

// Only the first group with the link's id is used. The scene itself is left out, so a group of
// scn_001, scn_002 and scn_003 gives scn_001 and scn_003 for scn_002; a scene that is not in the
// group gets the whole list.
std::vector<std::string> linkedSceneIds(const ContinuityLink& link, std::string_view sceneId,
                                        const Breakdown& breakdown) {
    std::vector<std::string> linked;
    for (const LocationGroup& group : breakdown.locations) {
        if (group.id != link.locationGroupId) continue;
        for (const std::string& id : group.sceneIds)
            if (id != sceneId) linked.push_back(id);
        break;
    }
    return linked;
}

// Every scene with a matching id gets the override, replacing any earlier one; an unknown id
// returns an unchanged copy.
MethodologyPlan setUserOverride(const MethodologyPlan& plan, std::string_view sceneId,
                                Methodology methodology) {
    MethodologyPlan next = plan;
    for (ScenePlan& s : next.scenes)
        if (s.sceneId == sceneId) s.userOverride = methodology;
    return next;
}

// %03d pads to at least three digits, so 7 gives scn_007 and 1234 gives scn_1234. Thirty-two bytes
// hold "scn_" plus any int.
std::string sceneId(int ordinal) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "scn_%03d", ordinal);
    return buf;
}

// ---------------------------------------------------------------------------------------------
// Record JSON: each record lists its fields once, in wire order; writers and readers share it.

ORVEX_CHECK_FIELDS(ProjectPreferences, ORVEX_FIELDS_ProjectPreferences);
ORVEX_RECORD_JSON(ProjectPreferences, ORVEX_FIELDS_ProjectPreferences)
ORVEX_CHECK_FIELDS(ScriptInfo, ORVEX_FIELDS_ScriptInfo);
ORVEX_RECORD_JSON(ScriptInfo, ORVEX_FIELDS_ScriptInfo)
ORVEX_CHECK_FIELDS(Project, ORVEX_FIELDS_Project);
ORVEX_RECORD_JSON(Project, ORVEX_FIELDS_Project)
ORVEX_CHECK_FIELDS(SceneFlag, ORVEX_FIELDS_SceneFlag);
ORVEX_RECORD_JSON(SceneFlag, ORVEX_FIELDS_SceneFlag)
ORVEX_CHECK_FIELDS(Shot, ORVEX_FIELDS_Shot);
ORVEX_RECORD_JSON(Shot, ORVEX_FIELDS_Shot)
ORVEX_CHECK_FIELDS(Scene, ORVEX_FIELDS_Scene);
ORVEX_RECORD_JSON(Scene, ORVEX_FIELDS_Scene)
ORVEX_CHECK_FIELDS(LocationGroup, ORVEX_FIELDS_LocationGroup);
ORVEX_RECORD_JSON(LocationGroup, ORVEX_FIELDS_LocationGroup)
ORVEX_CHECK_FIELDS(Character, ORVEX_FIELDS_Character);
ORVEX_RECORD_JSON(Character, ORVEX_FIELDS_Character)
ORVEX_CHECK_FIELDS(BreakdownStats, ORVEX_FIELDS_BreakdownStats);
ORVEX_RECORD_JSON(BreakdownStats, ORVEX_FIELDS_BreakdownStats)
ORVEX_CHECK_FIELDS(PageCounts, ORVEX_FIELDS_PageCounts);
ORVEX_RECORD_JSON(PageCounts, ORVEX_FIELDS_PageCounts)
ORVEX_CHECK_FIELDS(Breakdown, ORVEX_FIELDS_Breakdown);
ORVEX_RECORD_JSON(Breakdown, ORVEX_FIELDS_Breakdown)
ORVEX_CHECK_FIELDS(SceneRisk, ORVEX_FIELDS_SceneRisk);
ORVEX_RECORD_JSON(SceneRisk, ORVEX_FIELDS_SceneRisk)
ORVEX_CHECK_FIELDS(FloorSize, ORVEX_FIELDS_FloorSize);
ORVEX_RECORD_JSON(FloorSize, ORVEX_FIELDS_FloorSize)
ORVEX_CHECK_FIELDS(PerformanceSpace, ORVEX_FIELDS_PerformanceSpace);
ORVEX_RECORD_JSON(PerformanceSpace, ORVEX_FIELDS_PerformanceSpace)
ORVEX_CHECK_FIELDS(ContinuityLink, ORVEX_FIELDS_ContinuityLink);
ORVEX_RECORD_JSON(ContinuityLink, ORVEX_FIELDS_ContinuityLink)
ORVEX_CHECK_FIELDS(LightingAdvice, ORVEX_FIELDS_LightingAdvice);
ORVEX_RECORD_JSON(LightingAdvice, ORVEX_FIELDS_LightingAdvice)
ORVEX_CHECK_FIELDS(RunnerUp, ORVEX_FIELDS_RunnerUp);
ORVEX_RECORD_JSON(RunnerUp, ORVEX_FIELDS_RunnerUp)
ORVEX_CHECK_FIELDS(ShotOverride, ORVEX_FIELDS_ShotOverride);
ORVEX_RECORD_JSON(ShotOverride, ORVEX_FIELDS_ShotOverride)
ORVEX_CHECK_FIELDS(ScenePlan, ORVEX_FIELDS_ScenePlan);
ORVEX_RECORD_JSON(ScenePlan, ORVEX_FIELDS_ScenePlan)
ORVEX_CHECK_FIELDS(PlanSummary, ORVEX_FIELDS_PlanSummary);
ORVEX_RECORD_JSON(PlanSummary, ORVEX_FIELDS_PlanSummary)
ORVEX_CHECK_FIELDS(MethodologyPlan, ORVEX_FIELDS_MethodologyPlan);
// ScenePlanFlags has no field-list pair here; its converters are written by hand below.
ORVEX_RECORD_JSON(MethodologyPlan, ORVEX_FIELDS_MethodologyPlan)

// Inside a scene plan's flags an absent member is written as null rather than omitted; the keys
// are always present.
namespace {
template <class T>
void putNullable(Json& j, const char* key, const std::optional<T>& value) {
    j[key] = value ? Json(*value) : Json(nullptr);
}
template <class T>
void getNullable(const Json& j, const char* key, std::optional<T>& value) {
    // at throws when the key is missing, so a flags object must carry all three keys, null or not;
    // a missing key is an error rather than an empty value.
    const Json& item = j.at(key);
    if (item.is_null()) {
        value.reset();
    } else {
        value = item.get<T>();
    }
}
}  // namespace

void to_json(Json& j, const ScenePlanFlags& v) {
    // Starting from an empty object means flags with nothing set still produce an object of three
    // null keys, not a JSON null.
    j = Json::object();
    putNullable(j, "performanceSpace", v.performanceSpace);
    putNullable(j, "continuity", v.continuity);
    putNullable(j, "lighting", v.lighting);
}

void from_json(const Json& j, ScenePlanFlags& v) {
    getNullable(j, "performanceSpace", v.performanceSpace);
    getNullable(j, "continuity", v.continuity);
    getNullable(j, "lighting", v.lighting);
}

}  // namespace orvex::core
