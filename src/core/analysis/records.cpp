#include "core/analysis/records.hpp"

#include <cstdio>
#include <span>

#include "core/common/json.hpp"

namespace orvex::core {

// ---------------------------------------------------------------------------------------------
// Wire names, indexed by the enumerator's value.

namespace {

constexpr std::array<std::string_view, 4> kScriptFormatNames{"fountain", "fdx", "plaintext",
                                                             "pdf-text"};
constexpr std::array<std::string_view, 4> kIntExtNames{"INT", "EXT", "INT/EXT", "UNKNOWN"};
constexpr std::array<std::string_view, 8> kTimeOfDayNames{
    "DAY", "NIGHT", "DAWN", "DUSK", "MAGIC HOUR", "CONTINUOUS", "LATER", "UNKNOWN"};
constexpr std::array<std::string_view, 4> kMethodologyNames{"PRACTICAL", "HYBRID", "VOLUME",
                                                            "AI_ASSIST"};
constexpr std::array<std::string_view, 6> kEnvironmentClassNames{
    "ordinary-interior", "ordinary-exterior", "vehicle",
    "exotic-location",   "period-build",      "impossible"};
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
constexpr std::array<std::string_view, 4> kCastTierNames{"micro", "indie", "name-lead",
                                                         "ensemble-names"};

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

template <class E>
std::string_view nameOf(E v) {
    const auto names = namesOf(v);
    const auto i = static_cast<std::size_t>(v);
    return i < names.size() ? names[i] : std::string_view{};
}

template <class E>
void enumToJson(Json& j, E v) {
    j = std::string(nameOf(v));
}

template <class E>
void enumFromJson(const Json& j, E& v) {
    const auto parsed = enumFromString<E>(j.get<std::string>());
    if (!parsed) {
        throw Json::other_error::create(501, "unknown value \"" + j.get<std::string>() + "\"", &j);
    }
    v = *parsed;
}

}  // namespace

template <class E>
std::optional<E> enumFromString(std::string_view text) {
    const auto names = namesOf(E{});
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<E>(i);
    return std::nullopt;
}

template std::optional<ScriptFormat> enumFromString<ScriptFormat>(std::string_view);
template std::optional<IntExt> enumFromString<IntExt>(std::string_view);
template std::optional<TimeOfDay> enumFromString<TimeOfDay>(std::string_view);
template std::optional<Methodology> enumFromString<Methodology>(std::string_view);
template std::optional<EnvironmentClass> enumFromString<EnvironmentClass>(std::string_view);
template std::optional<FlagCode> enumFromString<FlagCode>(std::string_view);
template std::optional<CastBand> enumFromString<CastBand>(std::string_view);
template std::optional<ShotSize> enumFromString<ShotSize>(std::string_view);
template std::optional<ShotComplexity> enumFromString<ShotComplexity>(std::string_view);
template std::optional<VfxNeed> enumFromString<VfxNeed>(std::string_view);
template std::optional<LightingPreset> enumFromString<LightingPreset>(std::string_view);
template std::optional<CastTier> enumFromString<CastTier>(std::string_view);

#define ORVEX_ENUM_FUNCTIONS(E)           \
    std::string_view toString(E v) {      \
        return nameOf(v);                 \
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
#undef ORVEX_ENUM_FUNCTIONS

int environmentRank(EnvironmentClass c) {
    return static_cast<int>(c);
}

// ---------------------------------------------------------------------------------------------
// Operations

Project makeNewProject(std::string_view nowIso, std::string_view base36Time,
                       std::optional<std::string> title) {
    Project p;
    p.id = "prj_" + std::string(base36Time);
    if (title) p.title = *title;
    p.createdAt = std::string(nowIso);
    p.updatedAt = std::string(nowIso);
    return p;
}

Methodology effectiveMethodology(const ScenePlan& plan) {
    return plan.userOverride.value_or(plan.recommended);
}

MethodologyPlan setUserOverride(const MethodologyPlan& plan, std::string_view sceneId,
                                Methodology methodology) {
    MethodologyPlan next = plan;
    for (ScenePlan& s : next.scenes)
        if (s.sceneId == sceneId) s.userOverride = methodology;
    return next;
}

std::string sceneId(int ordinal) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "scn_%03d", ordinal);
    return buf;
}

// ---------------------------------------------------------------------------------------------
// Record JSON: each record lists its fields once, in wire order; writers and readers share it.

// clang-format off
#define PREFERENCES_FIELDS(F) \
    F(virtualAppetite) F(practicalLockedSceneIds) F(volumeLockedSceneIds) F(allowAiAssist) \
    F(castTier) F(unionStatus) F(shootDayHours) F(contingencyPct)
#define SCRIPT_INFO_FIELDS(F) F(fileName) F(format) F(pageCount) F(importedAt)
#define PROJECT_FIELDS(F) \
    F(id) F(title) F(genre) F(subGenres) F(format) F(targetRuntimeMin) F(budgetCeiling) \
    F(homeRegion) F(acceptableStageRegions) F(createdAt) F(updatedAt) F(preferences) F(script) \
    F(logline)
#define SCENE_FLAG_FIELDS(F) F(flag) F(evidence) F(confidence)
#define SHOT_FIELDS(F) \
    F(id) F(sceneId) F(code) F(size) F(move) F(description) F(onCamera) F(setupMinutes) \
    F(lensMm) F(notes) F(complexity) F(crowdSize) F(vfxNeed) F(userAdded) F(lightingPreset)
#define SCENE_FIELDS(F) \
    F(id) F(index) F(heading) F(intExt) F(location) F(timeOfDay) F(pageEighths) F(synopsis) \
    F(characters) F(dialogueLines) F(actionLines) F(flags) F(environmentClass) \
    F(environmentGroupId) F(suggestedShots) F(confidence)
#define LOCATION_GROUP_FIELDS(F) \
    F(id) F(name) F(intExt) F(sceneIds) F(totalPageEighths) F(environmentClass) \
    F(volumeAmortizes)
#define CHARACTER_FIELDS(F) F(name) F(sceneCount) F(dialogueLines) F(firstSceneIndex) F(castBand)
#define STATS_FIELDS(F) \
    F(totalScenes) F(intPct) F(nightPct) F(dialoguePct) F(flaggedScenes) \
    F(estimatedPageEighthsTotal)
#define BREAKDOWN_FIELDS(F) \
    F(engineVersion) F(projectId) F(parsedAt) F(format) F(pageCount) F(scenes) F(characters) \
    F(locations) F(stats) F(warnings)
#define SCENE_RISK_FIELDS(F) F(code) F(severity) F(risk) F(mitigation)
#define FLOOR_SIZE_FIELDS(F) F(width) F(depth)
#define PERFORMANCE_SPACE_FIELDS(F) \
    F(minFloorM) F(eyelineNotes) F(interactiveProps) F(protectedNote)
#define CONTINUITY_FIELDS(F) F(linkedSceneIds) F(note) F(lightingLock) F(wardrobeLock)
#define LIGHTING_FIELDS(F) F(wallAsSource) F(moireRisk) F(note)
#define RUNNER_UP_FIELDS(F) F(methodology) F(gap) F(tradeoff)
#define SHOT_OVERRIDE_FIELDS(F) F(shotId) F(code) F(methodology) F(reason)
#define SCENE_PLAN_FIELDS(F) \
    F(sceneId) F(sceneIndex) F(heading) F(recommended) F(scores) F(confidence) F(decisiveness) \
    F(creativeRationale) F(costRationale) F(runnerUp) F(risks) F(flags) F(shotOverrides) \
    F(userOverride)
#define PLAN_SUMMARY_FIELDS(F) \
    F(counts) F(volumeShootDays) F(practicalShootDays) F(scheduleCompressionDays) \
    F(ueEnvironmentsNeeded) F(incentiveNote) F(headline)
#define PLAN_FIELDS(F) F(engineVersion) F(projectId) F(generatedAt) F(scenes) F(summary)
// clang-format on

ORVEX_RECORD_JSON(ProjectPreferences, PREFERENCES_FIELDS)
ORVEX_RECORD_JSON(ScriptInfo, SCRIPT_INFO_FIELDS)
ORVEX_RECORD_JSON(Project, PROJECT_FIELDS)
ORVEX_RECORD_JSON(SceneFlag, SCENE_FLAG_FIELDS)
ORVEX_RECORD_JSON(Shot, SHOT_FIELDS)
ORVEX_RECORD_JSON(Scene, SCENE_FIELDS)
ORVEX_RECORD_JSON(LocationGroup, LOCATION_GROUP_FIELDS)
ORVEX_RECORD_JSON(Character, CHARACTER_FIELDS)
ORVEX_RECORD_JSON(BreakdownStats, STATS_FIELDS)
ORVEX_RECORD_JSON(Breakdown, BREAKDOWN_FIELDS)
ORVEX_RECORD_JSON(SceneRisk, SCENE_RISK_FIELDS)
ORVEX_RECORD_JSON(FloorSize, FLOOR_SIZE_FIELDS)
ORVEX_RECORD_JSON(PerformanceSpace, PERFORMANCE_SPACE_FIELDS)
ORVEX_RECORD_JSON(ContinuityLink, CONTINUITY_FIELDS)
ORVEX_RECORD_JSON(LightingAdvice, LIGHTING_FIELDS)
ORVEX_RECORD_JSON(RunnerUp, RUNNER_UP_FIELDS)
ORVEX_RECORD_JSON(ShotOverride, SHOT_OVERRIDE_FIELDS)
ORVEX_RECORD_JSON(ScenePlan, SCENE_PLAN_FIELDS)
ORVEX_RECORD_JSON(PlanSummary, PLAN_SUMMARY_FIELDS)
ORVEX_RECORD_JSON(MethodologyPlan, PLAN_FIELDS)

// Inside a scene plan's flags an absent member is written as null rather than omitted; the keys
// are always present.
namespace {
template <class T>
void putNullable(Json& j, const char* key, const std::optional<T>& value) {
    j[key] = value ? Json(*value) : Json(nullptr);
}
template <class T>
void getNullable(const Json& j, const char* key, std::optional<T>& value) {
    const Json& item = j.at(key);
    if (item.is_null()) {
        value.reset();
    } else {
        value = item.get<T>();
    }
}
}  // namespace

void to_json(Json& j, const ScenePlanFlags& v) {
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
