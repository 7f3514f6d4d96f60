#pragma once
// Small hand-built kit contexts: a project with or without a pipeline result of a few scenes.

#include <memory>
#include <string>
#include <vector>

#include "core/kits/kit_context.hpp"

namespace orvex::core::testing {

inline Scene kitScene(int index, std::string synopsis) {
    Scene s;
    s.id = sceneId(index);
    s.index = index;
    s.location = "HARBOUR OFFICE";
    s.synopsis = std::move(synopsis);
    return s;
}

// A result whose scenes carry the given synopses, with one lead, one planned scene per scene,
// a two-department budget and no stages or strategy.
inline KitResult kitResult(const std::vector<std::string>& synopses) {
    auto breakdown = std::make_shared<Breakdown>();
    auto plan = std::make_shared<MethodologyPlan>();
    for (std::size_t i = 0; i < synopses.size(); ++i) {
        breakdown->scenes.push_back(kitScene(static_cast<int>(i) + 1, synopses[i]));
        ScenePlan p;
        p.sceneId = breakdown->scenes.back().id;
        p.sceneIndex = static_cast<int>(i) + 1;
        plan->scenes.push_back(p);
    }
    breakdown->characters.push_back({.name = "MARA",
                                     .sceneCount = 2,
                                     .dialogueLines = 5,
                                     .firstSceneIndex = 1,
                                     .castBand = CastBand::Lead});
    breakdown->pageCount = 3;
    breakdown->stats.totalScenes = static_cast<int>(synopses.size());
    plan->summary.headline = "A practical film.";
    auto budget = std::make_shared<Budget>();
    budget->totals = {.traditional = 1000, .hybrid = 900, .savings = 100, .savingsPct = 10};
    return {breakdown, plan, budget, std::make_shared<std::vector<StageMatch>>(), nullptr};
}

inline KitContext kitContextWith(const std::vector<std::string>& synopses) {
    KitContext context;
    context.project.title = "Ledger";
    context.result = kitResult(synopses);
    context.producerEstimateTotal = 0;
    return context;
}

inline StageMatch stageMatch(std::string name, int fit, bool disqualified) {
    StageMatch m;
    m.option.name = std::move(name);
    m.option.city = "Austin";
    m.fitScore = fit;
    m.disqualified = disqualified;
    m.reasons = {"✓ Wall fits", "△ Far from home", "✓ Third"};
    m.estTotalCost = 125000;
    return m;
}

}  // namespace orvex::core::testing
