/*
 * Tests the budget engine's pricing rules, from per-shot friction and scene complexity up through
 * scenario schedules, volume tiers, the priced line list, department and total summaries, and
 * JSON. Breakdowns, plans, projects and the rate card come from the fixture helpers. A test either
 * calls a single stage (shotListFriction, sceneComplexityFactor, scenarioSchedule, pickVolumeTier,
 * departmentDeltaDrivers, budgetTotals) or calls price() and looks lines up by exact account text
 * and scenario with findLine. Each whole budget is also passed to expectBudgetInvariants, which
 * backs the promise further down of no failure, NaN or negative figure on odd input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "budget_fixtures.hpp"
#include "budget_invariants.hpp"
#include "core/economics/budget.hpp"

namespace orvex::core {
namespace {

using namespace testing;

// ---------------------------------------------------------------------------------------------
// Friction, complexity and schedule

TEST(BudgetShotListFriction, SumsPerShotFrictionAndLoads) {
    // Each row pairs a shot list with its expected friction; the name is streamed on failure so
    // the failing row can be identified. Expected values are written as sums so that each
    // contributing term stays visible.
    struct Case {
        const char* name;
        std::vector<Shot> shots;
        double expected;
    };
    // The crowd rows pin the crowd threshold: a crowd of 20 adds nothing to its shot, while 21
    // adds 0.04. The unknown move "teleport" gives only the moderate-complexity amount, 0.08.
    const std::vector<Case> cases = {
        {"empty list", {}, 0},
        {"one simple static shot", {shot("static")}, 0.02},
        {"unknown move adds nothing", {shot("teleport", ShotComplexity::Moderate)}, 0.08},
        {"handheld and zoom", {shot("handheld"), shot("zoom")}, 0.02 + 0.02 + 0.02 + 0.03},
        {"crowd of 21, not 20",
         {shot("static", ShotComplexity::Simple, 20), shot("static", ShotComplexity::Simple, 21)},
         0.02 + 0.02 + 0.04},
        {"crowd over 80 and full CG",
         {shot("gimbal", ShotComplexity::Complex, 81, VfxNeed::FullCg)},
         0.16 + 0.04 + 0.04 + 0.06 + 0.03},
        // 5 shots × 60 min = 300 min: setup load min(.35, 210/240); count load (5-4) × .03.
        {"setup and count load",
         {shot("static", ShotComplexity::Simple, 0, VfxNeed::None, 60),
          shot("static", ShotComplexity::Simple, 0, VfxNeed::None, 60),
          shot("static", ShotComplexity::Simple, 0, VfxNeed::None, 60),
          shot("static", ShotComplexity::Simple, 0, VfxNeed::None, 60),
          shot("static", ShotComplexity::Simple, 0, VfxNeed::None, 60)},
         0.10 + 0.35 + 0.03},
        // 138 minutes: (138 - 90) / 240 = 0.2.
        {"partial setup load",
         {shot("dolly", ShotComplexity::Simple, 0, VfxNeed::None, 138)},
         0.02 + 0.05 + 0.2},
        {"capped at 0.55",
         {shot("crane", ShotComplexity::Hero), shot("vehicle-rig", ShotComplexity::Hero)},
         0.55},
    };
    // A tolerance is used because the expected sums such as 0.02 + 0.02 + 0.04 are not exact in
    // binary floating point.
    for (const Case& c : cases) {
        EXPECT_NEAR(shotListFriction(c.shots), c.expected, 1e-12) << c.name;
    }
}

TEST(BudgetSceneComplexity, CountsEveryActionFlagEntryAndCapsAt19) {
    // Two STUNT entries count twice; NIGHT_EXTERIOR and WEATHER do not count.
    const Scene twoStunts =
        scene(1, 8, EnvironmentClass::OrdinaryExterior, "loc_1",
              {FlagCode::Stunt, FlagCode::Stunt, FlagCode::NightExterior, FlagCode::Weather});
    // A tolerance is used because 1.36 is reached by adding per-flag increments to the 1.0 base.
    EXPECT_NEAR(sceneComplexityFactor(twoStunts), 1.36, 1e-12);

    const Scene plain = scene(1, 8, EnvironmentClass::OrdinaryInterior, "loc_1");
    // A plain interior with no flags or shots is the baseline factor of exactly 1.0.
    EXPECT_DOUBLE_EQ(sceneComplexityFactor(plain), 1.0);

    const Scene everything =
        scene(1, 8, EnvironmentClass::Impossible, "loc_1",
              {FlagCode::Stunt, FlagCode::Fight, FlagCode::Crowd, FlagCode::Fire, FlagCode::Water,
               FlagCode::Destruction, FlagCode::PracticalFx},
              {shot("crane", ShotComplexity::Hero, 100, VfxNeed::FullCg, 90),
               shot("drone", ShotComplexity::Hero, 100, VfxNeed::FullCg, 90)});
    // Every action flag, an impossible environment and two hero full-CG crowd shots together would
    // go past the cap, so the result is pinned at the 1.9 ceiling.
    EXPECT_DOUBLE_EQ(sceneComplexityFactor(everything), 1.9);
}

// Builds a breakdown with one vehicle-class scene at loc_1. The flags are moved in so that each
// test chooses only length and flags.
Breakdown oneSceneBreakdown(int eighths, std::vector<FlagCode> flags = {}) {
    Breakdown b;
    b.scenes.push_back(scene(1, eighths, EnvironmentClass::Vehicle, "loc_1", std::move(flags)));
    return b;
}

// The table shows prep starting at two days and rising by one for every three further volume days:
// 1 to 3 give 2, 4 to 6 give 3 and 7 to 9 give 4.
TEST(BudgetSchedule, VolumePrepDaysByVolumeDays) {
    // 44 × n eighths on the wall at 5.5 pages a day is exactly n volume days.
    const std::map<int, int> prepByVolumeDays = {{1, 2}, {2, 2}, {3, 2}, {4, 3}, {5, 3},
                                                 {6, 3}, {7, 4}, {8, 4}, {9, 4}};
    for (const auto& [volumeDays, prep] : prepByVolumeDays) {
        const Breakdown b = oneSceneBreakdown(44 * volumeDays);
        // The hybrid scenario is used because only there does a volume-planned scene count as wall
        // time; the traditional scenario shoots the same scene practically, as the night-exterior
        // test shows.
        const ScenarioSchedule s =
            scenarioSchedule(b, planAll(b, Methodology::Volume), kRateCard, BudgetScenario::Hybrid);
        EXPECT_EQ(s.volumeDays, volumeDays);
        EXPECT_EQ(s.volumePrepDays, prep) << volumeDays << " volume days";
        EXPECT_EQ(s.practicalDays, 0);
        EXPECT_EQ(s.totalShootDays, volumeDays);  // prep days are not shoot days
    }
}

TEST(BudgetSchedule, CompanyMovesByPracticalEnvironments) {
    // The moves match round((environments − 1) × 0.7): 2 gives round(0.7) = 1, 3 gives round(1.4)
    // = 1 and 4 gives round(2.1) = 2. Each row has enough pages that the one-move-a-practical-day
    // limit does not bind.
    const std::map<int, int> movesByEnvironments = {{1, 0}, {2, 1}, {3, 1}, {4, 2}};
    for (const auto& [environments, moves] : movesByEnvironments) {
        Breakdown b;
        for (int i = 1; i <= environments; ++i) {
            b.scenes.push_back(
                scene(i, 8, EnvironmentClass::OrdinaryInterior, "loc_" + std::to_string(i)));
        }
        // A second scene in the first environment adds no move.
        b.scenes.push_back(scene(environments + 1, 8, EnvironmentClass::OrdinaryInterior, "loc_1"));
        // An empty plan leaves every scene practical, and the traditional scenario shoots them all
        // on location.
        const ScenarioSchedule s =
            scenarioSchedule(b, MethodologyPlan{}, kRateCard, BudgetScenario::Traditional);
        EXPECT_EQ(s.companyMoves, moves) << environments << " environments";
    }
    const ScenarioSchedule none =
        scenarioSchedule(Breakdown{}, MethodologyPlan{}, kRateCard, BudgetScenario::Traditional);
    // With no scenes at all, every schedule field stays at its default of zero.
    EXPECT_EQ(none, ScenarioSchedule{});
}

TEST(BudgetSchedule, NightExteriorDaysCountHybridScenesButNotVolumeScenes) {
    const Breakdown b = oneSceneBreakdown(40, {FlagCode::NightExterior});
    const auto nightDays = [&](Methodology m, BudgetScenario scenario) {
        return scenarioSchedule(b, planAll(b, m), kRateCard, scenario).nightExtDays;
    };
    // Unweighted 40 eighths / 8 / 4 = 1.25 -> 2 night days.
    EXPECT_EQ(nightDays(Methodology::Hybrid, BudgetScenario::Hybrid), 2);
    // An AI-assist scene is still shot on location in the hybrid scenario, so its night exterior
    // counts just as a hybrid scene's does.
    EXPECT_EQ(nightDays(Methodology::AiAssist, BudgetScenario::Hybrid), 2);
    // A volume scene in the hybrid scenario is shot on the wall, so its night-exterior flag adds
    // no night day.
    EXPECT_EQ(nightDays(Methodology::Volume, BudgetScenario::Hybrid), 0);
    // The traditional scenario shoots the same volume-planned scene practically, so the two night
    // days come back.
    EXPECT_EQ(nightDays(Methodology::Volume, BudgetScenario::Traditional), 2);
}

TEST(BudgetSchedule, HybridScenesShareOneCeilingWithVolumeScenes) {
    Breakdown b;
    // Volume scenes run at 44 eighths a wall day and hybrid scenes at 38, so each of these scenes
    // fills exactly half a day.
    b.scenes.push_back(scene(1, 22, EnvironmentClass::Vehicle, "loc_1"));  // 22/44 = 0.5
    b.scenes.push_back(scene(2, 19, EnvironmentClass::Vehicle, "loc_2"));  // 19/38 = 0.5
    MethodologyPlan plan;
    plan.scenes = {scenePlan(b.scenes[0], Methodology::Volume),
                   scenePlan(b.scenes[1], Methodology::Hybrid)};
    // The halves are summed before rounding up, giving one volume day; rounding each scene up on
    // its own would give two.
    const ScenarioSchedule s = scenarioSchedule(b, plan, kRateCard, BudgetScenario::Hybrid);
    EXPECT_EQ(s.volumeDays, 1);
    EXPECT_EQ(s.companyMoves, 0);  // no practical environment at all
}

TEST(BudgetSchedule, NonPositivePagesPerDayCountAsOne) {
    RateCard card = kRateCard;
    // Every pages-per-day entry is zero or negative, and each is treated as one page a day rather
    // than causing a division failure or a negative count.
    card.pagesPerDay = {0, -3, 0};
    Breakdown b = oneSceneBreakdown(16);
    b.scenes.push_back(scene(2, 8, EnvironmentClass::OrdinaryInterior, "loc_2"));
    MethodologyPlan plan;
    plan.scenes = {scenePlan(b.scenes[0], Methodology::Volume)};  // scn_002 has no plan entry
    const ScenarioSchedule s = scenarioSchedule(b, plan, card, BudgetScenario::Hybrid);
    EXPECT_EQ(s.volumeDays, 2);     // 16 / 8 / 1
    EXPECT_EQ(s.practicalDays, 1);  // the unplanned scene is practical
}

// ---------------------------------------------------------------------------------------------
// Volume tier

TEST(BudgetVolumeTier, ByCeilingAndScale) {
    // A single one-page scene is put entirely on the wall, so that only the heading and the
    // ceiling change between the cases below.
    Breakdown b = oneSceneBreakdown(8);
    MethodologyPlan smallScale = planAll(b, Methodology::Volume);
    // This heading contains no large-scale keyword, so this plan tests the ceiling alone.
    smallScale.scenes[0].heading = "INT. KITCHEN - DAY";
    MethodologyPlan largeScale = smallScale;
    largeScale.scenes[0].heading = "EXT. battlefield - DAWN";  // case-insensitive, anywhere

    // Each row gives the tier expected for the small-scale plan and for the large-scale plan at
    // one budget ceiling.
    struct Case {
        std::int64_t ceiling;
        VolumeTier small;
        VolumeTier large;
    };
    // The boundaries are 600,000, 3,000,000 and 10,000,000. Large scale changes the result only in
    // the mid-market band, where it lifts the tier to Major; it never changes Micro or Flagship.
    const std::vector<Case> cases = {
        {599999, VolumeTier::Micro, VolumeTier::Micro},
        {600000, VolumeTier::MidMarket, VolumeTier::Major},
        {2999999, VolumeTier::MidMarket, VolumeTier::Major},
        {3000000, VolumeTier::Major, VolumeTier::Major},
        {9999999, VolumeTier::Major, VolumeTier::Major},
        {10000000, VolumeTier::Flagship, VolumeTier::Flagship},
    };
    for (const Case& c : cases) {
        // Only the ceiling is changed from the fixture project, so the rest of the project stays
        // the same for every row.
        Project p = project();
        p.budgetCeiling = c.ceiling;
        EXPECT_EQ(pickVolumeTier(p, smallScale), c.small) << c.ceiling;
        EXPECT_EQ(pickVolumeTier(p, largeScale), c.large) << c.ceiling;
    }
}

TEST(BudgetVolumeTier, OnlyWallScenesMakeTheFilmLargeScale) {
    Breakdown b = oneSceneBreakdown(8);
    MethodologyPlan plan = planAll(b, Methodology::Practical);
    plan.scenes[0].heading = "EXT. OCEAN - DAY";
    // A large-scale heading on a practical scene is ignored, so the default project stays
    // mid-market.
    EXPECT_EQ(pickVolumeTier(project(), plan), VolumeTier::MidMarket);
    // The user override takes precedence over the planned methodology and puts the scene on the
    // wall, so its heading now counts.
    plan.scenes[0].userOverride = Methodology::Hybrid;
    EXPECT_EQ(pickVolumeTier(project(), plan), VolumeTier::Major);
    plan.scenes[0].heading = "EXT. VELOCITY TESTS";  // CITY inside a word still matches
    EXPECT_EQ(pickVolumeTier(project(), plan), VolumeTier::Major);
}

// ---------------------------------------------------------------------------------------------
// Edge cases of the line list

TEST(BudgetLines, NoLeadStillPricesOneLeadAndNoSupportingLine) {
    Breakdown b = oneSceneBreakdown(8);
    // The only character is a featured extra, so the breakdown has no lead.
    b.characters = {character("EXTRA", CastBand::FeaturedExtra)};
    const Budget budget = price(b, MethodologyPlan{});
    const BudgetLineItem* leads = findLine(budget, "1400 · Leads", BudgetScenario::Traditional);
    ASSERT_NE(leads, nullptr);
    // A single one-page scene is one shoot day, which rounds up to one cast week, and the lead
    // count falls back to one.
    EXPECT_EQ(leads->description, "1 lead(s) × 1 wk");
    // 7,930 is one lead priced for one week.
    EXPECT_EQ(leads->total, 7930);
    // Without a supporting character no supporting line is emitted, unlike the lead line, which
    // always has a floor of one.
    EXPECT_EQ(findLine(budget, "1410 · Supporting", BudgetScenario::Traditional), nullptr);
    EXPECT_EQ(findLine(budget, "1420 · Day players", BudgetScenario::Hybrid), nullptr);
    expectBudgetInvariants(budget);
}

TEST(BudgetLines, CastWeeksFollowTheScenarioShootDays) {
    // 240 practical eighths / 8 / 4 = 7.5 -> 8 days -> 2 weeks; supporting ceil(1.4) = 2 weeks.
    Breakdown b = oneSceneBreakdown(240);
    // One lead and one supporting character, so each cast line prices a single person.
    b.characters = {character("A", CastBand::Lead), character("B", CastBand::Supporting)};
    const Budget budget = price(b, MethodologyPlan{});
    EXPECT_EQ(findLine(budget, "1400 · Leads", BudgetScenario::Hybrid)->description,
              "1 lead(s) × 2 wk");
    const BudgetLineItem* support = findLine(budget, "1410 · Supporting", BudgetScenario::Hybrid);
    EXPECT_EQ(support->description, "1 supporting × 2 wk");
    // 3,904 a supporting week times the two weeks in the comment above.
    EXPECT_EQ(support->total, 2 * 3904);
}

TEST(BudgetLines, AllPracticalPlanHasNoVolumeLinesAndAFullRateHybridPackage) {
    const Breakdown b = fourSceneFilm();
    const Budget budget = price(b, planAll(b, Methodology::Practical));
    // With no volume scene in the plan there are no hybrid wall days and no prep days.
    EXPECT_EQ(budget.schedule.hybridVolumeDays, 0);
    EXPECT_EQ(budget.schedule.volumePrepDays, 0);
    for (const BudgetLineItem& line : budget.lineItems) {
        // The check covers every scenario, not only hybrid: an all-practical plan produces no
        // virtual-production line at all.
        EXPECT_NE(line.department, Department::VirtualProduction) << line.account;
    }
    // With no virtual-production line, that department has no summary entry either.
    EXPECT_EQ(findDepartment(budget, Department::VirtualProduction), nullptr);
    const BudgetLineItem* ge = findLine(budget, "2340 · G&E package", BudgetScenario::Hybrid);
    ASSERT_NE(ge, nullptr);
    // With no volume days, the hybrid G&E package is priced at the full 950 rate and described as
    // the full package.
    EXPECT_EQ(ge->rate, 950);
    EXPECT_EQ(ge->description, "Full lighting + grip package");
    // No AI scene: no AI lines.
    EXPECT_EQ(findLine(budget, "5231 · AI set-extension plates", BudgetScenario::Hybrid), nullptr);
    expectBudgetInvariants(budget);
}

TEST(BudgetLines, WeatherLineStaysAtZeroAndNightPremiumGoesWithoutPracticalDays) {
    // 44 eighths on the wall is exactly one volume day in the hybrid scenario.
    const Breakdown b = oneSceneBreakdown(44, {FlagCode::NightExterior});
    const Budget budget = price(b, planAll(b, Methodology::Volume));
    const BudgetLineItem* weather =
        findLine(budget, "2820 · Weather cover value-at-risk", BudgetScenario::Hybrid);
    ASSERT_NE(weather, nullptr);
    // The weather line is still emitted, with quantity 1, but its total stays at zero.
    EXPECT_EQ(weather->total, 0);
    EXPECT_DOUBLE_EQ(weather->quantity, 1);
    // The night premium goes with practical night days: none in the hybrid scenario, where the
    // scene is on the wall, but present in the traditional scenario.
    EXPECT_EQ(findLine(budget, "2330 · Night-exterior premium", BudgetScenario::Hybrid), nullptr);
    EXPECT_NE(findLine(budget, "2330 · Night-exterior premium", BudgetScenario::Traditional),
              nullptr);
    // No practical environment in the hybrid: no permits, no location days, no moves.
    EXPECT_EQ(findLine(budget, "2810 · Permits", BudgetScenario::Hybrid), nullptr);
    EXPECT_EQ(findLine(budget, "2800 · Location fees", BudgetScenario::Hybrid), nullptr);
    expectBudgetInvariants(budget);
}

TEST(BudgetLines, ShortPackageDaysGiveTheRemainderToTheDrone) {
    // 7 dolly, 6 steadicam, 5 crane shots need 3, 3 and 3 package days and no drone.
    // Friction caps at .55, so 64 eighths × 1.55 / 32 = 3.1 -> 4 shoot days.
    std::vector<Shot> shots;
    // Setup minutes of zero keep setup load out, so only per-shot friction and the count load over
    // 18 shots push friction to its 0.55 cap.
    for (int i = 0; i < 7; ++i) shots.push_back(shot("dolly", ShotComplexity::Simple, 0, {}, 0));
    for (int i = 0; i < 6; ++i)
        shots.push_back(shot("steadicam", ShotComplexity::Simple, 0, {}, 0));
    for (int i = 0; i < 5; ++i) shots.push_back(shot("crane", ShotComplexity::Simple, 0, {}, 0));
    Breakdown b;
    b.scenes.push_back(
        scene(1, 64, EnvironmentClass::OrdinaryInterior, "loc_1", {}, std::move(shots)));
    const Budget budget = price(b, MethodologyPlan{});
    // Asserted rather than expected, because the package-day checks below only make sense with
    // exactly four shoot days.
    ASSERT_EQ(budget.schedule.traditionalShootDays, 4);
    for (BudgetScenario sc : {BudgetScenario::Traditional, BudgetScenario::Hybrid}) {
        for (const char* account :
             {"3210 · Dolly + track package", "3110 · Steadicam operator day(s)",
              "3220 · Crane / jib package", "3120 · Drone package + pilot"}) {
            const BudgetLineItem* line = findLine(budget, account, sc);
            ASSERT_NE(line, nullptr) << account;
            // With four days for three packages that each need three, each package gets one day
            // and the day left over goes to the drone, so every line shows one.
            EXPECT_DOUBLE_EQ(line->quantity, 1) << account;
        }
    }
    EXPECT_EQ(findLine(budget, "3110 · Steadicam operator day(s)", BudgetScenario::Hybrid)->rate,
              1235);
    EXPECT_EQ(findLine(budget, "3220 · Crane / jib package", BudgetScenario::Hybrid)->rate, 1537);
    EXPECT_EQ(findLine(budget, "3120 · Drone package + pilot", BudgetScenario::Hybrid)->description,
              "1 day(s) aerial coverage");
    // 1,464 is one drone day at the hybrid rate.
    EXPECT_EQ(findLine(budget, "3120 · Drone package + pilot", BudgetScenario::Hybrid)->total,
              1464);
}

TEST(BudgetLines, SceneWithoutPlanEntryIsPracticalInBoth) {
    const Breakdown b = fourSceneFilm();
    // An empty plan has no entry for any scene, so every scene is practical in both scenarios.
    const Budget budget = price(b, MethodologyPlan{});
    // Same shoot in both: only the G&E package rate and the post VFX approach differ.
    for (Department d : {Department::AtlCast, Department::ProdStaff, Department::Camera,
                         Department::ArtSet, Department::Locations, Department::Transport}) {
        const DepartmentSummary* s = findDepartment(budget, d);
        ASSERT_NE(s, nullptr);
        // The shoot-driven departments must total the same in both scenarios, because the schedule
        // is identical.
        EXPECT_EQ(s->traditional, s->hybrid) << s->label;
    }
    EXPECT_EQ(budget.schedule.hybridVolumeDays, 0);
    EXPECT_EQ(budget.schedule.hybridPracticalDays, budget.schedule.traditionalShootDays);
    expectBudgetInvariants(budget);
}

// ---------------------------------------------------------------------------------------------
// Summaries

BudgetLineItem line(std::string account, BudgetScenario sc, std::int64_t total,
                    Department d = Department::Camera) {
    // Builds a bare line item that sets only the fields the delta-driver ranking reads: account,
    // scenario, total and department.
    BudgetLineItem l;
    l.account = std::move(account);
    l.scenario = sc;
    l.total = total;
    l.department = d;
    return l;
}

TEST(BudgetDeltaDrivers, LargestNetFirstTiesByFirstOccurrenceZerosDropped) {
    using S = BudgetScenario;
    // F is a Both-scenario line and does not enter any net; G is in Sound and is filtered out by
    // the department argument. Each net is hybrid minus traditional for one account.
    const std::vector<BudgetLineItem> lines = {
        line("A", S::Traditional, 1000), line("B", S::Traditional, 500),
        line("C", S::Hybrid, 500),       line("D", S::Traditional, 700),
        line("D", S::Hybrid, 700),       line("E", S::Hybrid, 1234567),
        line("F", S::Both, 9999999),     line("G", S::Hybrid, 5, Department::Sound),
        line("A", S::Hybrid, 250),
    };
    // Nets: A -750, B -500, C +500, D 0, E +1,234,567; B and C tie and keep their order.
    EXPECT_EQ(departmentDeltaDrivers(lines, Department::Camera),
              (std::vector<std::string>{"E: +$1,234,567 in hybrid", "A: \u2212$750 in hybrid",
                                        "B: \u2212$500 in hybrid"}));
    // Only an account with a zero net among the top three: it is dropped.
    const std::vector<BudgetLineItem> even = {line("D", S::Traditional, 700),
                                              line("D", S::Hybrid, 700)};
    // D nets to zero, so it is dropped and the list is empty.
    EXPECT_TRUE(departmentDeltaDrivers(even, Department::Camera).empty());
}

TEST(BudgetTotals, SavingsPercentOneDecimalAndZeroWithoutTraditional) {
    std::vector<DepartmentSummary> depts(2);
    // The fields are department, label, traditional, hybrid, delta and drivers, in that order.
    depts[0] = {Department::Camera, "Camera", 300000, 200000, -100000, {}};
    depts[1] = {Department::Sound, "Production Sound", 0, 1000, 1000, {}};
    const BudgetTotals t = budgetTotals(depts);
    EXPECT_EQ(t.traditional, 300000);
    EXPECT_EQ(t.hybrid, 201000);
    // Savings are traditional minus hybrid: 300,000 − 201,000 = 99,000, and 99,000 / 300,000 is
    // 33.0 percent.
    EXPECT_EQ(t.savings, 99000);
    EXPECT_DOUBLE_EQ(t.savingsPct, 33.0);

    depts[0] = {Department::Camera, "Camera", 0, 5, 5, {}};
    const BudgetTotals zero = budgetTotals(depts);
    EXPECT_EQ(zero.savings, -1005);
    // With a traditional total of zero there is nothing to divide by, so the percentage is 0 while
    // the savings stay negative at −1,005.
    EXPECT_DOUBLE_EQ(zero.savingsPct, 0);
}

// ---------------------------------------------------------------------------------------------
// Odd input: no failure, no NaN, no negative figure.

TEST(BudgetOddInput, EmptyBreakdownAndMalformedValues) {
    const Budget empty = price(Breakdown{}, MethodologyPlan{});
    expectBudgetInvariants(empty);
    // With no scenes the whole schedule keeps its default values.
    EXPECT_EQ(empty.schedule, BudgetSchedule{});
    // With no shoot day there is no crew line, but the allowances, post and overheads remain.
    EXPECT_EQ(findLine(empty, "2100 · Line producer", BudgetScenario::Traditional), nullptr);
    EXPECT_NE(findLine(empty, "5000 · Editor + suite", BudgetScenario::Hybrid), nullptr);

    Breakdown odd = fourSceneFilm();
    // Negative page eighths, setup minutes, crowd size, runtime and ceiling, plus a NaN
    // contingency, must all price without failure.
    odd.scenes[0].pageEighths = -40;
    odd.scenes[1].suggestedShots[0].setupMinutes = -500;
    odd.scenes[1].suggestedShots[0].crowdSize = -3;
    Project p = project();
    p.targetRuntimeMin = -5;
    p.budgetCeiling = -1000000;
    p.preferences.contingencyPct = std::numeric_limits<double>::quiet_NaN();
    // The three-argument form prices against the modified project instead of the fixture default.
    const Budget budget = price(odd, fourScenePlan(odd), p);
    expectBudgetInvariants(budget);
    // Lines whose inputs are negative or NaN are left out rather than priced at a negative or NaN
    // amount.
    EXPECT_EQ(findLine(budget, "5100 · Sound edit + mix", BudgetScenario::Traditional), nullptr);
    EXPECT_EQ(findLine(budget, "1100 · Story & rights", BudgetScenario::Both), nullptr);
    EXPECT_EQ(findLine(budget, "7000 · Contingency", BudgetScenario::Traditional), nullptr);
}

// ---------------------------------------------------------------------------------------------
// JSON

TEST(BudgetJson, FieldOrderOptionalNotesAndRoundTrip) {
    const Breakdown b = fourSceneFilm();
    const Budget budget = price(b, fourScenePlan(b));
    // Converting to Json serializes the whole budget, and the top-level keys must appear in the
    // order checked below.
    const Json j = budget;
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"engineVersion", "projectId", "rateCardVersion",
                                              "generatedAt", "lineItems", "departments", "totals",
                                              "schedule", "assumptions"}));
    // The first line is the story allowance in the both scenario, with quantity 1 so that rate and
    // total match. Its scene list is serialized as an empty array rather than being omitted.
    const Json& first = j["lineItems"][0];
    EXPECT_EQ(first.dump(),
              R"j({"id":"bli_1","department":"ATL_STORY","account":"1100 · Story & rights",)j"
              R"j("description":"Option/purchase + WGA-adjacent script costs (allowance)",)j"
              R"j("quantity":1,"unit":"allow","rate":36000,"total":36000,"scenario":"both",)j"
              R"j("source":"allow:1.5% of ceiling","drivenBySceneIds":[]})j");
    // The savings percentage is rounded to one decimal place: −12,602 / 693,990 is about −1.816
    // percent, which is stored as −1.8.
    EXPECT_EQ(j["totals"].dump(),
              R"j({"traditional":693990,"hybrid":706592,"savings":-12602,"savingsPct":-1.8})j");
    EXPECT_EQ(j["departments"][0]["label"], "Story & Rights");
    EXPECT_EQ(j["schedule"]["hybridVolumeDays"], 2);

    // The round trip parses the JSON back into a Budget and requires equality with the original,
    // so every serialized field must be read back.
    EXPECT_EQ(j.get<Budget>(), budget);
}

// ---------------------------------------------------------------------------------------------
// VFX tags and company moves

TEST(BudgetPostVfx, TagsCountOnlyOutsideWorldsAlreadyBoughtInPost) {
    // scn_001 is impossible: both its shots are counted whole (r = 2), its tags are not counted
    // again. scn_002 is an ordinary exterior: one full-CG and two set-extension tags count.
    Breakdown b;
    b.scenes.push_back(scene(1, 8, EnvironmentClass::Impossible, "loc_1", {},
                             {shot("static", ShotComplexity::Simple, 0, VfxNeed::FullCg),
                              shot("static", ShotComplexity::Simple, 0, VfxNeed::SetExtension)}));
    b.scenes.push_back(scene(2, 8, EnvironmentClass::OrdinaryExterior, "loc_2", {},
                             {shot("static", ShotComplexity::Simple, 0, VfxNeed::FullCg),
                              shot("static", ShotComplexity::Simple, 0, VfxNeed::SetExtension),
                              shot("static", ShotComplexity::Simple, 0, VfxNeed::SetExtension)}));
    // All scenes are practical, so the impossible world is bought in post rather than put on the
    // wall.
    const Budget budget = price(b, planAll(b, Methodology::Practical));
    using S = BudgetScenario;
    // Each row gives an account, its scenario and the quantity, rate and total expected for it.
    const struct {
        const char* account;
        S scenario;
        double quantity;
        std::int64_t rate;
        std::int64_t total;
    } expected[] = {
        // r + full-CG + round(set-extension × 0.5) = 2 + 1 + 1
        {"5200 · Environment VFX (comp/CG)", S::Traditional, 4, 4200, 16800},
        // round(r × 0.25) + cleanup + round(set-extension × 0.6) = 1 + 0 + 1
        {"5201 · Cleanup & seam VFX", S::Hybrid, 2, 900, 1800},
        {"5202 · User-tagged full CG shots", S::Hybrid, 1, 4200, 4200},
        // 900 × 1.8 = 1,620 a shot
        {"5203 · Set extensions (coverage tags)", S::Hybrid, 2, 1620, 3240},
    };
    // Totals are checked along with quantity and rate, so the rounding of quantity into the total
    // is covered too.
    for (const auto& e : expected) {
        const BudgetLineItem* line = findLine(budget, e.account, e.scenario);
        ASSERT_NE(line, nullptr) << e.account;
        EXPECT_DOUBLE_EQ(line->quantity, e.quantity) << e.account;
        EXPECT_EQ(line->rate, e.rate) << e.account;
        EXPECT_EQ(line->total, e.total) << e.account;
    }
    // The traditional environment line folds the whole-world shots and the tagged full-CG shots
    // into one description.
    EXPECT_EQ(
        findLine(budget, "5200 · Environment VFX (comp/CG)", S::Traditional)->description,
        "4 shot(s) — green screen comps & CG env for unshootable worlds + tagged full-CG coverage");
    EXPECT_EQ(findLine(budget, "5202 · User-tagged full CG shots", S::Hybrid)->description,
              "1 hero VFX shot(s) from breakdown coverage");
    EXPECT_EQ(findLine(budget, "5203 · Set extensions (coverage tags)", S::Hybrid)->description,
              "2 set-extension shot(s)");
    expectBudgetInvariants(budget);

    // The unshootable world alone: no tag lines at all.
    b.scenes.pop_back();
    // Without the exterior scene only the two whole-world shots remain: r = 2 and no tags.
    const Budget worldOnly = price(b, planAll(b, Methodology::Practical));
    EXPECT_DOUBLE_EQ(
        findLine(worldOnly, "5200 · Environment VFX (comp/CG)", S::Traditional)->quantity, 2);
    // The impossible world's own tags are not counted again, so neither tag line appears.
    EXPECT_EQ(findLine(worldOnly, "5202 · User-tagged full CG shots", S::Hybrid), nullptr);
    EXPECT_EQ(findLine(worldOnly, "5203 · Set extensions (coverage tags)", S::Hybrid), nullptr);
}

TEST(BudgetSchedule, CompanyMovesStopAtOneAPracticalDay) {
    // Seven environments of one eighth each: round(6 × 0.7) = 4 moves, but 7/8 of a page is one
    // practical day, so one move. At 48 eighths each, 42 pages are 11 days and all 4 moves stay.
    const std::map<int, std::pair<int, int>> daysAndMovesByEighths = {{1, {1, 1}}, {48, {11, 4}}};
    for (const auto& [eighths, daysAndMoves] : daysAndMovesByEighths) {
        Breakdown b;
        for (int i = 1; i <= 7; ++i) {
            b.scenes.push_back(
                scene(i, eighths, EnvironmentClass::OrdinaryInterior, "loc_" + std::to_string(i)));
        }
        // With every scene practical, both scenarios shoot the same schedule and must agree.
        for (BudgetScenario scenario : {BudgetScenario::Traditional, BudgetScenario::Hybrid}) {
            const ScenarioSchedule s =
                scenarioSchedule(b, planAll(b, Methodology::Practical), kRateCard, scenario);
            EXPECT_EQ(s.practicalDays, daysAndMoves.first) << eighths;
            EXPECT_EQ(s.companyMoves, daysAndMoves.second) << eighths;
        }
    }

    // Priced: one move of $11,000 in each scenario.
    Breakdown b;
    for (int i = 1; i <= 7; ++i)
        b.scenes.push_back(
            scene(i, 1, EnvironmentClass::OrdinaryInterior, "loc_" + std::to_string(i)));
    // This is the one-eighth case priced in full: seven environments but a single practical day.
    const Budget budget = price(b, planAll(b, Methodology::Practical));
    for (BudgetScenario scenario : {BudgetScenario::Traditional, BudgetScenario::Hybrid}) {
        const BudgetLineItem* moves = findLine(budget, "2900 · Company moves", scenario);
        ASSERT_NE(moves, nullptr);
        // One move at 11,000, fully loaded, in each scenario.
        EXPECT_EQ(moves->description, "1 move(s), fully loaded");
        EXPECT_EQ(moves->total, 11000);
    }
    EXPECT_EQ(budget.schedule.companyMovesTraditional, 1);
    EXPECT_EQ(budget.schedule.companyMovesHybrid, 1);
    expectBudgetInvariants(budget);

    // No practical day, no move: every environment on the wall.
    const ScenarioSchedule onTheWall =
        scenarioSchedule(b, planAll(b, Methodology::Volume), kRateCard, BudgetScenario::Hybrid);
    EXPECT_EQ(onTheWall.practicalDays, 0);
    EXPECT_EQ(onTheWall.companyMoves, 0);
}

}  // namespace
}  // namespace orvex::core
