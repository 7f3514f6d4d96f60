/*
 * Prices the four-scene fixture film with a fixed clock and checks the result against hand-worked
 * figures. It covers every line item in creation order, the department sums and their top delta
 * drivers, the totals and schedule, and the texts, sources, units and notes of selected lines. It
 * also checks that a per-scene user override is priced like the same methodology given as the
 * recommendation. Each test rebuilds its own breakdown and plan, so no state passes between tests,
 * and the first two also run the shared budget invariants.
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

// The four-scene film of budget_fixtures.hpp, priced line by line by hand.

struct Expected {
    // Matched exactly, including the number prefix and the middle-dot separator; in this film each
    // account appears at most once per scenario.
    std::string account;
    BudgetScenario scenario;
    // Stored as floating point on the line, so it is compared with EXPECT_DOUBLE_EQ; every
    // expected quantity here is whole.
    double quantity;
    std::int64_t rate;
    // Not always quantity times the listed rate, because the rate is shown rounded while the total
    // is not; the tracking tech line is the case here.
    std::int64_t total;
};

// Expected order: Both lines for story, producer and director, then cast per scenario, the
// traditional and hybrid production blocks, volume, AI and coverage lines, post, and finally
// below-the-line and contingency for each scenario.
TEST(BudgetFourSceneFilm, LinesInCreationOrderWithHandFigures) {
    const Breakdown b = fourSceneFilm();
    // price uses kRateCard, the default test project and the fixed fixture clock.
    const Budget budget = price(b, fourScenePlan(b));
    using S = BudgetScenario;
    // Short aliases keep the table of expected lines readable.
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
        // Unshootable shots r = 5 (scenes 3 and 4). The set-extension and full-CG tags sit in the
        // impossible scene, already counted whole, so they add nothing and take no line; the
        // cleanup tag counts: round(5 × 0.25) + 1 = 2 seam shots.
        {"5200 · Environment VFX (comp/CG)", T, 5, 4200, 21000},
        {"5201 · Cleanup & seam VFX", H, 2, 900, 1800},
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
        {"7000 · Contingency", T, 1, 63090, 63090},  // 10% of 630,900
        {"6000 · Insurance, legal, fringe true-up", H, 1, 9722, 9722},
        {"6100 · Deliverables + festival marketing seed", H, 1, 38000, 38000},
        {"7000 · Contingency", H, 1, 64236, 64236},  // 10% of 642,356 = 64,235.6
    };
    // Asserting here stops the test before the loop can index past either vector, so an added or
    // dropped line fails on the count first.
    ASSERT_EQ(budget.lineItems.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const BudgetLineItem& line = budget.lineItems[i];
        const Expected& e = expected[i];
        // Tags any failure inside the loop with the line's id and account.
        SCOPED_TRACE(line.id + " " + line.account);
        // Ids are "bli_" plus the 1-based creation position, so emitting one line earlier or later
        // shifts every id after it.
        EXPECT_EQ(line.id, "bli_" + std::to_string(i + 1));
        EXPECT_EQ(line.account, e.account);
        EXPECT_EQ(line.scenario, e.scenario);
        EXPECT_DOUBLE_EQ(line.quantity, e.quantity);
        EXPECT_EQ(line.rate, e.rate);
        // These totals are what the department and scenario sums add up.
        EXPECT_EQ(line.total, e.total);
    }
    // Re-derives the departments and totals from these same lines.
    expectBudgetInvariants(budget);
}

// Department figures are per-scenario sums of the lines above. For example, virtual production
// hybrid is 56,000 + 28,000 + 7,320 + 5,856 + 3,904 + 1,769 + 2,074 + 22,000 + 5,500 = 132,423,
// and the traditional side has none of those lines.
TEST(BudgetFourSceneFilm, DepartmentsTotalsAndSchedule) {
    const Breakdown b = fourSceneFilm();
    const Budget budget = price(b, fourScenePlan(b));

    const DepartmentSummary* vp = findDepartment(budget, Department::VirtualProduction);
    ASSERT_NE(vp, nullptr);
    EXPECT_EQ(vp->label, "Virtual Production");
    EXPECT_EQ(vp->traditional, 0);
    EXPECT_EQ(vp->hybrid, 132423);
    EXPECT_EQ(vp->delta, 132423);
    // Drivers are the three lines with the largest change, largest first, each given with a signed
    // dollar amount and thousands separators; the next line would have been the VP supervisor at
    // +7,320.
    EXPECT_EQ(vp->deltaDrivers, (std::vector<std::string>{
                                    "4400 · LED volume — shoot days: +$56,000 in hybrid",
                                    "4401 · LED volume — prep/tech + test day: +$28,000 in hybrid",
                                    "4420 · VAD — bespoke environments: +$22,000 in hybrid"}));

    const DepartmentSummary* art = findDepartment(budget, Department::ArtSet);
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->label, "Art & Set Construction");
    // 71,448 = designer 4,392 + art director 3,416 + set dresser 2,440 + set construction 61,200;
    // the hybrid 7,686 is the three crew lines over three days.
    EXPECT_EQ(art->traditional, 71448);
    EXPECT_EQ(art->hybrid, 7686);
    EXPECT_EQ(art->delta, -63762);
    // Negative amounts use the Unicode minus U+2212 rather than a hyphen. Ranking is by size of
    // change, so −1,098 comes before −854 and the set dresser at −610 is left out.
    EXPECT_EQ(art->deltaDrivers,
              (std::vector<std::string>{"2430 · Set construction: \u2212$61,200 in hybrid",
                                        "2400 · Production designer: \u2212$1,098 in hybrid",
                                        "2410 · Art director: \u2212$854 in hybrid"}));

    const DepartmentSummary* grip = findDepartment(budget, Department::GripElectric);
    ASSERT_NE(grip, nullptr);
    // Traditional is gaffer 3,660 + key grip 3,416 + swing 6,588 + night premium 4,740 + G&E 4,800
    // + dolly 470 = 23,674. Hybrid uses three days and the 950 package: 2,745 + 2,562 + 4,941 +
    // 4,740 + 2,850 + 470 = 18,308.
    EXPECT_EQ(grip->traditional, 23674);
    EXPECT_EQ(grip->hybrid, 18308);

    // Cast costs the same in both scenarios: no drivers.
    const DepartmentSummary* cast = findDepartment(budget, Department::AtlCast);
    ASSERT_NE(cast, nullptr);
    // 22,276 = leads 15,860 + supporting 3,904 + day players 2,196 + crowd 316, so the
    // background/crowd line is counted under cast.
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

    // Totals add every department, contingency included. Savings is traditional minus hybrid,
    // which is negative here because the hybrid plan costs more.
    EXPECT_EQ(budget.totals.traditional, 693990);
    EXPECT_EQ(budget.totals.hybrid, 706592);
    EXPECT_EQ(budget.totals.savings, -12602);
    // The percentage is rounded to one decimal place before it is stored.
    EXPECT_DOUBLE_EQ(budget.totals.savingsPct, -1.8);  // -12,602 / 693,990 = -1.816%

    // In field order: traditional shoot days 4, hybrid practical days 1, hybrid volume days 2,
    // volume prep days 2, then company moves 2 traditional and 1 hybrid.
    EXPECT_EQ(budget.schedule, (BudgetSchedule{4, 1, 2, 2, 2, 1}));
    expectBudgetInvariants(budget);
}

// Checks the budget's provenance strings and, for a sample of lines, the description, the source
// tag and the ordered ids of the scenes that drove each line.
TEST(BudgetFourSceneFilm, TextsAndProvenance) {
    const Breakdown b = fourSceneFilm();
    const Budget budget = price(b, fourScenePlan(b));
    // The engine and rate-card strings come from the code and kRateCard; the timestamp is the
    // fixed clock written as ISO 8601 UTC with milliseconds.
    EXPECT_EQ(budget.engineVersion, "be-1.3.0");
    EXPECT_EQ(budget.projectId, "prj_test");
    EXPECT_EQ(budget.rateCardVersion, "RC-2026.07");
    EXPECT_EQ(budget.generatedAt, "2026-07-01T12:00:00.000Z");

    using S = BudgetScenario;
    struct Text {
        std::string account;
        S scenario;
        std::string description;
        std::string source;
        // Compared as an ordered vector, so the ids must appear in scene order; an empty vector
        // means the line names no driving scene.
        std::vector<std::string> driven;
    };
    // A description's count need not equal the line's quantity. Day players read "2 day player(s)"
    // with quantity 4, and the brain-bar line reads "2 shoot day(s)" with quantity 4 for its ×2
    // operators.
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
         "5 shot(s) — green screen comps & CG env for unshootable worlds + tagged full-CG coverage",
         "RC:post.vfxShotComplex",
         {"scn_003", "scn_004"}},
        {"5201 · Cleanup & seam VFX",
         S::Hybrid,
         "2 shot(s) — wall-edge fixes, rig removal, user cleanup tags",
         "RC:post.vfxShotSimple",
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
    // ASSERT_NE returns from the whole test on the first missing line, so entries after it go
    // unchecked.
    for (const Text& t : texts) {
        SCOPED_TRACE(t.account);
        const BudgetLineItem* line = findLine(budget, t.account, t.scenario);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->description, t.description);
        EXPECT_EQ(line->source, t.source);
        EXPECT_EQ(line->drivenBySceneIds, t.driven);
    }
    // Each kind of line carries its own unit string: day for crew, flat for permits, scene for set
    // construction, environment for VAD, shot for VFX and week for cast.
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
    // Notes is optional; lines without a note leave it unset rather than empty.
    EXPECT_FALSE(findLine(budget, "2100 · Line producer", S::Traditional)->notes.has_value());

    // Text and order are both fixed. The first entry names the chosen volume band, which here is
    // the major-market stage.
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

// Sets the rooftop scene's recommendation to Practical with a Hybrid user override. Equal totals
// show that pricing follows the override rather than the recommendation.
TEST(BudgetFourSceneFilm, UserOverrideIsTheHybridMethodology) {
    const Breakdown b = fourSceneFilm();
    MethodologyPlan plan = fourScenePlan(b);
    // The rooftop recommended PRACTICAL, overridden to HYBRID, prices as the original plan.
    plan.scenes[1].recommended = Methodology::Practical;
    plan.scenes[1].userOverride = Methodology::Hybrid;
    const Budget overridden = price(b, plan);
    // Only the totals struct is compared, so any differences in lines or texts would not fail this
    // test.
    EXPECT_EQ(overridden.totals, price(b, fourScenePlan(b)).totals);
}

}  // namespace
}  // namespace orvex::core
