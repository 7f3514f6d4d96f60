#pragma once
// Small hand-built breakdowns, plans and projects for budget tests.

#include <string>
#include <string_view>
#include <vector>

#include "core/economics/budget.hpp"

namespace orvex::core::testing {

inline Shot shot(std::string move, ShotComplexity complexity = ShotComplexity::Simple,
                 int crowd = 0, VfxNeed vfx = VfxNeed::None, int setupMinutes = 15) {
    Shot s;
    s.move = std::move(move);
    s.complexity = complexity;
    s.crowdSize = crowd;
    s.vfxNeed = vfx;
    s.setupMinutes = setupMinutes;
    return s;
}

inline Scene scene(int index, int eighths, EnvironmentClass cls, std::string group,
                   std::vector<FlagCode> flags = {}, std::vector<Shot> shots = {}) {
    Scene s;
    s.id = sceneId(index);
    s.index = index;
    s.heading = "SCENE " + std::to_string(index);
    s.pageEighths = eighths;
    s.environmentClass = cls;
    s.environmentGroupId = std::move(group);
    for (FlagCode f : flags) s.flags.push_back({f, {}, 0.9});
    for (Shot& sh : shots) sh.sceneId = s.id;
    s.suggestedShots = std::move(shots);
    return s;
}

inline ScenePlan scenePlan(const Scene& s, Methodology m, std::string heading = "") {
    ScenePlan p;
    p.sceneId = s.id;
    p.sceneIndex = s.index;
    p.heading = heading.empty() ? s.heading : std::move(heading);
    p.recommended = m;
    return p;
}

inline Character character(std::string name, CastBand band) {
    Character c;
    c.name = std::move(name);
    c.castBand = band;
    return c;
}

inline Project project() {
    Project p;
    p.id = "prj_test";
    return p;
}

inline const FixedClock kClock(1782907200000);  // 2026-07-01T12:00:00.000Z

inline Budget price(const Breakdown& b, const MethodologyPlan& plan, const Project& p = project()) {
    return buildBudget(b, plan, kRateCard, p, kClock);
}

// Plan entries for every scene, all with the same methodology.
inline MethodologyPlan planAll(const Breakdown& b, Methodology m) {
    MethodologyPlan plan;
    for (const Scene& s : b.scenes) plan.scenes.push_back(scenePlan(s, m));
    return plan;
}

inline const BudgetLineItem* findLine(const Budget& b, std::string_view account,
                                      BudgetScenario sc) {
    for (const BudgetLineItem& l : b.lineItems) {
        if (l.account == account && l.scenario == sc) return &l;
    }
    return nullptr;
}

inline const DepartmentSummary* findDepartment(const Budget& b, Department d) {
    for (const DepartmentSummary& s : b.departments) {
        if (s.department == d) return &s;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// A four-scene film priced by hand.
//
//   scn_001  interior, 24/8, loc_1, no flags, no shots                      PRACTICAL  factor 1
//   scn_002  "EXT. CITY ROOFTOP - NIGHT", 8/8, loc_2, NIGHT_EXTERIOR + STUNT, one moderate dolly
//            shot with a crowd of 30 (friction .08+.05+.04 = .17)           HYBRID     factor 1.35
//   scn_003  impossible, 64/8, loc_3, two static shots, one set-extension and one full-CG
//            (friction .02+.02+.03 = .07)                                    VOLUME     factor 1.07
//   scn_004  exotic location, 4/8, loc_4, CROWD, three static shots, one cleanup
//            (friction .06)                                                  AI_ASSIST  factor 1.24
//
// Traditional: (24 + 10.8 + 68.48 + 4.96) / 8 / 4 = 3.38 -> 4 days; night 8/8/4 -> 1 day;
// 4 environments -> round(2.1) = 2 moves.
// Hybrid: practical (24 + 4.96) / 32 -> 1 day; volume 68.48/44 + 10.8/38 = 1.84 -> 2 days, prep 2;
// night (the hybrid rooftop still counts) 1 day; 2 practical environments -> 1 move.
// The CITY heading on a wall scene makes the film large-scale: ceiling 2.4M -> major tier.

inline Breakdown fourSceneFilm() {
    Breakdown b;
    b.projectId = "prj_test";
    b.scenes.push_back(scene(1, 24, EnvironmentClass::OrdinaryInterior, "loc_1"));
    b.scenes.push_back(scene(2, 8, EnvironmentClass::OrdinaryExterior, "loc_2",
                             {FlagCode::NightExterior, FlagCode::Stunt},
                             {shot("dolly", ShotComplexity::Moderate, 30, VfxNeed::None, 45)}));
    b.scenes[1].heading = "EXT. CITY ROOFTOP - NIGHT";
    b.scenes.push_back(scene(3, 64, EnvironmentClass::Impossible, "loc_3", {},
                             {shot("static", ShotComplexity::Simple, 0, VfxNeed::SetExtension),
                              shot("static", ShotComplexity::Simple, 0, VfxNeed::FullCg)}));
    b.scenes.push_back(scene(4, 4, EnvironmentClass::ExoticLocation, "loc_4", {FlagCode::Crowd},
                             {shot("static", ShotComplexity::Simple, 0, VfxNeed::Cleanup),
                              shot("static"), shot("static")}));
    b.characters = {character("MIRA", CastBand::Lead),
                    character("DANIEL", CastBand::Lead),
                    character("OKAFOR", CastBand::Supporting),
                    character("DOCKHAND", CastBand::DayPlayer),
                    character("PRIEST", CastBand::DayPlayer),
                    character("FISHMONGER", CastBand::FeaturedExtra)};
    return b;
}

inline MethodologyPlan fourScenePlan(const Breakdown& b) {
    MethodologyPlan plan;
    plan.projectId = b.projectId;
    plan.scenes = {
        scenePlan(b.scenes[0], Methodology::Practical), scenePlan(b.scenes[1], Methodology::Hybrid),
        scenePlan(b.scenes[2], Methodology::Volume), scenePlan(b.scenes[3], Methodology::AiAssist)};
    return plan;
}

}  // namespace orvex::core::testing
