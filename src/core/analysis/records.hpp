#pragma once
// Project and analysis records shared by every engine. Plain values: engines build new records,
// nothing edits a published record in place. JSON field names and order are the records' own.

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/element_records.hpp"
#include "core/common/enum_names.hpp"

namespace orvex::core {

using Json = nlohmann::ordered_json;

// ---------------------------------------------------------------------------------------------
// Enumerations. Closed sets are enum classes; open code sets (regions, genres, union agreements,
// camera moves) stay strings because unknown values must survive and display as themselves.

enum class ScriptFormat { Fountain, Fdx, Plaintext, PdfText };
enum class IntExt { Int, Ext, IntExt, Unknown };
enum class TimeOfDay { Day, Night, Dawn, Dusk, MagicHour, Continuous, Later, Unknown };
// Declaration order is the tie-break order used by the planner.
enum class Methodology { Practical, Hybrid, Volume, AiAssist };
// Declaration order is the rank order, lowest first.
enum class EnvironmentClass {
    OrdinaryInterior,
    OrdinaryExterior,
    Vehicle,
    ExoticLocation,
    PeriodBuild,
    Impossible
};
// Declaration order is the flag-table order, then the two rule flags.
enum class FlagCode {
    Stunt,
    Fight,
    Water,
    Fire,
    Weather,
    Crowd,
    Vehicle,
    Animal,
    MinorOnSet,
    Aerial,
    GoreSfx,
    PracticalFx,
    Intimacy,
    Destruction,
    FantasticalEnv,
    PeriodSetting,
    NightExterior,
    GreeneryExterior
};
enum class CastBand { Lead, Supporting, DayPlayer, FeaturedExtra };
enum class ShotSize { Master, Wide, Medium, Close, Ecu, Ots, Insert, Pov, TwoShot, Process };
enum class ShotComplexity { Simple, Moderate, Complex, Hero };
enum class VfxNeed { None, Cleanup, SetExtension, FullCg };
enum class LightingPreset {
    Natural,
    ThreePoint,
    NightPractical,
    VolumeInteractive,
    HighKey,
    LowKey
};
enum class CastTier { Micro, Indie, NameLead, EnsembleNames };
// How scene lengths are measured: "typeset" sets the script on standard screenplay pages (a PDF
// is measured on its own pages); "estimate" is the line-count rule (55 lines of 58 characters).
enum class PageLength { Typeset, Estimate };

// Pages list methodologies in this order (differs from the tie-break order).
inline constexpr std::array<Methodology, 4> kMethodologyDisplayOrder = {
    Methodology::Practical, Methodology::Volume, Methodology::Hybrid, Methodology::AiAssist};
inline constexpr std::array<Methodology, 4> kMethodologyTieBreakOrder = {
    Methodology::Practical, Methodology::Hybrid, Methodology::Volume, Methodology::AiAssist};

// Wire names ("fountain", "INT", "MAGIC HOUR", "ordinary-interior", "NIGHT_EXTERIOR", ...).
std::string_view toString(ScriptFormat v);
std::string_view toString(IntExt v);
std::string_view toString(TimeOfDay v);
std::string_view toString(Methodology v);
std::string_view toString(EnvironmentClass v);
std::string_view toString(FlagCode v);
std::string_view toString(CastBand v);
std::string_view toString(ShotSize v);
std::string_view toString(ShotComplexity v);
std::string_view toString(VfxNeed v);
std::string_view toString(LightingPreset v);
std::string_view toString(CastTier v);
std::string_view toString(PageLength v);

int environmentRank(EnvironmentClass c);

// ---------------------------------------------------------------------------------------------
// A value per methodology; serialised in display order PRACTICAL, VOLUME, HYBRID, AI_ASSIST.
template <class T>
struct PerMethodology {
    T practical{};
    T volume{};
    T hybrid{};
    T aiAssist{};

    T& operator[](Methodology m) {
        switch (m) {
            case Methodology::Practical:
                return practical;
            case Methodology::Volume:
                return volume;
            case Methodology::Hybrid:
                return hybrid;
            case Methodology::AiAssist:
                break;
        }
        return aiAssist;
    }
    const T& operator[](Methodology m) const { return const_cast<PerMethodology&>(*this)[m]; }
    bool operator==(const PerMethodology&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Project

struct ProjectPreferences {
    int virtualAppetite = 55;
    std::vector<std::string> practicalLockedSceneIds;
    std::vector<std::string> volumeLockedSceneIds;
    bool allowAiAssist = true;
    CastTier castTier = CastTier::Indie;
    std::string unionStatus = "sag-modified-lb";
    int shootDayHours = 10;
    double contingencyPct = 10;
    bool operator==(const ProjectPreferences&) const = default;
};

struct ScriptInfo {
    std::string fileName;
    ScriptFormat format = ScriptFormat::Fountain;
    int pageCount = 0;
    std::string importedAt;
    bool operator==(const ScriptInfo&) const = default;
};

struct Project {
    std::string id;
    std::string title = "Untitled Project";
    std::string genre = "drama";
    std::vector<std::string> subGenres{"thriller"};
    std::string format = "feature";
    int targetRuntimeMin = 98;
    std::int64_t budgetCeiling = 2400000;
    std::string homeRegion = "us-south";
    std::vector<std::string> acceptableStageRegions{"us-south", "us-midwest", "canada",
                                                    "eastern-eu"};
    std::string createdAt;
    std::string updatedAt;
    ProjectPreferences preferences;
    std::optional<ScriptInfo> script;
    std::optional<std::string> logline;
    // Absent in projects saved before the setting existed: they keep the estimate.
    std::optional<PageLength> pageLength;
    // From the screenplay's title page.
    std::optional<std::string> author;
    std::optional<std::string> credit;
    bool operator==(const Project&) const = default;
};

inline PageLength pageLengthOf(const Project& p) {
    return p.pageLength.value_or(PageLength::Estimate);
}

// ---------------------------------------------------------------------------------------------
// Breakdown

struct SceneFlag {
    FlagCode flag = FlagCode::Stunt;
    std::vector<std::string> evidence;
    double confidence = 0;
    bool operator==(const SceneFlag&) const = default;
};

struct Shot {
    std::string id;
    std::string sceneId;
    std::string code;
    ShotSize size = ShotSize::Medium;
    std::string move = "static";  // CameraMove value; unknown values are kept as written
    std::string description;
    std::vector<std::string> onCamera;
    int setupMinutes = 0;
    std::optional<int> lensMm;  // readers use 35 when absent (see lensOrDefault)
    std::string notes;
    ShotComplexity complexity = ShotComplexity::Simple;
    int crowdSize = 0;
    VfxNeed vfxNeed = VfxNeed::None;
    bool userAdded = false;
    LightingPreset lightingPreset = LightingPreset::ThreePoint;
    bool operator==(const Shot&) const = default;
};

inline int lensOrDefault(const Shot& s) {
    return s.lensMm.value_or(35);
}

struct Scene {
    std::string id;
    int index = 0;
    std::string heading;
    IntExt intExt = IntExt::Unknown;
    std::string location;
    TimeOfDay timeOfDay = TimeOfDay::Unknown;
    int pageEighths = 1;
    std::string synopsis;
    std::vector<std::string> characters;
    int dialogueLines = 0;
    int actionLines = 0;
    std::vector<SceneFlag> flags;
    EnvironmentClass environmentClass = EnvironmentClass::OrdinaryInterior;
    std::string environmentGroupId;
    std::vector<Shot> suggestedShots;
    double confidence = 0.6;
    std::vector<SceneElement> elements;  // breakdown elements (suggested and the producer's)
    bool operator==(const Scene&) const = default;
};

struct LocationGroup {
    std::string id;
    std::string name;
    IntExt intExt = IntExt::Unknown;
    std::vector<std::string> sceneIds;
    int totalPageEighths = 0;
    EnvironmentClass environmentClass = EnvironmentClass::OrdinaryInterior;
    bool volumeAmortizes = false;
    bool operator==(const LocationGroup&) const = default;
};

struct Character {
    std::string name;
    int sceneCount = 0;
    int dialogueLines = 0;
    int firstSceneIndex = 0;
    CastBand castBand = CastBand::DayPlayer;
    std::optional<int> castNumber;  // the character's number on the cast list
    bool operator==(const Character&) const = default;
};

struct BreakdownStats {
    int totalScenes = 0;
    int intPct = 0;
    int nightPct = 0;
    int dialoguePct = 0;
    int flaggedScenes = 0;
    int estimatedPageEighthsTotal = 0;
    bool operator==(const BreakdownStats&) const = default;
};

// Versions of the engines that write a Breakdown and a MethodologyPlan.
inline constexpr std::string_view kAnalysisEngineVersion = "sa-1.3.0";
inline constexpr std::string_view kPlannerEngineVersion = "hr-2.0.0";

// Script pages shot per day on each kind of floor (the planner's and the rate card's rates).
struct PagesPerDay {
    double practical;
    double volume;
    double hybrid;
};
inline constexpr PagesPerDay kPagesPerDay{.practical = 4, .volume = 5.5, .hybrid = 4.75};

// The script's length by both measures; pageCount is the one the run used.
struct PageCounts {
    int typeset = 1;
    int estimate = 1;
    bool operator==(const PageCounts&) const = default;
};

struct Breakdown {
    std::string engineVersion{kAnalysisEngineVersion};
    std::string projectId;
    std::string parsedAt;
    ScriptFormat format = ScriptFormat::Fountain;
    int pageCount = 1;
    PageLength pageLength = PageLength::Estimate;
    PageCounts pageCounts;
    std::vector<Scene> scenes;
    std::vector<Character> characters;
    std::vector<LocationGroup> locations;
    BreakdownStats stats;
    std::vector<std::string> warnings;
    std::vector<CastMember> cast;  // the numbered cast list, by number
    bool operator==(const Breakdown&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Methodology plan

struct SceneRisk {
    std::string code;      // MOIRE, FIRE_NEAR_WALL, WATER_CLEARANCE, ...
    std::string severity;  // "high", "caution" or "info"
    std::string risk;
    std::string mitigation;
    bool operator==(const SceneRisk&) const = default;
};

struct FloorSize {
    double width = 0;
    double depth = 0;
    bool operator==(const FloorSize&) const = default;
};

struct PerformanceSpace {
    FloorSize minFloorM;
    std::string eyelineNotes;
    std::vector<std::string> interactiveProps;
    std::string protectedNote;
    bool operator==(const PerformanceSpace&) const = default;
};

// Ties a scene to the other scenes of its location group. The link names the group (an id of
// `Breakdown::locations`) rather than listing its scenes, so that a plan grows with the script and
// not with the square of a location's scene count; linkedSceneIds() gives the list.
struct ContinuityLink {
    std::string locationGroupId;
    std::string note;
    bool lightingLock = true;
    bool wardrobeLock = false;
    bool operator==(const ContinuityLink&) const = default;
};

struct LightingAdvice {
    bool wallAsSource = false;
    std::string moireRisk;  // "high", "medium" or "low"
    std::string note;
    bool operator==(const LightingAdvice&) const = default;
};

// Optional members serialise as null (not omitted) inside ScenePlan.flags.
struct ScenePlanFlags {
    std::optional<PerformanceSpace> performanceSpace;
    std::optional<ContinuityLink> continuity;
    std::optional<LightingAdvice> lighting;
    bool operator==(const ScenePlanFlags&) const = default;
};

struct RunnerUp {
    Methodology methodology = Methodology::Practical;
    int gap = 0;
    std::string tradeoff;
    bool operator==(const RunnerUp&) const = default;
};

struct ShotOverride {
    std::string shotId;
    std::string code;
    Methodology methodology = Methodology::Practical;
    std::string reason;
    bool operator==(const ShotOverride&) const = default;
};

struct ScenePlan {
    std::string sceneId;
    int sceneIndex = 0;
    std::string heading;
    Methodology recommended = Methodology::Practical;
    PerMethodology<int> scores;
    double confidence = 0;
    std::string decisiveness;
    std::string creativeRationale;
    std::string costRationale;
    RunnerUp runnerUp;
    std::vector<SceneRisk> risks;
    ScenePlanFlags flags;
    std::vector<ShotOverride> shotOverrides;
    std::optional<Methodology> userOverride;
    bool operator==(const ScenePlan&) const = default;
};

struct PlanSummary {
    PerMethodology<int> counts;
    int volumeShootDays = 0;
    int practicalShootDays = 0;
    int scheduleCompressionDays = 0;
    int ueEnvironmentsNeeded = 0;
    std::string incentiveNote;
    std::string headline;
    bool operator==(const PlanSummary&) const = default;
};

struct MethodologyPlan {
    std::string engineVersion{kPlannerEngineVersion};
    std::string projectId;
    std::string generatedAt;
    std::vector<ScenePlan> scenes;
    PlanSummary summary;
    bool operator==(const MethodologyPlan&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Operations on records

// A new project with every default; createdAt = updatedAt = now (ISO-8601 ms), id "prj_" + base36.
Project makeNewProject(std::string_view nowIso, std::string_view base36Time,
                       std::optional<std::string> title = std::nullopt);

Methodology effectiveMethodology(const ScenePlan& plan);

// The scenes a continuity link ties `sceneId` to: the other scenes of the link's location group,
// in script order (none when the breakdown has no such group).
std::vector<std::string> linkedSceneIds(const ContinuityLink& link, std::string_view sceneId,
                                        const Breakdown& breakdown);

// Returns a new plan in which only the given scene carries the override.
MethodologyPlan setUserOverride(const MethodologyPlan& plan, std::string_view sceneId,
                                Methodology methodology);

// "scn_" + ordinal padded to three digits (scn_001 ... scn_999, scn_1000).
std::string sceneId(int ordinal);

// ---------------------------------------------------------------------------------------------
// JSON (ordered, exact field names in field order).

void to_json(Json& j, ScriptFormat v);
void from_json(const Json& j, ScriptFormat& v);
void to_json(Json& j, IntExt v);
void from_json(const Json& j, IntExt& v);
void to_json(Json& j, TimeOfDay v);
void from_json(const Json& j, TimeOfDay& v);
void to_json(Json& j, Methodology v);
void from_json(const Json& j, Methodology& v);
void to_json(Json& j, EnvironmentClass v);
void from_json(const Json& j, EnvironmentClass& v);
void to_json(Json& j, FlagCode v);
void from_json(const Json& j, FlagCode& v);
void to_json(Json& j, CastBand v);
void from_json(const Json& j, CastBand& v);
void to_json(Json& j, ShotSize v);
void from_json(const Json& j, ShotSize& v);
void to_json(Json& j, ShotComplexity v);
void from_json(const Json& j, ShotComplexity& v);
void to_json(Json& j, VfxNeed v);
void from_json(const Json& j, VfxNeed& v);
void to_json(Json& j, LightingPreset v);
void from_json(const Json& j, LightingPreset& v);
void to_json(Json& j, CastTier v);
void from_json(const Json& j, CastTier& v);
void to_json(Json& j, PageLength v);
void from_json(const Json& j, PageLength& v);

template <class T>
void to_json(Json& j, const PerMethodology<T>& v) {
    j = Json::object();
    for (Methodology m : kMethodologyDisplayOrder) j[std::string(toString(m))] = v[m];
}
template <class T>
void from_json(const Json& j, PerMethodology<T>& v) {
    for (Methodology m : kMethodologyDisplayOrder) j.at(std::string(toString(m))).get_to(v[m]);
}

// Wire names of each enumeration, indexed by the enumerator's value.
std::span<const std::string_view> namesOf(ScriptFormat);
std::span<const std::string_view> namesOf(IntExt);
std::span<const std::string_view> namesOf(TimeOfDay);
std::span<const std::string_view> namesOf(Methodology);
std::span<const std::string_view> namesOf(EnvironmentClass);
std::span<const std::string_view> namesOf(FlagCode);
std::span<const std::string_view> namesOf(CastBand);
std::span<const std::string_view> namesOf(ShotSize);
std::span<const std::string_view> namesOf(ShotComplexity);
std::span<const std::string_view> namesOf(VfxNeed);
std::span<const std::string_view> namesOf(LightingPreset);
std::span<const std::string_view> namesOf(CastTier);
std::span<const std::string_view> namesOf(PageLength);

// Field lists in wire order (serialisers and the interface's generated types share them).
// clang-format off
#define ORVEX_FIELDS_ProjectPreferences(F)                                                 \
    F(virtualAppetite) F(practicalLockedSceneIds) F(volumeLockedSceneIds) F(allowAiAssist) \
    F(castTier) F(unionStatus) F(shootDayHours) F(contingencyPct)
#define ORVEX_FIELDS_ScriptInfo(F) F(fileName) F(format) F(pageCount) F(importedAt)
#define ORVEX_FIELDS_Project(F)                                                                \
    F(id) F(title) F(genre) F(subGenres) F(format) F(targetRuntimeMin) F(budgetCeiling)        \
    F(homeRegion) F(acceptableStageRegions) F(createdAt) F(updatedAt) F(preferences) F(script) \
    F(logline) F(pageLength) F(author) F(credit)
#define ORVEX_FIELDS_SceneFlag(F) F(flag) F(evidence) F(confidence)
#define ORVEX_FIELDS_Shot(F)                                                                \
    F(id) F(sceneId) F(code) F(size) F(move) F(description) F(onCamera) F(setupMinutes)     \
    F(lensMm) F(notes) F(complexity) F(crowdSize) F(vfxNeed) F(userAdded) F(lightingPreset)
#define ORVEX_FIELDS_Scene(F)                                                               \
    F(id) F(index) F(heading) F(intExt) F(location) F(timeOfDay) F(pageEighths) F(synopsis) \
    F(characters) F(dialogueLines) F(actionLines) F(flags) F(environmentClass)              \
    F(environmentGroupId) F(suggestedShots) F(confidence) F(elements)
#define ORVEX_FIELDS_LocationGroup(F)                                           \
    F(id) F(name) F(intExt) F(sceneIds) F(totalPageEighths) F(environmentClass) \
    F(volumeAmortizes)
#define ORVEX_FIELDS_Character(F)                                         \
    F(name) F(sceneCount) F(dialogueLines) F(firstSceneIndex) F(castBand) F(castNumber)
#define ORVEX_FIELDS_BreakdownStats(F)                                   \
    F(totalScenes) F(intPct) F(nightPct) F(dialoguePct) F(flaggedScenes) \
    F(estimatedPageEighthsTotal)
#define ORVEX_FIELDS_PageCounts(F) F(typeset) F(estimate)
#define ORVEX_FIELDS_Breakdown(F)                                                            \
    F(engineVersion) F(projectId) F(parsedAt) F(format) F(pageCount) F(pageLength)           \
    F(pageCounts) F(scenes) F(characters) F(locations) F(stats) F(warnings) F(cast)
#define ORVEX_FIELDS_SceneRisk(F) F(code) F(severity) F(risk) F(mitigation)
#define ORVEX_FIELDS_FloorSize(F) F(width) F(depth)
#define ORVEX_FIELDS_PerformanceSpace(F)                              \
    F(minFloorM) F(eyelineNotes) F(interactiveProps) F(protectedNote)
#define ORVEX_FIELDS_ContinuityLink(F) F(locationGroupId) F(note) F(lightingLock) F(wardrobeLock)
#define ORVEX_FIELDS_LightingAdvice(F) F(wallAsSource) F(moireRisk) F(note)
#define ORVEX_FIELDS_RunnerUp(F) F(methodology) F(gap) F(tradeoff)
#define ORVEX_FIELDS_ShotOverride(F) F(shotId) F(code) F(methodology) F(reason)
#define ORVEX_FIELDS_ScenePlan(F)                                                              \
    F(sceneId) F(sceneIndex) F(heading) F(recommended) F(scores) F(confidence) F(decisiveness) \
    F(creativeRationale) F(costRationale) F(runnerUp) F(risks) F(flags) F(shotOverrides)       \
    F(userOverride)
#define ORVEX_FIELDS_PlanSummary(F)                                               \
    F(counts) F(volumeShootDays) F(practicalShootDays) F(scheduleCompressionDays) \
    F(ueEnvironmentsNeeded) F(incentiveNote) F(headline)
#define ORVEX_FIELDS_MethodologyPlan(F)                               \
    F(engineVersion) F(projectId) F(generatedAt) F(scenes) F(summary)
// clang-format on

#define ORVEX_DECLARE_JSON(Type)          \
    void to_json(Json& j, const Type& v); \
    void from_json(const Json& j, Type& v);

ORVEX_DECLARE_JSON(ProjectPreferences)
ORVEX_DECLARE_JSON(ScriptInfo)
ORVEX_DECLARE_JSON(Project)
ORVEX_DECLARE_JSON(SceneFlag)
ORVEX_DECLARE_JSON(Shot)
ORVEX_DECLARE_JSON(Scene)
ORVEX_DECLARE_JSON(LocationGroup)
ORVEX_DECLARE_JSON(Character)
ORVEX_DECLARE_JSON(BreakdownStats)
ORVEX_DECLARE_JSON(PageCounts)
ORVEX_DECLARE_JSON(Breakdown)
ORVEX_DECLARE_JSON(SceneRisk)
ORVEX_DECLARE_JSON(FloorSize)
ORVEX_DECLARE_JSON(PerformanceSpace)
ORVEX_DECLARE_JSON(ContinuityLink)
ORVEX_DECLARE_JSON(LightingAdvice)
ORVEX_DECLARE_JSON(ScenePlanFlags)
ORVEX_DECLARE_JSON(RunnerUp)
ORVEX_DECLARE_JSON(ShotOverride)
ORVEX_DECLARE_JSON(ScenePlan)
ORVEX_DECLARE_JSON(PlanSummary)
ORVEX_DECLARE_JSON(MethodologyPlan)

}  // namespace orvex::core
