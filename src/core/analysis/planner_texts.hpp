/*
 * Declares every piece of wording the methodology planner emits: fixed sentences as string_view
 * constants, and variable ones as functions returning std::string. The groups follow the parts of
 * a plan: scene scoring reasons, rationale and runner-up text, shot override reasons, risks with
 * their mitigations, performance space, continuity and lighting notes, and the summary headline.
 * Numbers reach the formatting functions either as ints or as text the caller has already
 * formatted, so the caller decides rounding and decimal places.
 */
#pragma once
// Every sentence the methodology planner writes, verbatim, in one place.

#include <string>
#include <string_view>

namespace orvex::core::planner_texts {

// ---- Scoring reasons (they start lower-case; rationales capitalise them) ----
extern const std::string_view kEnvImpossibleInterior;
// The environment reasons are named after the EnvironmentClass values, and the impossible class
// has a second wording for interiors.
extern const std::string_view kEnvImpossible;
extern const std::string_view kEnvPeriodBuild;
extern const std::string_view kEnvExoticLocation;
extern const std::string_view kEnvVehicle;
extern const std::string_view kEnvOrdinaryExterior;
extern const std::string_view kEnvOrdinaryInterior;
// {n} scenes, {p} pages already formatted ("4", "1.5").
std::string amortizationReason(int sceneCount, std::string_view pages);
extern const std::string_view kSingleSceneWorld;
// Takes the union status already upper-cased by the caller, while the project stores it in
// lower-case wire form such as sag-modified-lb.
std::string nightUnionReason(std::string_view unionStatusUpper);
extern const std::string_view kNightNonUnion;
extern const std::string_view kUnionAccess;
extern const std::string_view kMinorNight;
extern const std::string_view kMinorDay;
extern const std::string_view kFire;
extern const std::string_view kDryForWet;
extern const std::string_view kWaterSplit;
extern const std::string_view kAction;
extern const std::string_view kIntimacy;
extern const std::string_view kAnimals;
// Rates already formatted ("5.5", "4").
std::string scheduleNameCastReason(std::string_view volumeRate, std::string_view practicalRate);
std::string scheduleReason(std::string_view volumeRate, std::string_view practicalRate);
// Takes the region before the note, while incentiveAligned takes the note first; both are string
// views, so swapped arguments still compile.
std::string incentiveReason(std::string_view region, std::string_view note);
extern const std::string_view kNoIncentiveRegion;
extern const std::string_view kWeather;
extern const std::string_view kReflections;
extern const std::string_view kCoverageScale;
extern const std::string_view kAiCrowd;
extern const std::string_view kAiVista;
extern const std::string_view kAiExcluded;
extern const std::string_view kPreferenceVirtual;
extern const std::string_view kPreferencePractical;

// ---- Rationale and runner-up ----
extern const std::string_view kRationaleJoin;  // ". Further: "
std::string noStrongDriver(std::string_view audience);
extern const std::string_view kWatchOut;  // " Watch-out: "
// Returns a view rather than a string, so the text it names must outlive the call; a view into a
// temporary would dangle.
std::string_view verdictFor(std::string_view decisiveness);
// "{label} trails by {gap} pt|pts: {verdict}."
std::string tradeoff(std::string_view runnerUpLabel, int gap, std::string_view verdict);

// ---- Shot overrides ----
extern const std::string_view kShotInsert;
extern const std::string_view kShotProcess;
extern const std::string_view kShotDroneImpossible;
extern const std::string_view kShotDroneReal;
extern const std::string_view kShotWideHybrid;
extern const std::string_view kShotCloseWall;

// ---- Risks ----
extern const std::string_view kMoireLead;
extern const std::string_view kMoireLongLens;
extern const std::string_view kMoireAnd;
extern const std::string_view kMoireGlass;
extern const std::string_view kMoireTail;
extern const std::string_view kMoireMitigation;
extern const std::string_view kFireNearWallRisk;
extern const std::string_view kFireNearWallMitigation;
extern const std::string_view kWaterClearanceRisk;
extern const std::string_view kWaterClearanceMitigation;
extern const std::string_view kStuntClearanceRisk;
extern const std::string_view kStuntClearanceMitigation;
extern const std::string_view kDayNitRisk;
extern const std::string_view kDayNitMitigation;
std::string continuityLockRisk(int sceneCount);
extern const std::string_view kContinuityLockMitigation;
extern const std::string_view kAiDisclosureRisk;
extern const std::string_view kAiDisclosureMitigation;
extern const std::string_view kMinorHoursRisk;
// This and kMinorHoursMitigation are two alternative mitigations for the one minor-hours risk.
extern const std::string_view kMinorHoursMitigationWall;
extern const std::string_view kMinorHoursMitigation;

// ---- Performance space, continuity, lighting ----
extern const std::string_view kEyelineAi;
extern const std::string_view kEyelineWall;
extern const std::string_view kPropsTouched;
extern const std::string_view kPropsFurniture;
extern const std::string_view kProtectedAi;
// Floor width and depth arrive as formatted text, although FloorSize holds them as doubles.
std::string protectedFloorNote(std::string_view width, std::string_view depth);
std::string continuityNote(std::string_view groupName, int sceneCount);
extern const std::string_view kLightingDayLook;
extern const std::string_view kLightingWallSource;

// ---- Summary ----
extern const std::string_view kNoVolumeSlate;
std::string incentiveAligned(std::string_view note, std::string_view region);
extern const std::string_view kNoIncentiveSlate;
// The four methodology counts come in tie-break order (practical, hybrid, volume, ai), not display
// order, and all nine parameters are int, so a misordered call compiles without warning.
std::string headlineSplit(int scenes, int practical, int hybrid, int volume, int ai,
                          int practicalDays, int volumeDays, int ueEnvironments,
                          int compressionDays);
std::string headlineReview(int closeCalls);
extern const std::string_view kHeadlineClosing;

// Incentive note of a region, or empty when the region has none.
std::string_view incentiveNoteFor(std::string_view region);

}  // namespace orvex::core::planner_texts
