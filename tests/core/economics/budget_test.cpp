/*
 * Tests the budget engine by building small breakdowns and methodology plans with the local
 * builders, pricing them through buildBudget with the shared rate card and a fixed clock, and
 * checking the line items, department summaries, totals, schedule, texts and JSON form against
 * hand-worked figures. The builders scene, shot, scenePlan and planAll feed the engine, while
 * findLine and findDepartment search its output by account and scenario or by department. The
 * lower-level steps are also driven directly from case tables: shotListFriction,
 * sceneComplexityFactor, scenarioSchedule, pickVolumeTier, departmentDeltaDrivers and
 * budgetTotals. Most pricing tests end with expectBudgetInvariants, so each budget also passes the
 * shared structural checks.
 */
#include "core/economics/budget.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "budget_invariants.hpp"

namespace orvex::core {
namespace {

using testing::expectBudgetInvariants;

// ---------------------------------------------------------------------------------------------
// Fixture builders

Shot shot(std::string move, ShotComplexity complexity = ShotComplexity::Simple, int crowd = 0,
          VfxNeed vfx = VfxNeed::None, int setupMinutes = 15) {
    // The shot's sceneId is left unset here. scene() fills it in when the shot is attached, so a
    // shot built alone belongs to no scene. The default setup of 15 minutes keeps setup load out
    // of most friction figures.
    Shot s;
    s.move = std::move(move);
    s.complexity = complexity;
    s.crowdSize = crowd;
    s.vfxNeed = vfx;
    s.setupMinutes = setupMinutes;
    return s;
}

// The id and heading derive from the index, so index 3 gives sceneId(3) and heading "SCENE 3".
// Tests that need a real slugline overwrite the heading afterwards.
Scene scene(int index, int eighths, EnvironmentClass cls, std::string group,
            std::vector<FlagCode> flags = {}, std::vector<Shot> shots = {}) {
    Scene s;
    s.id = sceneId(index);
    s.index = index;
    s.heading = "SCENE " + std::to_string(index);
    s.pageEighths = eighths;
    s.environmentClass = cls;
    s.environmentGroupId = std::move(group);
    // Each flag code becomes a flag entry with an empty second field and a fixed 0.9 third value.
    // Repeating a code gives repeated entries, which the complexity test relies on.
    for (FlagCode f : flags) s.flags.push_back({f, {}, 0.9});
    // Every shot is stamped with the owning scene's id before the list is moved in, so
    // shot-derived pricing can tie back to this scene.
    for (Shot& sh : shots) sh.sceneId = s.id;
    s.suggestedShots = std::move(shots);
    return s;
}

// Only the recommended methodology is set and userOverride keeps its default. Tests that exercise
// overrides set that field themselves.
ScenePlan scenePlan(const Scene& s, Methodology m, std::string heading = "") {
    ScenePlan p;
    p.sceneId = s.id;
    p.sceneIndex = s.index;
    // An empty heading falls back to the scene's own heading. The volume-tier tests instead edit
    // the plan heading directly, which shows that the tier reads headings from the plan rather
    // than from the breakdown.
    p.heading = heading.empty() ? s.heading : std::move(heading);
    p.recommended = m;
    return p;
}

// Minimal character; only name and cast band matter to cast pricing.
Character character(std::string name, CastBand band) {
    Character c;
    c.name = std::move(name);
    c.castBand = band;
    return c;
}

// Only the id is set, so the ceiling, runtime and preferences keep their defaults. The default
// ceiling is what lands the four-scene film and the tier tests in their expected bands.
Project project() {
    Project p;
    p.id = "prj_test";
    return p;
}

// A fixed clock makes generatedAt deterministic; TextsAndProvenance checks its formatted string.
const FixedClock kClock(1782907200000);  // 2026-07-01T12:00:00.000Z

// Every pricing test goes through here, so all of them share kRateCard and kClock. Only the
// project varies, and the odd-input test is the only caller that passes one.
Budget price(const Breakdown& b, const MethodologyPlan& plan, const Project& p = project()) {
    return buildBudget(b, plan, kRateCard, p, kClock);
}

// Plan entries for every scene, all with the same methodology.
MethodologyPlan planAll(const Breakdown& b, Methodology m) {
    // Plan entries follow scene order. Their headings come from each scene unless a test edits
    // them later.
    MethodologyPlan plan;
    for (const Scene& s : b.scenes) plan.scenes.push_back(scenePlan(s, m));
    return plan;
}

// Returns the first line matching both account and scenario, or nullptr when there is none. Tests
// use the null result to assert that a line is absent. The pointer points into b.lineItems and is
// only valid while that budget lives.
const BudgetLineItem* findLine(const Budget& b, std::string_view account, BudgetScenario sc) {
    for (const BudgetLineItem& l : b.lineItems) {
        if (l.account == account && l.scenario == sc) return &l;
    }
    return nullptr;
}

// Returns nullptr when the engine emitted no summary for the department; the all-practical test
// expects this for Virtual Production.
const DepartmentSummary* findDepartment(const Budget& b, Department d) {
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

Breakdown fourSceneFilm() {
    // Built to match the hand-priced table above, one scene per methodology in index order.
    Breakdown b;
    b.projectId = "prj_test";
    b.scenes.push_back(scene(1, 24, EnvironmentClass::OrdinaryInterior, "loc_1"));
    b.scenes.push_back(scene(2, 8, EnvironmentClass::OrdinaryExterior, "loc_2",
                             {FlagCode::NightExterior, FlagCode::Stunt},
                             {shot("dolly", ShotComplexity::Moderate, 30, VfxNeed::None, 45)}));
    // Overwriting the heading puts CITY into a hybrid scene. That is what makes the volume-tier
    // picker treat the film as large scale and choose the major tier.
    b.scenes[1].heading = "EXT. CITY ROOFTOP - NIGHT";
    b.scenes.push_back(scene(3, 64, EnvironmentClass::Impossible, "loc_3", {},
                             {shot("static", ShotComplexity::Simple, 0, VfxNeed::SetExtension),
                              shot("static", ShotComplexity::Simple, 0, VfxNeed::FullCg)}));
    b.scenes.push_back(scene(4, 4, EnvironmentClass::ExoticLocation, "loc_4", {FlagCode::Crowd},
                             {shot("static", ShotComplexity::Simple, 0, VfxNeed::Cleanup),
                              shot("static"), shot("static")}));
    // Two leads, one supporting and two day players drive the 1400, 1410 and 1420 lines. The
    // featured extra gets no cast line of its own in the expected list.
    b.characters = {character("MIRA", CastBand::Lead),
                    character("DANIEL", CastBand::Lead),
                    character("OKAFOR", CastBand::Supporting),
                    character("DOCKHAND", CastBand::DayPlayer),
                    character("PRIEST", CastBand::DayPlayer),
                    character("FISHMONGER", CastBand::FeaturedExtra)};
    return b;
}

// Scenes 1 to 4 are planned practical, hybrid, volume and AI-assist, matching the methodology
// column of the table above.
MethodologyPlan fourScenePlan(const Breakdown& b) {
    MethodologyPlan plan;
    plan.projectId = b.projectId;
    plan.scenes = {
        scenePlan(b.scenes[0], Methodology::Practical), scenePlan(b.scenes[1], Methodology::Hybrid),
        scenePlan(b.scenes[2], Methodology::Volume), scenePlan(b.scenes[3], Methodology::AiAssist)};
    return plan;
}

// One expected line item. Quantity is a double and is compared with EXPECT_DOUBLE_EQ; rate and
// total are whole currency units.
struct Expected {
    std::string account;
    BudgetScenario scenario;
    double quantity;
    std::int64_t rate;
    std::int64_t total;
};

TEST(BudgetFourSceneFilm, LinesInCreationOrderWithHandFigures) {
    const Breakdown b = fourSceneFilm();
    // The rows below list every line the engine emits in emission order. Adding, removing or
    // reordering a line in the engine breaks this test.
    const Budget budget = price(b, fourScenePlan(b));
    using S = BudgetScenario;
    // Short aliases keep the table rows aligned.
    const auto T = S::Traditional;
    const auto H = S::Hybrid;
    // Crew day rates × 1.22: 1342 1098 732 1830 915 793 915 854 549 1098 854 610 732 793 976 610.
    const std::vector<Expected> expected = {
        {"1100 · Story & rights", S::Both, 1, 36000, 36000},
        {"1200 · Producer fees", S::Both, 1, 96000, 96000},
        {"1300 · Director fee", S::Both, 1, 72000, 72000},
        {"1400 · Leads", T, 2, 7930, 15860},
        {"1410 · Supporting", T, 1, 3904, 3904},
        {"1420 · Day players", T, 4, 549, 2196},
        {"1400 · Leads", H, 2, 7930, 15860},
        {"1410 · Supporting", H, 1, 3904, 3904},
        {"1420 · Day players", H, 4, 549, 2196},
        // Traditional, 4 shoot days.
        {"2100 · Line producer", T, 4, 1342, 5368},
        {"2110 · 1st AD", T, 4, 1098, 4392},
        {"2120 · Script supervisor", T, 4, 732, 2928},
        {"2200 · Director of photography", T, 4, 1830, 7320},
        {"2210 · Camera operator", T, 4, 915, 3660},
        {"2220 · 1st AC", T, 4, 793, 3172},
        {"2300 · Gaffer", T, 4, 915, 3660},
        {"2310 · Key grip", T, 4, 854, 3416},
        {"2320 · Grip/electric swing ×3", T, 12, 549, 6588},
        {"2400 · Production designer", T, 4, 1098, 4392},
        {"2410 · Art director", T, 4, 854, 3416},
        {"2420 · Set dresser", T, 4, 610, 2440},
        {"2500 · Wardrobe supervisor", T, 4, 732, 2928},
        {"2600 · Key HMU", T, 4, 793, 3172},
        {"2700 · Sound mixer", T, 4, 976, 3904},
        {"2710 · Boom operator", T, 4, 610, 2440},
        {"2330 · Night-exterior premium", T, 1, 4740, 4740},  // 12,950 × 1.22 × 30% = 4,739.7
        {"2230 · Camera package", T, 4, 1400, 5600},
        {"2340 · G&E package", T, 4, 1200, 4800},
        {"2800 · Location fees", T, 4, 3200, 12800},
        {"2810 · Permits", T, 4, 650, 2600},
        {"2820 · Weather cover value-at-risk", T, 1, 768, 768},
        {"2900 · Company moves", T, 2, 11000, 22000},
        {"2910 · Trucks & drivers", T, 4, 1698, 6792},
        {"2430 · Set construction", T, 68, 900, 61200},
        {"3000 · Stunt coordinator + team", T, 1, 3172, 3172},
        // Hybrid, 3 shoot days.
        {"2100 · Line producer", H, 3, 1342, 4026},
        {"2110 · 1st AD", H, 3, 1098, 3294},
        {"2120 · Script supervisor", H, 3, 732, 2196},
        {"2200 · Director of photography", H, 3, 1830, 5490},
        {"2210 · Camera operator", H, 3, 915, 2745},
        {"2220 · 1st AC", H, 3, 793, 2379},
        {"2300 · Gaffer", H, 3, 915, 2745},
        {"2310 · Key grip", H, 3, 854, 2562},
        {"2320 · Grip/electric swing ×3", H, 9, 549, 4941},
        {"2400 · Production designer", H, 3, 1098, 3294},
        {"2410 · Art director", H, 3, 854, 2562},
        {"2420 · Set dresser", H, 3, 610, 1830},
        {"2500 · Wardrobe supervisor", H, 3, 732, 2196},
        {"2600 · Key HMU", H, 3, 793, 2379},
        {"2700 · Sound mixer", H, 3, 976, 2928},
        {"2710 · Boom operator", H, 3, 610, 1830},
        {"2330 · Night-exterior premium", H, 1, 4740, 4740},
        {"2230 · Camera package", H, 3, 1400, 4200},
        {"2340 · G&E package", H, 3, 950, 2850},
        {"2800 · Location fees", H, 1, 3200, 3200},
        {"2810 · Permits", H, 2, 650, 1300},
        {"2820 · Weather cover value-at-risk", H, 1, 192, 192},
        {"2900 · Company moves", H, 1, 11000, 11000},
        {"2910 · Trucks & drivers", H, 3, 1698, 5094},
        {"3000 · Stunt coordinator + team", H, 1, 3172, 3172},
        // Volume: 2 shoot + 2 prep days on the major tier.
        {"4400 · LED volume — shoot days", H, 2, 28000, 56000},
        {"4401 · LED volume — prep/tech + test day", H, 2, 14000, 28000},
        {"4410 · VP supervisor", H, 4, 1830, 7320},
        {"4411 · UE technical director", H, 4, 1464, 5856},
        {"4412 · Brain-bar operators ×2", H, 4, 976, 3904},
        {"4413 · Tracking tech", H, 2, 885, 1769},  // 2 × 884.5; not 2 × 885
        {"4414 · Media-server operator", H, 2, 1037, 2074},
        {"4420 · VAD — bespoke environments", H, 1, 22000, 22000},
        {"4421 · VAD — marketplace adaptations", H, 1, 5500, 5500},
        // AI scene: crowd max(2, round(1.5)) = 2, plates max(1, round(1.2)) = 1.
        {"5230 · AI crowd tiling", H, 2, 560, 1120},
        {"5231 · AI set-extension plates", H, 1, 380, 380},
        // One dolly shot: ceil(0.35) = 1 package day in each scenario.
        {"3210 · Dolly + track package", T, 1, 470, 470},
        {"3210 · Dolly + track package", H, 1, 470, 470},
        // Unshootable shots r = 5; tags: 1 cleanup, 1 set-extension, 1 full CG.
        {"5200 · Environment VFX (comp/CG)", T, 7, 4200, 29400},
        {"5201 · Cleanup & seam VFX", H, 3, 900, 2700},
        {"5202 · User-tagged full CG shots", H, 1, 4200, 4200},
        {"5203 · Set extensions (coverage tags)", H, 1, 1620, 1620},
        // Crowd of 30 -> ceil(30/25) = 2 unit-days at round(157.5) = 158 (no fringe).
        {"1490 · Background / crowd (from shot tags)", T, 2, 158, 316},
        {"1490 · Background / crowd (from shot tags)", H, 2, 158, 316},
        {"5000 · Editor + suite", T, 12, 3200, 38400},
        {"5100 · Sound edit + mix", T, 98, 380, 37240},
        {"5300 · Color grade + finishing", T, 98, 210, 20580},
        {"5400 · Score + licensing", T, 1, 52800, 52800},
        {"5000 · Editor + suite", H, 12, 3200, 38400},
        {"5100 · Sound edit + mix", H, 98, 380, 37240},
        {"5300 · Color grade + finishing", H, 98, 210, 20580},
        {"5400 · Score + licensing", H, 1, 52800, 52800},
        // Below the line: traditional 188,138, hybrid 216,038.
        {"6000 · Insurance, legal, fringe true-up", T, 1, 8466, 8466},
        {"6100 · Deliverables + festival marketing seed", T, 1, 38000, 38000},
        {"7000 · Contingency", T, 1, 63930, 63930},  // 10% of 639,300
        {"6000 · Insurance, legal, fringe true-up", H, 1, 9722, 9722},
        {"6100 · Deliverables + festival marketing seed", H, 1, 38000, 38000},
        {"7000 · Contingency", H, 1, 64908, 64908},  // 10% of 649,076 = 64,907.6
    };
    // ASSERT here stops the test before the loop can index past the end of either list when the
    // counts differ.
    ASSERT_EQ(budget.lineItems.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const BudgetLineItem& line = budget.lineItems[i];
        const Expected& e = expected[i];
        // Each failure is tagged with the engine's actual id and account, so a drift shows which
        // emitted line broke.
        SCOPED_TRACE(line.id + " " + line.account);
        // Ids run bli_1, bli_2 and so on in creation order, so table position i must match id i +
        // 1.
        EXPECT_EQ(line.id, "bli_" + std::to_string(i + 1));
        EXPECT_EQ(line.account, e.account);
        EXPECT_EQ(line.scenario, e.scenario);
        EXPECT_DOUBLE_EQ(line.quantity, e.quantity);
        EXPECT_EQ(line.rate, e.rate);
        EXPECT_EQ(line.total, e.total);
    }
    // The hand figures are checked first; the invariants then confirm the same budget is
    // internally consistent.
    expectBudgetInvariants(budget);
}

TEST(BudgetFourSceneFilm, DepartmentsTotalsAndSchedule) {
    const Breakdown b = fourSceneFilm();
    const Budget budget = price(b, fourScenePlan(b));

    // Delta is hybrid minus traditional. For Virtual Production that is 132,423 - 0, where 132,423
    // is the sum of the nine 44xx hybrid lines in the table above.
    const DepartmentSummary* vp = findDepartment(budget, Department::VirtualProduction);
    ASSERT_NE(vp, nullptr);
    EXPECT_EQ(vp->label, "Virtual Production");
    EXPECT_EQ(vp->traditional, 0);
    EXPECT_EQ(vp->hybrid, 132423);
    EXPECT_EQ(vp->delta, 132423);
    // The drivers are the three largest nets by size, formatted with thousands separators and a
    // sign. The smaller VP lines fall outside the top three.
    EXPECT_EQ(vp->deltaDrivers, (std::vector<std::string>{
                                    "4400 · LED volume — shoot days: +$56,000 in hybrid",
                                    "4401 · LED volume — prep/tech + test day: +$28,000 in hybrid",
                                    "4420 · VAD — bespoke environments: +$22,000 in hybrid"}));

    // Traditional 71,448 = 4,392 + 3,416 + 2,440 + 61,200, and hybrid 7,686 = 3,294 + 2,562 +
    // 1,830. The delta of -63,762 follows.
    const DepartmentSummary* art = findDepartment(budget, Department::ArtSet);
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->label, "Art & Set Construction");
    EXPECT_EQ(art->traditional, 71448);
    EXPECT_EQ(art->hybrid, 7686);
    EXPECT_EQ(art->delta, -63762);
    // Negative nets use the Unicode minus sign U+2212, not an ASCII hyphen. The set dresser's -610
    // is the fourth largest and is dropped.
    EXPECT_EQ(art->deltaDrivers,
              (std::vector<std::string>{"2430 · Set construction: \u2212$61,200 in hybrid",
                                        "2400 · Production designer: \u2212$1,098 in hybrid",
                                        "2410 · Art director: \u2212$854 in hybrid"}));

    // Grip/electric also holds the night premium, the G&E package and the dolly line. Traditional
    // is 3,660 + 3,416 + 6,588 + 4,740 + 4,800 + 470 = 23,674. Hybrid is 2,745 + 2,562 + 4,941 +
    // 4,740 + 2,850 + 470 = 18,308.
    const DepartmentSummary* grip = findDepartment(budget, Department::GripElectric);
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->traditional, 23674);
    EXPECT_EQ(grip->hybrid, 18308);

    // Cast costs the same in both scenarios: no drivers.
    const DepartmentSummary* cast = findDepartment(budget, Department::AtlCast);
    // Cast is 15,860 + 3,904 + 2,196 for the principals plus the 316 crowd line, which also lands
    // in this department: 22,276 in each scenario.
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast->traditional, 22276);
    EXPECT_EQ(cast->hybrid, 22276);
    EXPECT_TRUE(cast->deltaDrivers.empty());
    // Only "both" lines: no drivers.
    EXPECT_TRUE(findDepartment(budget, Department::AtlStory)->deltaDrivers.empty());

    // Every department has money here; the list keeps the department order.
    ASSERT_EQ(budget.departments.size(), kDepartments.size());
    for (std::size_t i = 0; i < kDepartments.size(); ++i) {
        EXPECT_EQ(budget.departments[i].department, kDepartments[i]);
    }

    // Savings are traditional minus hybrid: 703,230 - 713,984 = -10,754. A negative figure means
    // the hybrid costs more.
    EXPECT_EQ(budget.totals.traditional, 703230);
    EXPECT_EQ(budget.totals.hybrid, 713984);
    EXPECT_EQ(budget.totals.savings, -10754);
    // The percentage is rounded to one decimal, so -1.529 is stored as -1.5.
    EXPECT_DOUBLE_EQ(budget.totals.savingsPct, -1.5);  // -10,754 / 703,230 = -1.529%

    // The six schedule figures are compared as one aggregate; the worked table at the top of the
    // fixture gives the day, prep, night and move counts.
    EXPECT_EQ(budget.schedule, (BudgetSchedule{4, 1, 2, 2, 2, 1}));
    expectBudgetInvariants(budget);
}

TEST(BudgetFourSceneFilm, TextsAndProvenance) {
    const Breakdown b = fourSceneFilm();
    const Budget budget = price(b, fourScenePlan(b));
    // Engine version, project id, rate-card version and timestamp are copied into every budget.
    // This ties a figure to the inputs that produced it.
    EXPECT_EQ(budget.engineVersion, "be-1.3.0");
    EXPECT_EQ(budget.projectId, "prj_test");
    EXPECT_EQ(budget.rateCardVersion, "RC-2026.07");
    EXPECT_EQ(budget.generatedAt, "2026-07-01T12:00:00.000Z");

    using S = BudgetScenario;
    // One expected description, source tag and ordered driving-scene list for a single line.
    struct Text {
        std::string account;
        S scenario;
        std::string description;
        std::string source;
        std::vector<std::string> driven;
    };
    // Only a sample of lines is checked, each found by account and scenario rather than by
    // position. Reordering lines does not affect this table.
    const std::vector<Text> texts = {
        {"1100 · Story & rights",
         S::Both,
         "Option/purchase + WGA-adjacent script costs (allowance)",
         "allow:1.5% of ceiling",
         {}},
        {"1400 · Leads", S::Traditional, "2 lead(s) × 1 wk", "RC:cast.indie.leadWeek", {}},
        {"1410 · Supporting", S::Hybrid, "1 supporting × 1 wk", "RC:cast.indie.supportWeek", {}},
        {"1420 · Day players", S::Hybrid, "2 day player(s)", "RC:cast.indie.dayPlayerDay", {}},
        {"2320 · Grip/electric swing ×3", S::Hybrid, "3 shoot day(s)", "RC:crewDay.swing", {}},
        {"2330 · Night-exterior premium",
         S::Hybrid,
         "1 night ext day(s) @ +30% crew",
         "RC:practical.nightPremiumPct",
         {"scn_002"}},
        {"2340 · G&E package",
         S::Traditional,
         "Full lighting + grip package",
         "market:ge-pkg-indie",
         {}},
        {"2340 · G&E package",
         S::Hybrid,
         "Reduced package on volume days (wall carries ambience)",
         "market:ge-pkg-indie",
         {}},
        {"2800 · Location fees",
         S::Hybrid,
         "1 location day(s)",
         "RC:practical.locationFeeDay",
         {"scn_001", "scn_004"}},
        {"2810 · Permits", S::Hybrid, "2 location(s)", "RC:practical.permitPerLocation", {}},
        {"2820 · Weather cover value-at-risk",
         S::Hybrid,
         "Exterior schedule risk allowance",
         "RC:practical.weatherRiskPct",
         {}},
        {"2900 · Company moves",
         S::Traditional,
         "2 move(s), fully loaded",
         "RC:practical.companyMove",
         {}},
        {"2910 · Trucks & drivers",
         S::Traditional,
         "4 day(s)",
         "RC:crewDay.driver ×2 + rentals",
         {}},
        {"2430 · Set construction",
         S::Traditional,
         "Practical builds for 2 scripted scene(s) in built worlds",
         "RC:practical.stageBuildPerSceneEighth",
         {"scn_003", "scn_004"}},
        {"3000 · Stunt coordinator + team",
         S::Hybrid,
         "1 stunt day(s)",
         "RC:crewDay.stuntCoordinator",
         {"scn_002"}},
        {"4400 · LED volume — shoot days",
         S::Hybrid,
         "Major-market full-service stage, 2 day(s)",
         "RC:volume.major.shootDay",
         {"scn_002", "scn_003"}},
        {"4401 · LED volume — prep/tech + test day",
         S::Hybrid,
         "2 day(s) incl. camera/moiré test",
         "RC:volume.major.prepDay",
         {"scn_002", "scn_003"}},
        {"4410 · VP supervisor", S::Hybrid, "4 day(s)", "RC:crewDay.vpSupervisor", {}},
        {"4412 · Brain-bar operators ×2",
         S::Hybrid,
         "2 shoot day(s)",
         "RC:crewDay.brainBarOperator",
         {}},
        {"4420 · VAD — bespoke environments",
         S::Hybrid,
         "1 commissioned photoreal world(s)",
         "RC:vad.bespokeEnvironment",
         {"scn_002", "scn_003"}},
        {"4421 · VAD — marketplace adaptations",
         S::Hybrid,
         "1 adapted environment(s)",
         "RC:vad.marketplaceAdapt",
         {"scn_002", "scn_003"}},
        {"5230 · AI crowd tiling",
         S::Hybrid,
         "2 shot(s), union-disclosed",
         "RC:aiAssist.crowdTilePerShot",
         {"scn_004"}},
        {"5231 · AI set-extension plates",
         S::Hybrid,
         "1 shot(s) behind protected performance plane",
         "RC:aiAssist.setExtensionPerShot",
         {"scn_004"}},
        {"3210 · Dolly + track package",
         S::Traditional,
         "1 day(s) from coverage (dolly moves)",
         "shot:dolly",
         {}},
        {"5200 · Environment VFX (comp/CG)",
         S::Traditional,
         "7 shot(s) — green screen comps & CG env for unshootable worlds + tagged full-CG coverage",
         "RC:post.vfxShotComplex",
         {"scn_003", "scn_004"}},
        {"5201 · Cleanup & seam VFX",
         S::Hybrid,
         "3 shot(s) — wall-edge fixes, rig removal, user cleanup tags",
         "RC:post.vfxShotSimple",
         {}},
        {"5202 · User-tagged full CG shots",
         S::Hybrid,
         "1 hero VFX shot(s) from breakdown coverage",
         "shot:vfx-full-cg",
         {}},
        {"5203 · Set extensions (coverage tags)",
         S::Hybrid,
         "1 set-extension shot(s)",
         "shot:vfx-set-ext",
         {}},
        {"1490 · Background / crowd (from shot tags)",
         S::Traditional,
         "2 unit-day(s) inferred from coverage crowd sizes",
         "shot:crowd",
         {}},
        {"5000 · Editor + suite",
         S::Hybrid,
         "12 wk offline + online conform",
         "RC:post.editorialWeek",
         {}},
        {"5100 · Sound edit + mix", S::Hybrid, "98 min", "RC:post.soundMixFlatPerMin", {}},
        {"5400 · Score + licensing",
         S::Traditional,
         "Composer + licensing allowance",
         "RC:post.musicAllowPct",
         {}},
        {"6000 · Insurance, legal, fringe true-up",
         S::Hybrid,
         "4.5% of BTL",
         "RC:insuranceLegalPct",
         {}},
        {"6100 · Deliverables + festival marketing seed",
         S::Hybrid,
         "DCP, QC, E&O docs, key art seed",
         "market:deliverables-indie",
         {}},
        {"7000 · Contingency", S::Traditional, "10%", "prefs:contingencyPct", {}},
    };
    // An ASSERT inside the loop ends the whole test at the first missing line; the trace names
    // which account it was.
    for (const Text& t : texts) {
        SCOPED_TRACE(t.account);
        const BudgetLineItem* line = findLine(budget, t.account, t.scenario);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->description, t.description);
        EXPECT_EQ(line->source, t.source);
        // Driving scene ids are compared as an ordered vector, so both the order and any
        // duplicates matter.
        EXPECT_EQ(line->drivenBySceneIds, t.driven);
    }
    // Units vary by account: day, flat, scene, environment, shot and week are each checked on one
    // representative line.
    EXPECT_EQ(findLine(budget, "2100 · Line producer", S::Traditional)->unit, "day");
    EXPECT_EQ(findLine(budget, "2810 · Permits", S::Traditional)->unit, "flat");
    EXPECT_EQ(findLine(budget, "2430 · Set construction", S::Traditional)->unit, "scene");
    EXPECT_EQ(findLine(budget, "4420 · VAD — bespoke environments", S::Hybrid)->unit,
              "environment");
    EXPECT_EQ(findLine(budget, "5201 · Cleanup & seam VFX", S::Hybrid)->unit, "shot");
    EXPECT_EQ(findLine(budget, "1400 · Leads", S::Hybrid)->unit, "week");

    // Notes only where a line gives one.
    EXPECT_EQ(findLine(budget, "2430 · Set construction", S::Traditional)->notes,
              "Traditional path must construct what the wall would otherwise display.");
    EXPECT_EQ(
        findLine(budget, "5200 · Environment VFX (comp/CG)", S::Traditional)->notes,
        "The traditional path buys these worlds in post instead of in-camera. User-tagged full-CG shots add load.");
    // Lines without a note leave the optional empty rather than holding an empty string.
    EXPECT_FALSE(findLine(budget, "2100 · Line producer", S::Traditional)->notes.has_value());

    // The six assumption sentences are compared in full and in order, so any wording change to
    // them must update this list.
    EXPECT_EQ(
        budget.assumptions,
        (std::vector<std::string>{
            "Rate card RC-2026.07; volume band \"Major-market full-service stage\" selected from budget ceiling + scene scale (override in Stages view).",
            "Throughput: 4 pp/day practical, 5.5 volume, 4.75 hybrid; complexity flags slow scenes up to +60%.",
            "Fringes 22% on labor; contingency 10%; 10-hr days assumed (OT not modeled at this stage).",
            "Cast priced at \"indie\" band pre-casting; ATL story/producer/director as % allowances against the ceiling.",
            "Traditional scenario buys impossible/exotic worlds as post VFX; hybrid buys them in-camera — that trade is the heart of the comparison.",
            "AI-assist lines are union-disclosed 2026 vendor rates; performance plane always photographed real (see methodology flags).",
        }));
}

// Compares whole totals rather than lines, so the override must feed every scenario-dependent
// computation, not just one line.
TEST(BudgetFourSceneFilm, UserOverrideIsTheHybridMethodology) {
    const Breakdown b = fourSceneFilm();
    MethodologyPlan plan = fourScenePlan(b);
    // The rooftop recommended PRACTICAL, overridden to HYBRID, prices as the original plan.
    plan.scenes[1].recommended = Methodology::Practical;
    plan.scenes[1].userOverride = Methodology::Hybrid;
    const Budget overridden = price(b, plan);
    EXPECT_EQ(overridden.totals, price(b, fourScenePlan(b)).totals);
}

// ---------------------------------------------------------------------------------------------
// Friction, complexity and schedule

TEST(BudgetShotListFriction, SumsPerShotFrictionAndLoads) {
    // Each case is a shot list with its expected friction, built from the per-shot addends written
    // out in the expected column.
    struct Case {
        const char* name;
        std::vector<Shot> shots;
        double expected;
    };
    // The row names carry the rules. An unknown move adds only its complexity term. A crowd of 20
    // adds nothing while 21 adds .04. The setup load is capped at .35, each shot past the fourth
    // adds .03, and the whole sum is capped at .55.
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
    for (const Case& c : cases) {
        // A 1e-12 tolerance absorbs the binary rounding of summed decimal fractions such as 0.1 +
        // 0.35 + 0.03.
        EXPECT_NEAR(shotListFriction(c.shots), c.expected, 1e-12) << c.name;
    }
}

TEST(BudgetSceneComplexity, CountsEveryActionFlagEntryAndCapsAt19) {
    // Two STUNT entries count twice; NIGHT_EXTERIOR and WEATHER do not count.
    const Scene twoStunts =
        scene(1, 8, EnvironmentClass::OrdinaryExterior, "loc_1",
              {FlagCode::Stunt, FlagCode::Stunt, FlagCode::NightExterior, FlagCode::Weather});
    // Two stunt entries give 1.36, while the night-exterior and weather flags leave the factor
    // untouched.
    EXPECT_NEAR(sceneComplexityFactor(twoStunts), 1.36, 1e-12);

    const Scene plain = scene(1, 8, EnvironmentClass::OrdinaryInterior, "loc_1");
    // No flags and no shots give exactly the neutral factor 1.
    EXPECT_DOUBLE_EQ(sceneComplexityFactor(plain), 1.0);

    const Scene everything =
        scene(1, 8, EnvironmentClass::Impossible, "loc_1",
              {FlagCode::Stunt, FlagCode::Fight, FlagCode::Crowd, FlagCode::Fire, FlagCode::Water,
               FlagCode::Destruction, FlagCode::PracticalFx},
              {shot("crane", ShotComplexity::Hero, 100, VfxNeed::FullCg, 90),
               shot("drone", ShotComplexity::Hero, 100, VfxNeed::FullCg, 90)});
    // Seven action flags plus two hero shots with crowds, full CG and long setups would exceed the
    // cap, so the factor stops at 1.9.
    EXPECT_DOUBLE_EQ(sceneComplexityFactor(everything), 1.9);
}

// A single vehicle scene in loc_1. It is used where only page count and flags matter, because its
// class lets any methodology apply.
Breakdown oneSceneBreakdown(int eighths, std::vector<FlagCode> flags = {}) {
    Breakdown b;
    b.scenes.push_back(scene(1, eighths, EnvironmentClass::Vehicle, "loc_1", std::move(flags)));
    return b;
}

TEST(BudgetSchedule, VolumePrepDaysByVolumeDays) {
    // 44 × n eighths on the wall at 5.5 pages a day is exactly n volume days.
    const std::map<int, int> prepByVolumeDays = {{1, 2}, {2, 2}, {3, 2}, {4, 3}, {5, 3},
                                                 {6, 3}, {7, 4}, {8, 4}, {9, 4}};
    // The table reads as 1 to 3 volume days needing 2 prep days, 4 to 6 needing 3, and 7 to 9
    // needing 4.
    for (const auto& [volumeDays, prep] : prepByVolumeDays) {
        // 44 eighths are 5.5 pages, exactly one day at the volume rate, so 44 × n eighths yields n
        // volume days with no rounding up.
        const Breakdown b = oneSceneBreakdown(44 * volumeDays);
        const ScenarioSchedule s =
            scenarioSchedule(b, planAll(b, Methodology::Volume), kRateCard, BudgetScenario::Hybrid);
        EXPECT_EQ(s.volumeDays, volumeDays);
        EXPECT_EQ(s.volumePrepDays, prep) << volumeDays << " volume days";
        EXPECT_EQ(s.practicalDays, 0);
        // Prep days are reported on their own and are never added to totalShootDays.
        EXPECT_EQ(s.totalShootDays, volumeDays);  // prep days are not shoot days
    }
}

TEST(BudgetSchedule, CompanyMovesByPracticalEnvironments) {
    // The expected moves by distinct practical environments are 1 → 0, 2 → 1, 3 → 1 and 4 → 2.
    const std::map<int, int> movesByEnvironments = {{1, 0}, {2, 1}, {3, 1}, {4, 2}};
    for (const auto& [environments, moves] : movesByEnvironments) {
        Breakdown b;
        for (int i = 1; i <= environments; ++i) {
            b.scenes.push_back(
                scene(i, 8, EnvironmentClass::OrdinaryInterior, "loc_" + std::to_string(i)));
        }
        // A second scene in the first environment adds no move.
        b.scenes.push_back(scene(environments + 1, 8, EnvironmentClass::OrdinaryInterior, "loc_1"));
        const ScenarioSchedule s =
            scenarioSchedule(b, MethodologyPlan{}, kRateCard, BudgetScenario::Traditional);
        EXPECT_EQ(s.companyMoves, moves) << environments << " environments";
    }
    // An empty breakdown with an empty plan must return an all-default schedule, with no day or
    // move invented.
    const ScenarioSchedule none =
        scenarioSchedule(Breakdown{}, MethodologyPlan{}, kRateCard, BudgetScenario::Traditional);
    EXPECT_EQ(none, ScenarioSchedule{});
}

TEST(BudgetSchedule, NightExteriorDaysCountHybridScenesButNotVolumeScenes) {
    const Breakdown b = oneSceneBreakdown(40, {FlagCode::NightExterior});
    // Each call reruns the full schedule with every scene planned as m and returns only the
    // night-exterior day count.
    const auto nightDays = [&](Methodology m, BudgetScenario scenario) {
        return scenarioSchedule(b, planAll(b, m), kRateCard, scenario).nightExtDays;
    };
    // Unweighted 40 eighths / 8 / 4 = 1.25 -> 2 night days.
    EXPECT_EQ(nightDays(Methodology::Hybrid, BudgetScenario::Hybrid), 2);
    EXPECT_EQ(nightDays(Methodology::AiAssist, BudgetScenario::Hybrid), 2);
    EXPECT_EQ(nightDays(Methodology::Volume, BudgetScenario::Hybrid), 0);
    // The traditional scenario ignores the plan, so the same volume scene counts as a night
    // exterior there.
    EXPECT_EQ(nightDays(Methodology::Volume, BudgetScenario::Traditional), 2);
}

TEST(BudgetSchedule, HybridScenesShareOneCeilingWithVolumeScenes) {
    Breakdown b;
    b.scenes.push_back(scene(1, 22, EnvironmentClass::Vehicle, "loc_1"));  // 22/44 = 0.5
    b.scenes.push_back(scene(2, 19, EnvironmentClass::Vehicle, "loc_2"));  // 19/38 = 0.5
    MethodologyPlan plan;
    plan.scenes = {scenePlan(b.scenes[0], Methodology::Volume),
                   scenePlan(b.scenes[1], Methodology::Hybrid)};
    // Volume and hybrid wall time share one ceiling: 0.5 + 0.5 = 1 day. Rounding each scene up
    // separately would give 2.
    const ScenarioSchedule s = scenarioSchedule(b, plan, kRateCard, BudgetScenario::Hybrid);
    EXPECT_EQ(s.volumeDays, 1);
    EXPECT_EQ(s.companyMoves, 0);  // no practical environment at all
}

// All three pages-per-day entries are zero or negative; each must be treated as one page a day
// rather than dividing by zero or going negative.
TEST(BudgetSchedule, NonPositivePagesPerDayCountAsOne) {
    RateCard card = kRateCard;
    card.pagesPerDay = {0, -3, 0};
    Breakdown b = oneSceneBreakdown(16);
    b.scenes.push_back(scene(2, 8, EnvironmentClass::OrdinaryInterior, "loc_2"));
    MethodologyPlan plan;
    // A scene with no plan entry is priced as practical, so scn_002 produces a practical day even
    // in the hybrid scenario.
    plan.scenes = {scenePlan(b.scenes[0], Methodology::Volume)};  // scn_002 has no plan entry
    const ScenarioSchedule s = scenarioSchedule(b, plan, card, BudgetScenario::Hybrid);
    // 16 eighths are 2 pages; at one page a day that gives 2 volume days.
    EXPECT_EQ(s.volumeDays, 2);     // 16 / 8 / 1
    EXPECT_EQ(s.practicalDays, 1);  // the unplanned scene is practical
}

// ---------------------------------------------------------------------------------------------
// Volume tier

TEST(BudgetVolumeTier, ByCeilingAndScale) {
    // The tier depends only on the project's budget ceiling and on whether any wall scene's plan
    // heading reads as large scale.
    Breakdown b = oneSceneBreakdown(8);
    MethodologyPlan smallScale = planAll(b, Methodology::Volume);
    smallScale.scenes[0].heading = "INT. KITCHEN - DAY";
    MethodologyPlan largeScale = smallScale;
    // The large-scale check ignores case and matches anywhere in the heading, so lowercase
    // "battlefield" after "EXT." still counts.
    largeScale.scenes[0].heading = "EXT. battlefield - DAWN";  // case-insensitive, anywhere

    struct Case {
        std::int64_t ceiling;
        VolumeTier small;
        VolumeTier large;
    };
    // Large scale lifts the mid-market band to Major. It does not change Micro below 600,000 or
    // Flagship from 10,000,000 up.
    const std::vector<Case> cases = {
        {599999, VolumeTier::Micro, VolumeTier::Micro},
        {600000, VolumeTier::MidMarket, VolumeTier::Major},
        {2999999, VolumeTier::MidMarket, VolumeTier::Major},
        {3000000, VolumeTier::Major, VolumeTier::Major},
        {9999999, VolumeTier::Major, VolumeTier::Major},
        {10000000, VolumeTier::Flagship, VolumeTier::Flagship},
    };
    // Only the ceiling varies from case to case; both plans are rechecked against each one.
    for (const Case& c : cases) {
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
    // A practical scene's heading is ignored, so OCEAN leaves the default project in the
    // mid-market band.
    EXPECT_EQ(pickVolumeTier(project(), plan), VolumeTier::MidMarket);
    plan.scenes[0].userOverride = Methodology::Hybrid;
    // An override to hybrid puts the scene on the wall, and the same heading now makes the film
    // large scale.
    EXPECT_EQ(pickVolumeTier(project(), plan), VolumeTier::Major);
    plan.scenes[0].heading = "EXT. VELOCITY TESTS";  // CITY inside a word still matches
    // The match is on substrings, so VELOCITY contains CITY and still counts.
    EXPECT_EQ(pickVolumeTier(project(), plan), VolumeTier::Major);
}

// ---------------------------------------------------------------------------------------------
// Edge cases of the line list

TEST(BudgetLines, NoLeadStillPricesOneLeadAndNoSupportingLine) {
    Breakdown b = oneSceneBreakdown(8);
    b.characters = {character("EXTRA", CastBand::FeaturedExtra)};
    // A featured extra is the only character. The engine still prices one lead week at 7,930 and
    // emits no supporting or day-player line.
    const Budget budget = price(b, MethodologyPlan{});
    const BudgetLineItem* leads = findLine(budget, "1400 · Leads", BudgetScenario::Traditional);
    ASSERT_NE(leads, nullptr);
    EXPECT_EQ(leads->description, "1 lead(s) × 1 wk");
    EXPECT_EQ(leads->total, 7930);
    // The supporting and day-player lines are absent rather than emitted at zero quantity.
    EXPECT_EQ(findLine(budget, "1410 · Supporting", BudgetScenario::Traditional), nullptr);
    EXPECT_EQ(findLine(budget, "1420 · Day players", BudgetScenario::Hybrid), nullptr);
    expectBudgetInvariants(budget);
}

TEST(BudgetLines, CastWeeksFollowTheScenarioShootDays) {
    // 240 practical eighths / 8 / 4 = 7.5 -> 8 days -> 2 weeks; supporting ceil(1.4) = 2 weeks.
    Breakdown b = oneSceneBreakdown(240);
    b.characters = {character("A", CastBand::Lead), character("B", CastBand::Supporting)};
    // The empty plan makes the one scene practical in both scenarios, so the hybrid cast weeks
    // match the traditional ones.
    const Budget budget = price(b, MethodologyPlan{});
    EXPECT_EQ(findLine(budget, "1400 · Leads", BudgetScenario::Hybrid)->description,
              "1 lead(s) × 2 wk");
    const BudgetLineItem* support = findLine(budget, "1410 · Supporting", BudgetScenario::Hybrid);
    EXPECT_EQ(support->description, "1 supporting × 2 wk");
    // Two supporting weeks at the 3,904 weekly rate.
    EXPECT_EQ(support->total, 2 * 3904);
}

TEST(BudgetLines, AllPracticalPlanHasNoVolumeLinesAndAFullRateHybridPackage) {
    const Breakdown b = fourSceneFilm();
    // With every scene practical, no volume days or prep days exist and no Virtual Production line
    // may appear.
    const Budget budget = price(b, planAll(b, Methodology::Practical));
    EXPECT_EQ(budget.schedule.hybridVolumeDays, 0);
    EXPECT_EQ(budget.schedule.volumePrepDays, 0);
    for (const BudgetLineItem& line : budget.lineItems) {
        EXPECT_NE(line.department, Department::VirtualProduction) << line.account;
    }
    EXPECT_EQ(findDepartment(budget, Department::VirtualProduction), nullptr);
    // The hybrid G&E line still uses the 950 rate even without volume days, but its description
    // switches to the full package text.
    const BudgetLineItem* ge = findLine(budget, "2340 · G&E package", BudgetScenario::Hybrid);
    ASSERT_NE(ge, nullptr);
    EXPECT_EQ(ge->rate, 950);
    EXPECT_EQ(ge->description, "Full lighting + grip package");
    // No AI scene: no AI lines.
    EXPECT_EQ(findLine(budget, "5231 · AI set-extension plates", BudgetScenario::Hybrid), nullptr);
    expectBudgetInvariants(budget);
}

TEST(BudgetLines, WeatherLineStaysAtZeroAndNightPremiumGoesWithoutPracticalDays) {
    const Breakdown b = oneSceneBreakdown(44, {FlagCode::NightExterior});
    // A volume-only plan takes the single night-exterior scene off location in the hybrid
    // scenario.
    const Budget budget = price(b, planAll(b, Methodology::Volume));
    const BudgetLineItem* weather =
        findLine(budget, "2820 · Weather cover value-at-risk", BudgetScenario::Hybrid);
    ASSERT_NE(weather, nullptr);
    // The weather line is still emitted, at quantity 1 with a zero total, instead of being
    // dropped.
    EXPECT_EQ(weather->total, 0);
    EXPECT_DOUBLE_EQ(weather->quantity, 1);
    // Without practical night days, the hybrid night premium line disappears while the traditional
    // one remains.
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
    // Setup minutes are zero, so setup load adds nothing; the per-shot terms and count load alone
    // reach the .55 friction cap.
    for (int i = 0; i < 7; ++i) shots.push_back(shot("dolly", ShotComplexity::Simple, 0, {}, 0));
    for (int i = 0; i < 6; ++i)
        shots.push_back(shot("steadicam", ShotComplexity::Simple, 0, {}, 0));
    for (int i = 0; i < 5; ++i) shots.push_back(shot("crane", ShotComplexity::Simple, 0, {}, 0));
    Breakdown b;
    b.scenes.push_back(
        scene(1, 64, EnvironmentClass::OrdinaryInterior, "loc_1", {}, std::move(shots)));
    const Budget budget = price(b, MethodologyPlan{});
    // The package split below only means something against 4 shoot days, so this is asserted
    // before checking it.
    ASSERT_EQ(budget.schedule.traditionalShootDays, 4);
    // Each of the four camera-support lines must appear once with quantity 1 in both scenarios:
    // the three named packages take one day each and the drone gets the remaining day.
    for (BudgetScenario sc : {BudgetScenario::Traditional, BudgetScenario::Hybrid}) {
        for (const char* account :
             {"3210 · Dolly + track package", "3110 · Steadicam operator day(s)",
              "3220 · Crane / jib package", "3120 · Drone package + pilot"}) {
            const BudgetLineItem* line = findLine(budget, account, sc);
            ASSERT_NE(line, nullptr) << account;
            EXPECT_DOUBLE_EQ(line->quantity, 1) << account;
        }
    }
    // The hybrid rates for steadicam, crane and drone are checked in case any differs from the
    // traditional one.
    EXPECT_EQ(findLine(budget, "3110 · Steadicam operator day(s)", BudgetScenario::Hybrid)->rate,
              1235);
    EXPECT_EQ(findLine(budget, "3220 · Crane / jib package", BudgetScenario::Hybrid)->rate, 1537);
    EXPECT_EQ(findLine(budget, "3120 · Drone package + pilot", BudgetScenario::Hybrid)->description,
              "1 day(s) aerial coverage");
    EXPECT_EQ(findLine(budget, "3120 · Drone package + pilot", BudgetScenario::Hybrid)->total,
              1464);
}

TEST(BudgetLines, SceneWithoutPlanEntryIsPracticalInBoth) {
    const Breakdown b = fourSceneFilm();
    // With no plan entries every scene is practical in both scenarios, so the shoot-driven
    // departments must price identically.
    const Budget budget = price(b, MethodologyPlan{});
    // Same shoot in both: only the G&E package rate and the post VFX approach differ.
    for (Department d : {Department::AtlCast, Department::ProdStaff, Department::Camera,
                         Department::ArtSet, Department::Locations, Department::Transport}) {
        const DepartmentSummary* s = findDepartment(budget, d);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->traditional, s->hybrid) << s->label;
    }
    // The hybrid has no wall days, and its practical days equal the traditional shoot days.
    EXPECT_EQ(budget.schedule.hybridVolumeDays, 0);
    EXPECT_EQ(budget.schedule.hybridPracticalDays, budget.schedule.traditionalShootDays);
    expectBudgetInvariants(budget);
}

// ---------------------------------------------------------------------------------------------
// Summaries

BudgetLineItem line(std::string account, BudgetScenario sc, std::int64_t total,
                    Department d = Department::Camera) {
    // A bare line item holding only the fields the summary functions read: account, scenario,
    // total and department.
    BudgetLineItem l;
    l.account = std::move(account);
    l.scenario = sc;
    l.total = total;
    l.department = d;
    return l;
}

TEST(BudgetDeltaDrivers, LargestNetFirstTiesByFirstOccurrenceZerosDropped) {
    using S = BudgetScenario;
    // F is a Both line and G belongs to Sound, so neither enters the Camera drivers. The two A
    // lines net per account: 250 - 1000 = -750.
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
    // An account whose net is zero is dropped, so an all-even department has no drivers at all.
    EXPECT_TRUE(departmentDeltaDrivers(even, Department::Camera).empty());
}

TEST(BudgetTotals, SavingsPercentOneDecimalAndZeroWithoutTraditional) {
    // Two hand-made summaries. Totals must sum them without reading any line item.
    std::vector<DepartmentSummary> depts(2);
    depts[0] = {Department::Camera, "Camera", 300000, 200000, -100000, {}};
    depts[1] = {Department::Sound, "Production Sound", 0, 1000, 1000, {}};
    // Traditional is 300,000 and hybrid 200,000 + 1,000 = 201,000. Savings are 99,000, and 99,000
    // / 300,000 gives 33.0%.
    const BudgetTotals t = budgetTotals(depts);
    EXPECT_EQ(t.traditional, 300000);
    EXPECT_EQ(t.hybrid, 201000);
    EXPECT_EQ(t.savings, 99000);
    EXPECT_DOUBLE_EQ(t.savingsPct, 33.0);

    // With a traditional total of zero, savings are 0 - 1,005 = -1,005 and the percentage is
    // reported as 0 rather than dividing by zero.
    depts[0] = {Department::Camera, "Camera", 0, 5, 5, {}};
    const BudgetTotals zero = budgetTotals(depts);
    EXPECT_EQ(zero.savings, -1005);
    EXPECT_DOUBLE_EQ(zero.savingsPct, 0);
}

// ---------------------------------------------------------------------------------------------
// Odd input: no failure, no NaN, no negative figure.

TEST(BudgetOddInput, EmptyBreakdownAndMalformedValues) {
    // An empty breakdown must still price: no crew lines without shoot days, while the allowance,
    // post and overhead lines remain.
    const Budget empty = price(Breakdown{}, MethodologyPlan{});
    expectBudgetInvariants(empty);
    EXPECT_EQ(empty.schedule, BudgetSchedule{});
    // With no shoot day there is no crew line, but the allowances, post and overheads remain.
    EXPECT_EQ(findLine(empty, "2100 · Line producer", BudgetScenario::Traditional), nullptr);
    EXPECT_NE(findLine(empty, "5000 · Editor + suite", BudgetScenario::Hybrid), nullptr);

    // Negative eighths, setup minutes, crowd, runtime and ceiling plus a NaN contingency must give
    // no failure, no NaN and no negative figure.
    Breakdown odd = fourSceneFilm();
    odd.scenes[0].pageEighths = -40;
    odd.scenes[1].suggestedShots[0].setupMinutes = -500;
    odd.scenes[1].suggestedShots[0].crowdSize = -3;
    Project p = project();
    p.targetRuntimeMin = -5;
    p.budgetCeiling = -1000000;
    p.preferences.contingencyPct = std::numeric_limits<double>::quiet_NaN();
    const Budget budget = price(odd, fourScenePlan(odd), p);
    expectBudgetInvariants(budget);
    // The lines that depend on runtime, ceiling and contingency are dropped instead of priced from
    // the malformed values.
    EXPECT_EQ(findLine(budget, "5100 · Sound edit + mix", BudgetScenario::Traditional), nullptr);
    EXPECT_EQ(findLine(budget, "1100 · Story & rights", BudgetScenario::Both), nullptr);
    EXPECT_EQ(findLine(budget, "7000 · Contingency", BudgetScenario::Traditional), nullptr);
}

// ---------------------------------------------------------------------------------------------
// JSON

TEST(BudgetJson, FieldOrderOptionalNotesAndRoundTrip) {
    const Breakdown b = fourSceneFilm();
    const Budget budget = price(b, fourScenePlan(b));
    // Converting to Json and back must keep both the key order and every field.
    const Json j = budget;
    std::vector<std::string> keys;
    // The keys are expected in the struct's field order, so the Json type must keep insertion
    // order.
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"engineVersion", "projectId", "rateCardVersion",
                                              "generatedAt", "lineItems", "departments", "totals",
                                              "schedule", "assumptions"}));
    const Json& first = j["lineItems"][0];
    // Enums serialize as strings such as ATL_STORY and both. A whole quantity prints as 1, the
    // missing note is omitted, and empty drivers print as [].
    EXPECT_EQ(first.dump(),
              R"j({"id":"bli_1","department":"ATL_STORY","account":"1100 · Story & rights",)j"
              R"j("description":"Option/purchase + WGA-adjacent script costs (allowance)",)j"
              R"j("quantity":1,"unit":"allow","rate":36000,"total":36000,"scenario":"both",)j"
              R"j("source":"allow:1.5% of ceiling","drivenBySceneIds":[]})j");
    EXPECT_EQ(j["totals"].dump(),
              R"j({"traditional":703230,"hybrid":713984,"savings":-10754,"savingsPct":-1.5})j");
    EXPECT_EQ(j["departments"][0]["label"], "Story & Rights");
    EXPECT_EQ(j["schedule"]["hybridVolumeDays"], 2);

    // The round trip must reproduce an equal Budget, which covers every line, summary, total,
    // schedule field and assumption.
    EXPECT_EQ(j.get<Budget>(), budget);
}

}  // namespace
}  // namespace orvex::core
