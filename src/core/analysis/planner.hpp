#pragma once
// Methodology planner: scores PRACTICAL / HYBRID / VOLUME / AI_ASSIST for every scene with a
// fixed table of weighted factors, picks and explains the winner, lists risks and production
// advice, assigns shot methodologies and summarises the plan.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/common/clock.hpp"

namespace orvex::core {

// Base scores before any factor.
inline constexpr PerMethodology<int> kBaseScores{50, 30, 38, 12};  // practical, volume, hybrid, ai

enum class FactorAudience { Cost, Creative, Both };
std::string_view toString(FactorAudience audience);  // "cost", "creative", "both"
std::span<const std::string_view> namesOf(FactorAudience);

// One entry of a scene's scoring trace.
struct ScoreFactor {
    std::string factor;     // "environment", "night-turnaround", ...
    PerMethodology<int> d;  // delta per methodology; unnamed methodologies stay 0
    std::string because;    // reason sentence, starting lower-case
    FactorAudience audience = FactorAudience::Both;
    bool operator==(const ScoreFactor&) const = default;
};

// Where a volume stage may be booked and which cast tier the schedule is carried by.
struct PlanningContext {
    std::vector<std::string> stageRegions;  // home region first, then the other acceptable ones
    std::optional<CastTier> castTier;       // absent: the preferences' cast tier
    bool operator==(const PlanningContext&) const = default;
};

// The project's planning context: home region, then its acceptable stage regions other than
// the home region (in their order); the preferences' cast tier.
PlanningContext planningContextFor(const Project& project);

struct SceneScoring {
    PerMethodology<int> scores;  // rounded and clamped to 0-100
    PerMethodology<int> raw;     // base + sum of deltas, unclamped
    std::vector<ScoreFactor> trace;
    bool operator==(const SceneScoring&) const = default;
};

SceneScoring scoreScene(const Scene& scene, const Breakdown& breakdown,
                        const ProjectPreferences& preferences,
                        const std::optional<PlanningContext>& context);

// The four methodologies by raw score, highest first; ties keep PRACTICAL, HYBRID, VOLUME,
// AI_ASSIST order.
std::array<Methodology, 4> rankMethodologies(const PerMethodology<int>& raw);

// Creative or cost rationale for the chosen methodology, from a scene's trace.
std::string buildRationale(const std::vector<ScoreFactor>& trace, Methodology chosen,
                           FactorAudience audience);

// Decisiveness band for a gap in points: "decisive", "clear", "close" or "coin-flip".
std::string decisivenessFor(int gap);

// "{long label} trails by {gap} pt(s): {verdict}."
std::string runnerUpTradeoff(Methodology runnerUp, int gap, std::string_view decisiveness);

std::vector<ShotOverride> shotOverridesFor(const Scene& scene, Methodology chosen);

// Risks ordered by severity (high, caution, info; stable) and cut to the first four.
std::vector<SceneRisk> risksFor(const Scene& scene, const Breakdown& breakdown, Methodology chosen);

std::optional<PerformanceSpace> performanceSpaceFor(const Scene& scene, Methodology chosen);
std::optional<ContinuityLink> continuityFor(const Scene& scene, const Breakdown& breakdown);
std::optional<LightingAdvice> lightingAdviceFor(const Scene& scene, Methodology chosen);

// Summary over the scene plans, each read by its effective methodology.
PlanSummary summarizePlan(const std::vector<ScenePlan>& scenePlans, const Breakdown& breakdown,
                          const std::optional<PlanningContext>& context);

// A scene's plan and the working data it was chosen from.
struct PlannedScene {
    ScenePlan plan;
    SceneScoring scoring;
};

PlannedScene planScene(const Scene& scene, const Breakdown& breakdown,
                       const ProjectPreferences& preferences,
                       const std::optional<PlanningContext>& context);

MethodologyPlan planMethodology(const Breakdown& breakdown, const ProjectPreferences& preferences,
                                const std::optional<PlanningContext>& context, const Clock& clock);

}  // namespace orvex::core
