// The budget over real pipeline runs: the demo screenplay (plain and stretched to feature length),
// the corpus screenplay and a generated screenplay that raises every production flag.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "budget_invariants.hpp"
#include "core/analysis/demo_rescale.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "core/economics/budget.hpp"

namespace orvex::core {
namespace {

using testing::expectBudgetInvariants;

const FixedClock kClock(1782907200000);

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PipelineRun {
    Project project;
    Breakdown breakdown;
    MethodologyPlan plan;
    Budget budget;
};

PipelineRun runPipeline(const std::string& text, bool demoScale = false) {
    PipelineRun run;
    run.project.id = "prj_budget";
    run.breakdown = analyse(text, ScriptFormat::Fountain, run.project.id, kClock);
    if (demoScale) run.breakdown = rescaleDemo(run.breakdown);
    run.plan = planMethodology(run.breakdown, run.project.preferences,
                               planningContextFor(run.project), kClock);
    run.budget = buildBudget(run.breakdown, run.plan, kRateCard, run.project, kClock);
    return run;
}

PipelineRun demo(bool scaled) {
    return runPipeline(readFile(std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain"),
                       scaled);
}

const DepartmentSummary& department(const Budget& b, Department d) {
    for (const DepartmentSummary& s : b.departments) {
        if (s.department == d) return s;
    }
    static const DepartmentSummary none{};
    ADD_FAILURE() << "no department " << toString(d);
    return none;
}

void expectDepartment(const Budget& b, Department d, std::int64_t traditional,
                      std::int64_t hybrid) {
    const DepartmentSummary& s = department(b, d);
    EXPECT_EQ(s.traditional, traditional) << s.label;
    EXPECT_EQ(s.hybrid, hybrid) << s.label;
}

const BudgetLineItem* findLine(const Budget& b, std::string_view account, BudgetScenario sc) {
    for (const BudgetLineItem& l : b.lineItems) {
        if (l.account == account && l.scenario == sc) return &l;
    }
    return nullptr;
}

// The demo as parsed: nine scenes of one eighth (the fifth two), planned PRACTICAL for scenes
// 1, 3, 4, 5 and 9, HYBRID for the deck (2) and the festival (8), VOLUME for the two underwater
// scenes (6, 7). Complexity factors from flags and coverage:
//   1 wheelhouse  WATER, one static master                     1 + .18 + .02        = 1.20
//   2 deck        STUNT+WATER, handheld master + wide, moderate 1 + .36 + .18        = 1.54
//   3 wheelhouse  no flags, one master                          1 + .02              = 1.02
//   4 chapel      WATER+FIRE, master + insert                   1 + .36 + .04        = 1.40
//   5 wheelhouse  no flags, master + 2 mediums (95 min setup)   1 + .06 + 5/240      = 1.0808
//   6, 7 wreck    WATER, master + wide with set extensions      1 + .18 + .04        = 1.22
//   8 festival    WATER+CROWD, two moderate shots, crowd 40     1 + .36 + .24        = 1.60
//   9 chapel      WATER, one master                             1 + .18 + .02        = 1.20
// Cast: MIRA lead, DANIEL supporting, FATHER OKAFOR featured extra (not priced).
// No wall heading names a large-scale world, so the 2.4M ceiling picks the mid-market stage.

TEST(BudgetDemo, PlainDemoPricedByHand) {
    const PipelineRun run = demo(false);
    const Budget& b = run.budget;
    // Traditional: 12.56 weighted eighths / 32 -> 1 day; 6 environments -> round(3.5) = 4 moves,
    // one a practical day at most -> 1 move.
    // Hybrid: practical 6.98 / 32 -> 1 day; wall 2.44/44 + 3.14/38 -> 1 day, 2 prep days;
    // practical environments wheelhouse and chapel -> 1 move.
    EXPECT_EQ(b.schedule, (BudgetSchedule{1, 1, 1, 2, 1, 1}));

    // Volume: 9,500 + 2 × 4,500 + 3 × 1,830 + 3 × 1,464 + 2 × 976 + 884.5 (-> 885) + 1,037
    // + four marketplace environments 22,000.
    const DepartmentSummary& vp = department(b, Department::VirtualProduction);
    EXPECT_EQ(vp.traditional, 0);
    EXPECT_EQ(vp.hybrid, 54256);
    // Art: crew 2,562 a day; traditional builds the two underwater scenes (2 eighths × 900).
    const DepartmentSummary& art = department(b, Department::ArtSet);
    EXPECT_EQ(art.traditional, 2562 + 1800);
    EXPECT_EQ(art.hybrid, 2 * 2562);
    // Locations: traditional 3,200 + 6 permits + 192 weather; hybrid 3,200 + 2 permits + 192.
    expectDepartment(b, Department::Locations, 7292, 4692);
    // Post VFX: the two wreck scenes are unshootable worlds, their 4 shots counted whole and
    // their 4 set-extension tags not again: traditional 4 × 4,200; hybrid round(4 × 0.25) = 1 seam
    // shot × 900 and no set-extension line.
    expectDepartment(b, Department::PostVfx, 16800, 900);
    // Transport: one company move of 11,000 in each scenario.
    EXPECT_EQ(findLine(b, "2900 · Company moves", BudgetScenario::Traditional)->total, 11000);
    // Insurance 4.5% of below the line: traditional 48,101 -> 2,164.5 -> 2,165.
    expectDepartment(b, Department::InsuranceLegal, 2165, 5290);

    // Traditional: 470,236 + 10% (47,023.6) = 517,260; hybrid: 526,914 + 10% (52,691.4) = 579,605.
    EXPECT_EQ(b.totals.traditional, 517260);
    EXPECT_EQ(b.totals.hybrid, 579605);
    EXPECT_EQ(b.totals.savings, -62345);
    EXPECT_DOUBLE_EQ(b.totals.savingsPct, -12.1);  // -62,345 / 517,260 = -12.05%
    EXPECT_EQ(
        b.assumptions[0],
        "Rate card RC-2026.07; volume band \"Secondary-market mid stage\" selected from budget ceiling + scene scale (override in Stages view).");
    const BudgetLineItem* stage =
        findLine(b, "4400 · LED volume — shoot days", BudgetScenario::Hybrid);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->description, "Secondary-market mid stage, 1 day(s)");
    EXPECT_EQ(stage->drivenBySceneIds,
              (std::vector<std::string>{"scn_002", "scn_006", "scn_007", "scn_008"}));
    expectBudgetInvariants(b);
}

TEST(BudgetDemo, ScaledDemoPricedByHand) {
    const PipelineRun run = demo(true);
    const Budget& b = run.budget;
    // Every scene × 44 eighths. Traditional 552.71 / 32 -> 18 days; night exteriors 88 / 32 -> 3.
    // Hybrid: practical 307.19 / 32 -> 10 days; wall 107.36/44 + 138.16/38 = 6.08 -> 7 days,
    // prep max(2, ceil(7/3) + 1) = 4; 17 shoot days.
    EXPECT_EQ(b.schedule, (BudgetSchedule{18, 10, 7, 4, 4, 1}));

    // Grip & electric: crew 3,416 a day; 3 night days × 4,739.7 = 14,219 (not 3 × 4,740);
    // G&E package 1,200 (traditional) or 950 (hybrid) a day.
    const DepartmentSummary& grip = department(b, Department::GripElectric);
    EXPECT_EQ(grip.traditional, 18 * 3416 + 14219 + 18 * 1200);
    EXPECT_EQ(grip.hybrid, 17 * 3416 + 14219 + 17 * 950);
    const BudgetLineItem* night =
        findLine(b, "2330 · Night-exterior premium", BudgetScenario::Traditional);
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->rate, 4740);
    EXPECT_EQ(night->total, 14219);
    EXPECT_EQ(night->description, "3 night ext day(s) @ +30% crew");

    // Volume: 7 × 9,500 + 4 × 4,500 + 11 × (1,830 + 1,464) + 14 × 976 + 7 × 884.5 (6,191.5 ->
    // 6,192) + 7 × 1,037 + 4 × 5,500.
    const DepartmentSummary& vp = department(b, Department::VirtualProduction);
    EXPECT_EQ(vp.hybrid, 169849);
    EXPECT_EQ(vp.deltaDrivers,
              (std::vector<std::string>{"4400 · LED volume — shoot days: +$66,500 in hybrid",
                                        "4421 · VAD — marketplace adaptations: +$22,000 in hybrid",
                                        "4410 · VP supervisor: +$20,130 in hybrid"}));
    // Art: crew 2,562 a day; traditional builds 88 underwater eighths × 900.
    const DepartmentSummary& art = department(b, Department::ArtSet);
    EXPECT_EQ(art.traditional, 125316);
    EXPECT_EQ(art.hybrid, 43554);
    EXPECT_EQ(art.deltaDrivers[0], "2430 · Set construction: \u2212$79,200 in hybrid");
    // Cast: 4 lead weeks × 7,930, 3 supporting weeks × 3,904, crowd 2 × 158 in both.
    expectDepartment(b, Department::AtlCast, 43748, 43748);
    // Stunts: the deck's 44 eighths -> 6 stunt days × 3,172 in both.
    EXPECT_EQ(department(b, Department::StuntsSfx).hybrid, 19032);

    // Post VFX as in the plain demo: traditional 4 × 4,200, hybrid one seam shot.
    expectDepartment(b, Department::PostVfx, 16800, 900);

    // Below the line 583,153 / 586,719; all before contingency 1,060,963 / 1,048,789.
    expectDepartment(b, Department::InsuranceLegal, 26242, 26402);
    expectDepartment(b, Department::Contingency, 106096, 104879);
    EXPECT_EQ(b.totals.traditional, 1167059);
    EXPECT_EQ(b.totals.hybrid, 1153668);
    EXPECT_EQ(b.totals.savings, 13391);
    EXPECT_DOUBLE_EQ(b.totals.savingsPct, 1.1);  // 13,391 / 1,167,059 = 1.147%
    expectBudgetInvariants(b);
}

// ---------------------------------------------------------------------------------------------
// Invariants on every input

// One scene per production flag (and both rule flags), with dialogue, a range of environment
// classes and enough variety to produce crowd, aerial, vehicle and insert coverage.
std::string everyFlagScreenplay() {
    struct SceneText {
        const char* heading;
        const char* action;
    };
    const std::vector<SceneText> scenes = {
        {"EXT. ROOFTOP - NIGHT", "Jonah leaps from the ledge and crashes onto the fire escape."},
        {"INT. GYM - DAY", "A brawl erupts. Tess throws a punch. A knife fight follows."},
        {"EXT. OCEAN - DAY", "Waves crash over the skiff. Jonah swims for the boat."},
        {"INT. WAREHOUSE - NIGHT", "Flames climb the walls. An explosion rocks the room."},
        {"EXT. PRAIRIE - DUSK", "A storm rolls in. Lightning and thunder. Rain hammers the tent."},
        {"EXT. STADIUM - NIGHT", "Hundreds of fans. The crowd roars. A procession of an army."},
        {"INT. CAR - NIGHT", "Tess drives through traffic, eyes on the dashboard inside the car."},
        {"EXT. RANCH - DAY", "A horse bolts. The dog barks. Cattle stampede."},
        {"INT. SCHOOL - DAY", "A child of 9 years old and her kids gather. A baby cries."},
        {"EXT. CANYON - DAY", "Aerial view: a helicopter soars over the canyon ruins."},
        {"INT. MORGUE - NIGHT", "Blood pools from the wound. A gash across the arm."},
        {"INT. STUDIO - DAY", "The squib is rigged to the breakaway wall. Smoke machine on."},
        {"INT. BEDROOM - NIGHT", "They kiss, undressing, intimate, in bed together."},
        {"EXT. CITY BLOCK - DAY", "The building collapses. Debris everywhere. Glass shatters."},
        {"INT. STARSHIP BRIDGE - DAY", "Through the portal, another planet. An alien realm."},
        {"INT. VICTORIAN PARLOUR - NIGHT", "Gas lamps flicker in the 1880s drawing room."},
        {"EXT. FOREST - NIGHT", "Tall woods. A meadow beyond the field. Jonah runs."},
        {"EXT. THE WRECK - UNDERWATER - DAY", "The seabed is littered with debris."},
        {"EXT. PALACE GATES - DAY", "The palace battlefield smokes with ruins."},
    };
    std::string text = "Title: Every Flag\n\n";
    for (const SceneText& s : scenes) {
        text += std::string(s.heading) + "\n\n" + s.action + "\n\n";
        text += "TESS\nWe keep moving. Nobody stops until the job is done, and I mean nobody.\n\n";
        text += "JONAH\n(quietly)\nThen we go now, before the light changes.\n\n";
        text += "TESS\nNow.\n\nJONAH\nFine.\n\n";
    }
    return text;
}

void expectInvariantsUnderEveryOverride(const PipelineRun& run) {
    expectBudgetInvariants(run.budget);
    // The same film with every scene forced to each methodology in turn.
    for (Methodology m : kMethodologyDisplayOrder) {
        MethodologyPlan plan = run.plan;
        for (ScenePlan& sp : plan.scenes) sp.userOverride = m;
        SCOPED_TRACE(std::string(toString(m)));
        expectBudgetInvariants(buildBudget(run.breakdown, plan, kRateCard, run.project, kClock));
    }
}

TEST(BudgetInvariants, DemoAndScaledDemo) {
    expectInvariantsUnderEveryOverride(demo(false));
    expectInvariantsUnderEveryOverride(demo(true));
}

TEST(BudgetInvariants, GeneratedScreenplayWithEveryFlag) {
    const PipelineRun run = runPipeline(everyFlagScreenplay());
    std::set<FlagCode> raised;
    std::set<EnvironmentClass> classes;
    for (const Scene& s : run.breakdown.scenes) {
        for (const SceneFlag& f : s.flags) raised.insert(f.flag);
        classes.insert(s.environmentClass);
    }
    ASSERT_EQ(raised.size(), 18u) << "the generated screenplay must raise every flag";
    EXPECT_EQ(classes.size(), 6u);
    expectInvariantsUnderEveryOverride(run);
    // The fixture reaches the coverage-driven lines.
    const Budget& b = run.budget;
    EXPECT_NE(findLine(b, "3120 · Drone package + pilot", BudgetScenario::Traditional), nullptr);
    EXPECT_NE(findLine(b, "1490 · Background / crowd (from shot tags)", BudgetScenario::Hybrid),
              nullptr);
    EXPECT_NE(findLine(b, "3000 · Stunt coordinator + team", BudgetScenario::Hybrid), nullptr);
}

TEST(BudgetInvariants, CorpusScreenplay) {
    const std::string path = std::string(ORVEX_SHARED_DIR) + "/corpus/big-fish.fountain";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "corpus screenplay not available";
    const PipelineRun run = runPipeline(readFile(path));
    ASSERT_GT(run.breakdown.scenes.size(), 50u);
    expectInvariantsUnderEveryOverride(run);
}

}  // namespace
}  // namespace orvex::core
