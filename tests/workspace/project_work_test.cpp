// The producer's settings, confirmed locations and kit edits: each recomputes what depends on it,
// keeps her other work as a re-run does, and is kept with the project.
#include <gtest/gtest.h>

#include "store_fixture.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {
namespace {

using testing::StoreRig;

// Finds the traditional-scenario line item for an exact account label, or nullptr when there is
// none.
const core::BudgetLineItem* line(const core::Budget& budget, std::string_view account) {
    for (const auto& item : budget.lineItems)
        if (item.account == account && item.scenario == core::BudgetScenario::Traditional)
            return &item;
    return nullptr;
}

TEST(ProjectWork, SettingsRecomputeKeepingTypedEstimatesAndOverrides) {
    StoreRig rig;
    rig.runDemo(true);
    rig->overrideMethodology("scn_001", core::Methodology::Volume);
    rig->setProducerValue(core::LedgerKind::Estimate, core::Department::Sound, 4321);
    // Festivals are compared as JSON so the check covers the whole serialised list.
    const Json festivalsBefore = Json(*rig.result().strategy)["festivals"];
    const auto totalBefore = rig.result().budget->totals.traditional;

    // Several settings are given in one object and applied together in a single recompute.
    rig->setProjectSettings({{"genre", "horror"},
                             {"budgetCeiling", 12000000},
                             {"contingencyPct", 15},
                             {"castTier", "name-lead"}});
    const ProjectState& s = rig->state();
    EXPECT_EQ(s.project.genre, "horror");
    EXPECT_EQ(s.project.budgetCeiling, 12000000);
    EXPECT_EQ(s.project.preferences.castTier, core::CastTier::NameLead);
    EXPECT_NE(rig.result().budget->totals.traditional, totalBefore);
    EXPECT_NE(Json(*rig.result().strategy)["festivals"], festivalsBefore);  // genre fit moved
    // Recomputing keeps the methodology override and the typed estimate, just as a re-run does.
    EXPECT_EQ(rig.result().plan->scenes[0].userOverride, core::Methodology::Volume);
    EXPECT_EQ(s.producerLedger->estimates.at(core::Department::Sound), 4321);
    EXPECT_EQ(s.saveState, "dirty");

    // Out of range or unknown: refused, nothing changes.
    const Json refused[] = {
        {{"virtualAppetite", 101}},   {{"budgetCeiling", "lots"}},
        {{"homeRegion", "atlantis"}}, {{"acceptableStageRegions", Json::array()}},
        {{"contingencyPct", 0.3}},    {{"shootDayHours", 12}}};
    for (const Json& settings : refused) {
        SCOPED_TRACE(settings.dump());
        const auto revision = rig->revision();
        EXPECT_THROW(rig->setProjectSettings(settings), std::invalid_argument);
        // An unchanged revision shows that a refused setting published no update at all.
        EXPECT_EQ(rig->revision(), revision);
    }
}

TEST(ProjectWork, MergedLocationsCutPermitsAndMovesAndSurviveReRunsAndRestarts) {
    StoreRig rig;
    rig.runDemo(true);
    const auto locations = rig.result().breakdown->locations;
    ASSERT_GE(locations.size(), 4u);
    // The traditional permit count before the merge, so the drop to one permit and the restore
    // after the split can both be measured.
    const auto permitsBefore = line(*rig.result().budget, "2810 · Permits")->quantity;
    const auto movesBefore = rig.result().budget->schedule.companyMovesTraditional;
    // Every practical group in one: the wheelhouse, the chapel and the festival.
    std::vector<std::string> ids;
    for (const auto& g : locations) ids.push_back(g.id);
    // Every location group is merged into one, which then needs a single permit and fewer company
    // moves.
    rig->mergeLocations(ids, "Harbour Town");
    ASSERT_EQ(rig.result().breakdown->locations.size(), 1u);
    EXPECT_EQ(rig.result().breakdown->locations[0].name, "Harbour Town");
    EXPECT_EQ(line(*rig.result().budget, "2810 · Permits")->quantity, 1);
    EXPECT_LT(1, permitsBefore);
    EXPECT_LT(rig.result().budget->schedule.companyMovesTraditional, movesBefore);

    // A re-run with the flag set parses the script again but keeps the merge.
    rig->runAnalysis(true);  // a re-run keeps the merge
    EXPECT_EQ(rig.result().breakdown->locations.size(), 1u);
    // The merged group takes the id "loc_1".
    rig->renameLocation("loc_1", "Harbour");
    EXPECT_EQ(rig.result().breakdown->locations[0].name, "Harbour");
    rig->flushSave();
    // A new store is built over the same storage without reset(), and it loads the saved rename.
    rig.store = rig.makeStore();
    EXPECT_EQ(rig.result().breakdown->locations[0].name, "Harbour");
    // Splitting the group brings back the original number of groups and the original permit count.
    rig->splitLocation("loc_1");
    EXPECT_EQ(rig.result().breakdown->locations.size(), locations.size());
    EXPECT_EQ(line(*rig.result().budget, "2810 · Permits")->quantity, permitsBefore);
    // An empty name for a merge is refused.
    EXPECT_THROW(rig->mergeLocations({"loc_1"}, ""), std::invalid_argument);
}

TEST(ProjectWork, KitEditsAreKeptPerKindUntilReset) {
    StoreRig rig;
    rig.runDemo();
    const core::KitSection edit{"logline", "Logline", "Mine.", core::SectionSource::User};
    // Edits are keyed by kit kind, and each kind holds its own list of sections.
    rig->setKitSection("press", edit);
    rig->setKitSection("investor", {"exec_summary", "Summary", "Ours.", core::SectionSource::User});
    rig->flushSave();
    rig.store = rig.makeStore();
    ASSERT_EQ(rig->state().kitEdits.at("press").size(), 1u);
    EXPECT_EQ(rig->state().kitEdits.at("press")[0].body, "Mine.");
    rig->resetKitSection("press", "logline");
    // Resetting the only edited section of a kind removes that kind's entry entirely.
    EXPECT_FALSE(rig->state().kitEdits.contains("press"));
    rig->resetKit("investor");
    // resetKit drops every edit of the kind, so no kinds remain.
    EXPECT_TRUE(rig->state().kitEdits.empty());
}

}  // namespace
}  // namespace orvex::workspace
