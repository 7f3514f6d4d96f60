/*
 * Assertion helpers shared by the parsed-demo and hand-built planner tests. expectChoice checks
 * the five fields that make up one scene's choice and tags every failure with the scene id, so a
 * loop over scenes reports which scene broke. expectScaledDemoPlan pins the complete plan for the
 * rescaled demo. Because both the parsed route and the hand-built route call it, the two must
 * produce identical recommendations, summary figures and wording.
 */
#pragma once
// Shared expectation for the planner tests: the choice made for one scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analysis/records.hpp"

namespace orvex::core {

inline void expectChoice(const ScenePlan& plan, Methodology recommended, Methodology runnerUp,
                         int gap, const std::string& decisiveness, double confidence) {
    EXPECT_EQ(plan.recommended, recommended) << plan.sceneId;
    EXPECT_EQ(plan.runnerUp.methodology, runnerUp) << plan.sceneId;
    EXPECT_EQ(plan.runnerUp.gap, gap) << plan.sceneId;
    EXPECT_EQ(plan.decisiveness, decisiveness) << plan.sceneId;
    // Confidence is a computed double, so it is compared within a few ulps rather than bit for
    // bit.
    EXPECT_DOUBLE_EQ(plan.confidence, confidence) << plan.sceneId;
}

// The demo screenplay stretched to feature length: 5 practical, 2 hybrid and 2 volume scenes.
inline void expectScaledDemoPlan(const MethodologyPlan& plan) {
    using M = Methodology;
    std::vector<M> chosen;
    for (const auto& p : plan.scenes) chosen.push_back(p.recommended);
    EXPECT_EQ(chosen,
              (std::vector<M>{M::Practical, M::Hybrid, M::Practical, M::Practical, M::Practical,
                              M::Volume, M::Volume, M::Hybrid, M::Practical}));
    const auto& s = plan.summary;
    // Counts are ordered practical, volume, hybrid, AI-assist, so 5, 2, 2, 0 matches the nine
    // choices above.
    EXPECT_EQ(s.counts, (PerMethodology<int>{5, 2, 2, 0}));
    EXPECT_EQ(s.practicalShootDays, 9);
    EXPECT_EQ(s.volumeShootDays, 5);
    EXPECT_EQ(s.scheduleCompressionDays, 1);
    EXPECT_EQ(s.ueEnvironmentsNeeded, 4);
    EXPECT_EQ(
        s.incentiveNote,
        "Volume slate is incentive-aligned: GA/LA-style entertainment credits qualify VP stage spend and VAD labor performed in-state (us-south). Book the stage there and the wall days rebate.");
    EXPECT_EQ(
        s.headline,
        "Plan splits 9 scenes: 5 practical, 2 hybrid, 2 full volume, 0 with targeted AI elements — ~9 practical day(s) + ~5 volume day(s) (the plan's estimate) across 4 Unreal environment(s), compressing the calendar by ~1 day(s) versus shooting the wall slate practically. 4 scene(s) are close/coin-flip calls flagged for director review. The volume earns its rate where it always does — night work, vehicle process, dry-for-wet, recurring and impossible worlds — while flame, stunts, and intimate performance stay on real floors with protected space.");
}

}  // namespace orvex::core
