#pragma once
// Small scenes, shots, plans and stages for the previz tests.

#include <string>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/previz/stage_view.hpp"

namespace orvex::core::previz_test {

inline Scene scene(std::vector<std::string> characters = {}, std::vector<FlagCode> flags = {},
                   EnvironmentClass environment = EnvironmentClass::OrdinaryInterior,
                   TimeOfDay time = TimeOfDay::Day, std::string synopsis = "",
                   int dialogueLines = 0) {
    Scene s;
    s.id = "scn_003";
    s.index = 3;
    s.heading = "INT. HARBOUR OFFICE - DAY";
    s.intExt = IntExt::Int;
    s.timeOfDay = time;
    s.synopsis = std::move(synopsis);
    s.characters = std::move(characters);
    s.dialogueLines = dialogueLines;
    for (FlagCode f : flags) s.flags.push_back({f, {}, 0.3});  // presence is what counts
    s.environmentClass = environment;
    return s;
}

inline Shot shot(ShotSize size, std::string move = "static", std::optional<int> lensMm = 35,
                 LightingPreset preset = LightingPreset::ThreePoint, int setupMinutes = 15) {
    Shot s;
    s.id = "sht_scn_003_1";
    s.sceneId = "scn_003";
    s.code = "3-A";
    s.size = size;
    s.move = std::move(move);
    s.lensMm = lensMm;
    s.lightingPreset = preset;
    s.setupMinutes = setupMinutes;
    return s;
}

// A plan for the scene with the given effective methodology and protected floor.
inline ScenePlan plan(Methodology methodology, std::optional<FloorSize> floor = std::nullopt,
                      std::string protectedNote = "") {
    ScenePlan p;
    p.sceneId = "scn_003";
    p.recommended = methodology;
    if (floor) p.flags.performanceSpace = PerformanceSpace{*floor, "", {}, protectedNote};
    return p;
}

// Stages shaped like three catalog entries: Austin (16 x 5.5 m, 160°, no ceiling, 2.3 mm,
// 12 x 9 floor), Atlanta (24 x 7, 220°, ceiling, 1.9 mm, 18 x 14), Chicago (10 x 4, 120°, no
// ceiling, 2.8 mm, 8 x 6).
inline PrevizStage austin() {
    return {"stg_atx01", {16, 5.5, 160, false}, 2.3, {12, 9}};
}
inline PrevizStage atlanta() {
    return {"stg_atl02", {24, 7, 220, true}, 1.9, {18, 14}};
}
inline PrevizStage chicago() {
    return {"stg_chi01", {10, 4, 120, false}, 2.8, {8, 6}};
}

}  // namespace orvex::core::previz_test
