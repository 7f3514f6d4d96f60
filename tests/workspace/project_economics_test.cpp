// The project store's ledger, cost levers and previz: what each action recomputes and keeps.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/economics/stage_catalog.hpp"
#include "store_fixture.hpp"
#include "workspace/economics_storage.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {
namespace {

using core::Department;
using core::LedgerKind;
using testing::StoreRig;

// Under user scope usr_7, a demo run builds the cost catalog and seeds the ledger, and the
// deferred save writes the ledger for that user only.
TEST(ProjectEconomics, RunBuildsTheCatalogFillsTheLedgerAndSavesBoth) {
    StoreRig rig;
    rig->setUserScope("usr_7");
    rig->reset();
    rig.runDemo();
    rig.scheduler.runDue();  // the run's save
    const ProjectState& s = rig->state();
    ASSERT_TRUE(s.costOptimization->catalog.has_value());
    EXPECT_FALSE(s.costOptimization->catalog->alternatives.empty());
    EXPECT_EQ(*s.baseBudget, *s.result->budget);  // nothing applied
    // Every department starts at its hybrid figure.
    for (const auto& dep : s.result->budget->departments)
        EXPECT_EQ(s.producerLedger->estimates.at(dep.department), dep.hybrid);
    EXPECT_EQ(loadLedger(rig.memory, "usr_7", s.project.id), *s.producerLedger);
    // Another user's scope finds no ledger and reads as the empty one.
    EXPECT_EQ(loadLedger(rig.memory, "usr_8", s.project.id), core::emptyLedger());
}

// Levers always apply to the untouched base budget, so applying, removing or clearing them brings
// the budget back to the base by value.
TEST(ProjectEconomics, LeversReconcileFromTheBaseBudgetAndReapplyingChangesNothing) {
    StoreRig rig;
    rig.runDemo(/*scaleDemo=*/true);
    const auto base = rig->state().baseBudget;
    const core::CostCatalog catalog = *rig->state().costOptimization->catalog;
    ASSERT_FALSE(catalog.alternatives.empty());
    const core::CostAlternative lever = catalog.alternatives.front();

    rig->applyCostAlternative(lever.id);
    const ProjectState& applied = rig->state();
    EXPECT_EQ(applied.baseBudget, base);  // the same record
    EXPECT_EQ(applied.costOptimization->appliedAlternativeIds, std::vector{lever.id});
    EXPECT_EQ(rig->costOptSavingsTotal(), lever.estimatedSavings);
    // The lever lowers only the hybrid total; the traditional total does not change.
    EXPECT_LT(applied.result->budget->totals.hybrid, base->totals.hybrid);
    EXPECT_EQ(applied.result->budget->totals.traditional, base->totals.traditional);
    EXPECT_EQ(applied.saveState, "saved");  // a lever change is written at once
    // The applied ids are written at once under the empty scope, without running the scheduler.
    EXPECT_EQ(loadCostState(rig.memory, "", applied.project.id).appliedAlternativeIds,
              std::vector{lever.id});

    const auto revision = rig->revision();
    const auto budget = applied.result->budget;
    rig->applyCostAlternative(lever.id);
    // Reapplying a lever that is already applied changes nothing: the revision and the budget
    // pointer both stay.
    EXPECT_EQ(rig->revision(), revision);
    EXPECT_EQ(rig->state().result->budget, budget);
    rig->applyCostAlternative("no_such_lever");  // unknown ids are dropped by the reconcile
    EXPECT_EQ(rig->state().costOptimization->appliedAlternativeIds, std::vector{lever.id});

    rig->removeCostAlternative(lever.id);
    EXPECT_EQ(*rig->state().result->budget, *base);
    EXPECT_EQ(rig->costOptSavingsTotal(), 0);

    // With the slider at CostConscious, the recommended approach applies exactly that package's
    // suggested ids.
    rig->setCostSlider(core::SliderPosition::CostConscious);
    rig->applyRecommendedApproach();
    EXPECT_EQ(rig->state().costOptimization->appliedAlternativeIds,
              catalog.approaches.costConscious.suggestedIds);
    rig->clearCostAlternatives();
    EXPECT_TRUE(rig->state().costOptimization->appliedAlternativeIds.empty());
    EXPECT_EQ(*rig->state().result->budget, *base);
}

TEST(ProjectEconomics, ARecommendedPackageWithoutSuggestionsClearsEveryLever) {
    StoreRig rig;
    // One plain room: one lever, which no cost-conscious package suggests.
    rig->loadScript("INT. ROOM - DAY\n\nA chair.\n\nMARA\nHello.\n", core::ScriptFormat::Fountain,
                    std::nullopt, {.autoRun = true});
    // The catalog is copied right after the load, so its suggestions can be compared later.
    const core::CostCatalog catalog = *rig->state().costOptimization->catalog;
    ASSERT_FALSE(catalog.approaches.balanced.suggestedIds.empty());
    ASSERT_TRUE(catalog.approaches.costConscious.suggestedIds.empty());
    rig->applyRecommendedApproach();
    EXPECT_EQ(rig->state().costOptimization->appliedAlternativeIds,
              catalog.approaches.balanced.suggestedIds);
    rig->setCostSlider(core::SliderPosition::CostConscious);
    rig->applyRecommendedApproach();
    // An empty package is still applied: it replaces the balanced levers with none, and the budget
    // returns to the base.
    EXPECT_TRUE(rig->state().costOptimization->appliedAlternativeIds.empty());
    EXPECT_EQ(*rig->state().result->budget, *rig->state().baseBudget);
}

TEST(ProjectEconomics, EstimatesDriveTheStrategyActualsOnlyTheTotals) {
    StoreRig rig;
    rig.runDemo();
    const auto strategy = rig->state().result->strategy;
    const core::Budget budget = *rig->state().result->budget;
    const Department dep = budget.departments.front().department;
    const std::int64_t hybrid = budget.departments.front().hybrid;

    // Actuals are kept whole, so 1234.4 is stored as 1234. They leave the strategy alone and only
    // feed the producer totals.
    rig->setProducerValue(LedgerKind::Actual, dep, 1234.4);
    EXPECT_EQ(rig->state().result->strategy, strategy);
    EXPECT_EQ(rig->state().producerLedger->actuals.at(dep), 1234);
    core::ProducerTotals totals = rig->producerTotals();
    EXPECT_EQ(totals.actualEntered, 1);
    EXPECT_EQ(totals.actualTotal, 1234);
    EXPECT_EQ(totals.estimateTotal, budget.totals.hybrid);

    // An estimate 500000 over the hybrid figure re-derives the strategy, and its ROI budget total
    // moves by the same amount.
    rig->setProducerValue(LedgerKind::Estimate, dep, static_cast<double>(hybrid + 500000));
    EXPECT_NE(rig->state().result->strategy, strategy);
    EXPECT_EQ(rig->producerTotals().estimateVsHybrid, 500000);
    EXPECT_EQ(rig->state().result->strategy->roi.budgetTotal, budget.totals.hybrid + 500000);

    // Seeding resets every estimate to its hybrid figure but leaves the actuals.
    rig->seedProducerEstimatesFromHybrid();
    EXPECT_EQ(rig->producerTotals().estimateVsHybrid, 0);
    EXPECT_EQ(rig->state().producerLedger->actuals.at(dep), 1234);  // actuals kept
    // Clearing the only actual leaves no actual-versus-estimate comparison.
    rig->setProducerValue(LedgerKind::Actual, dep, std::nullopt);
    EXPECT_FALSE(rig->producerTotals().actualVsEstimate.has_value());
}

TEST(ProjectEconomics, EditsKeepTheProducersOwnEstimatesAndTheAppliedLevers) {
    StoreRig rig;
    rig.runDemo(true);
    const core::Budget budget = *rig->state().result->budget;
    const Department dep = budget.departments.front().department;
    rig->setProducerValue(LedgerKind::Estimate, dep, 777777);
    const std::string lever = rig->state().costOptimization->catalog->alternatives.front().id;
    rig->applyCostAlternative(lever);

    // A scene edit recomputes without dropping the producer's estimate or the applied lever.
    rig->updateSceneEnvironment("scn_001", core::EnvironmentClass::Impossible);
    EXPECT_EQ(rig->state().producerLedger->estimates.at(dep), 777777);
    EXPECT_EQ(rig->state().costOptimization->appliedAlternativeIds, std::vector{lever});
    // A re-run from the text keeps them too (the store's own figures win over stored ones).
    rig->runAnalysis(true);
    EXPECT_EQ(rig->state().producerLedger->estimates.at(dep), 777777);
    EXPECT_EQ(rig->state().costOptimization->appliedAlternativeIds, std::vector{lever});
}

TEST(ProjectEconomics, LedgerAndLeverActionsNeedAResult) {
    StoreRig rig;
    // With no result, every ledger and lever action is a no-op: the revision stays the same and
    // the totals stay at zero.
    const auto revision = rig->revision();
    rig->setProducerValue(LedgerKind::Estimate, Department::AtlStory, 10);
    rig->seedProducerEstimatesFromHybrid();
    rig->applyCostAlternative("loc_incentive_region");
    rig->applyRecommendedApproach();
    EXPECT_EQ(rig->revision(), revision);
    EXPECT_EQ(rig->producerTotals(), core::ProducerTotals{});
    EXPECT_EQ(rig->costOptSavingsTotal(), 0);
}

// Returns the first line whose account begins with the given prefix. The trailing space in "4400 "
// keeps it from matching a longer account number that starts with the same digits.
const core::BudgetLineItem& wallLine(const core::Budget& budget, std::string_view account) {
    const auto it =
        std::find_if(budget.lineItems.begin(), budget.lineItems.end(),
                     [&](const auto& line) { return line.account.starts_with(account); });
    EXPECT_NE(it, budget.lineItems.end()) << account;
    return *it;
}

// The stage the producer selects prices the wall lines at its own rates, and its name is in their
// notes; clearing the selection returns them to the rate card's tier rates.
TEST(ProjectEconomics, TheSelectedStagePricesTheWallLines) {
    StoreRig rig;
    rig.runDemo(/*scaleDemo=*/true);
    // Sets the stage selection and returns the budget it produces, so each pick can be compared
    // with the others.
    const auto pick = [&rig](std::optional<std::string> id) {
        rig->setSelectedStageId(std::move(id));
        return rig->state().result->budget;
    };
    const auto cleared = pick(std::nullopt);
    const core::BudgetLineItem tierShoot = wallLine(*cleared, "4400 ");
    // With no stage, the shoot line is priced from the rate card's volume tier.
    EXPECT_TRUE(tierShoot.source.starts_with("RC:volume.")) << tierShoot.source;
    for (const char* id : {"stg_atl02", "stg_chi01"}) {
        SCOPED_TRACE(id);
        const core::StageOption& stage = *core::findStage(id);
        const auto budget = pick(std::string(id));
        const core::BudgetLineItem& shoot = wallLine(*budget, "4400 ");
        const core::BudgetLineItem& prep = wallLine(*budget, "4401 ");
        EXPECT_EQ(shoot.rate, stage.dayRate);
        EXPECT_EQ(prep.rate, stage.prepDayRate);
        // The total is the quantity times the stage's day rate, widened to 64 bits before
        // multiplying.
        EXPECT_EQ(shoot.total, static_cast<std::int64_t>(shoot.quantity) * stage.dayRate);
        ASSERT_TRUE(shoot.notes.has_value());
        EXPECT_NE(shoot.notes->find(stage.name), std::string::npos) << *shoot.notes;
        EXPECT_EQ(*rig->state().baseBudget, *budget);  // nothing applied
        // The wall-line total is the shoot and prep lines together, at the stage's two rates.
        EXPECT_EQ(core::volumeStageLinesTotal(*budget),
                  static_cast<std::int64_t>(shoot.quantity) * stage.dayRate +
                      static_cast<std::int64_t>(prep.quantity) * stage.prepDayRate);
    }
    const auto back = pick(std::nullopt);
    EXPECT_EQ(wallLine(*back, "4400 ").rate, tierShoot.rate);
    // Clearing the stage again restores the tier rate and the same totals as the first clear.
    EXPECT_EQ(back->totals, cleared->totals);
}

TEST(ProjectPreviz, FollowsTheSelectedSceneAndTheWorkbench) {
    StoreRig rig;
    rig.runDemo();
    ASSERT_NE(rig->state().previz, nullptr);
    // After a run the first scene is selected and its previz is built.
    EXPECT_EQ(rig->state().previz->sceneId, "scn_001");
    EXPECT_EQ(rig->state().previz->projectId, rig->state().project.id);

    rig->setSelectedSceneId("scn_002");
    const core::PrevizScene previz = *rig->state().previz;
    ASSERT_EQ(previz.sceneId, "scn_002");
    ASSERT_GE(previz.cameras.size(), 2u);
    const std::string second = previz.cameras[1].shotId;

    core::PrevizLightingLevels levels;
    levels.key = 2.0;
    rig->setPrevizLighting("scn_002", levels);
    EXPECT_EQ(rig->state().previz->lightingLevels, levels);
    // A lighting change marks the project dirty rather than saving at once, unlike a lever change.
    EXPECT_EQ(rig->state().saveState, "dirty");

    core::PrevizCameraTweak tweak;
    tweak.lensMm = 85;
    rig->tweakPrevizCamera("scn_002", second, tweak);
    EXPECT_EQ(rig->state().previz->cameras[1].lensMm, 85);
    // Tweaking the lens leaves the camera's position as it was.
    EXPECT_EQ(rig->state().previz->cameras[1].position, previz.cameras[1].position);

    // A view of the second camera; applying it makes that shot the active one.
    rig->saveStoryboardView("scn_002", {.label = "Hero", .notes = std::nullopt, .shotId = second});
    const auto& views = rig->state().previzWorkbench.at("scn_002").savedViews;
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].label, "Hero");
    // The saved view records the camera's lens at save time, which is 85 after the tweak.
    EXPECT_EQ(views[0].lensMm, 85);
    rig->applyStoryboardView("scn_002", views[0].id);
    EXPECT_EQ(rig->state().previz->activeShotId, second);
    rig->refreshPreviz();  // the active shot survives a rebuild of the same scene
    EXPECT_EQ(rig->state().previz->activeShotId, second);

    // No view of a scene the previz is not showing.
    rig->saveStoryboardView("scn_003", {});
    // The view is dropped, so no workbench entry is made for that scene.
    EXPECT_FALSE(rig->state().previzWorkbench.contains("scn_003"));

    rig->deleteStoryboardView("scn_002",
                              rig->state().previzWorkbench.at("scn_002").savedViews[0].id);
    EXPECT_TRUE(rig->state().previzWorkbench.at("scn_002").savedViews.empty());

    // The reference image and its label pass straight into the previz.
    rig->setSceneReferenceImage("scn_002", "data:image/png;base64,AAAA", "plate.png");
    EXPECT_EQ(rig->state().previz->referenceImageUrl, "data:image/png;base64,AAAA");
    EXPECT_EQ(rig->state().previz->referenceLabel, "plate.png");

    rig->setSelectedSceneId("scn_404");
    // An unknown scene id leaves no previz.
    EXPECT_EQ(rig->state().previz, nullptr);
}

}  // namespace
}  // namespace orvex::workspace
