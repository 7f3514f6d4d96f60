/*
 * Exercises stage scoring and ranking against a fixed clock, then the derivation of requirements
 * from a breakdown and methodology plan. scoreStage adds points for wall and floor fit, projected
 * spend against the budgeted wall lines, support, logistics by region position and listing
 * freshness, and emits ordered ✓/△/✗ reasons. Any ✗ disqualifies the stage and caps its score.
 * rankStages puts qualifying stages the lines can pay for first, then overruns by size, then
 * disqualified stages. deriveStageRequirements and stageRegionsFor build the StageRequirements
 * those two consume.
 */
#include "core/economics/stage_matching.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvex::core {
namespace {

// Milliseconds in one day (24 × 3,600 × 1,000), used to move the clock by whole or fractional
// days.
constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kJuly1st2026 = 1782864000000;  // 2026-07-01T00:00:00Z
// A fixed "now" keeps the freshness points and the day counts in the caution text deterministic.
const FixedClock kJuly1st(kJuly1st2026);

// With every region listed, no catalog stage is disqualified for its region by default.
const std::vector<std::string> kEveryRegion{"us-south",   "us-west", "canada",     "uk",
                                            "eastern-eu", "india",   "us-midwest", "australia-nz"};

// Ten shoot days and four prep days on 8 m sets, nothing special required; the budget's wall
// lines allow $250,000.
StageRequirements plainRequirements(std::vector<std::string> regions = kEveryRegion) {
    StageRequirements r;
    r.volumeShootDays = 10;
    r.prepDays = 4;
    r.regions = std::move(regions);
    // The projected spend, day rate × shoot days + prep rate × prep days, is compared against this
    // figure.
    r.budgetedVolumeSpend = 250'000;
    return r;
}

const StageOption& stage(std::string_view id) {
    const StageOption* s = findStage(id);
    // Throwing turns a mistyped id into a test failure instead of a null dereference.
    if (s == nullptr) throw std::invalid_argument("no stage " + std::string(id));
    return *s;
}

// Collects ids in ranked order so a whole ranking can be compared in one assertion.
std::vector<std::string> idsOf(const std::vector<StageMatch>& matches) {
    std::vector<std::string> ids;
    for (const StageMatch& m : matches) ids.push_back(m.option.id);
    return ids;
}

bool hasReason(const StageMatch& m, std::string_view text) {
    // Matches a whole reason string exactly, not a substring.
    return std::find(m.reasons.begin(), m.reasons.end(), text) != m.reasons.end();
}

// Toronto on plain requirements, home region, verified 20 days before the clock:
// wall 20/8 ≥ 1.4 → 18, curve 200 → 6, floor 15 ≥ 5 + 3 → 3, no ceiling needed → 3 (fit 30);
// projected 209,000 within the 250,000 budgeted → 24; full team 12 + brain bar 5, pitch 2.1 → 0
// (support 17); home 10 + minimum 2 ≤ 5 → 5 (logistics 15); freshness 10. Total 96.
TEST(StageScoring, QualifyingStageScoresEveryGroupWithReasonsInOrder) {
    const StageMatch m = scoreStage(plainRequirements({"canada"}), stage("stg_tor01"), kJuly1st);
    EXPECT_FALSE(m.disqualified);
    EXPECT_EQ(m.fitScore, 96);
    // 175,000 shoot + 34,000 prep = 209,000.
    EXPECT_EQ(m.estTotalCost, 10 * 17500 + 4 * 8500);
    EXPECT_EQ(m.budgetedVolumeSpend, 250'000);
    EXPECT_EQ(m.dayRateText, "$17,500/day");
    EXPECT_EQ(m.spendNote, "projected $209,000 vs $250,000 budgeted");
    // Reasons come in group order: wall, floor, cost, support, logistics. A fresh listing adds no
    // line, and no ceiling line appears because none was asked for.
    EXPECT_EQ(m.reasons,
              (std::vector<std::string>{
                  "✓ Wall width 20m gives generous framing headroom for 8m sets.",
                  "✓ Comfortable practical floor beyond the protected performance area.",
                  "✓ $17,500/day: projected $209,000 vs $250,000 budgeted — fits the budget's LED "
                  "volume lines.",
                  "✓ In-house UE team can own environments end-to-end — no external TD hire "
                  "needed.",
                  "✓ Brain-bar crew included in the day rate.",
                  "✓ Home-region stage — no travel/housing load."}));
}

// Chicago with a ceiling needed, us-midwest second in the list, verified 77 days before:
// wall 10/8 = 1.25 → 13, floor 8 ≥ 8 → 3, no panels → 0 (fit 16); 33,600 fits → 24; no UE support
// (support 0); position 1 → 6 + minimum 1 ≤ 5 → 5; freshness 7. Total 58.
TEST(StageScoring, CautionsForMissingCeilingAndSupport) {
    StageRequirements req = plainRequirements({"us-south", "us-midwest"});
    req.needsCeiling = true;
    const StageMatch m = scoreStage(req, stage("stg_chi01"), kJuly1st);
    EXPECT_FALSE(m.disqualified);
    EXPECT_EQ(m.fitScore, 58);
    EXPECT_EQ(m.reasons,
              (std::vector<std::string>{
                  "✓ Wall width 10m fits the widest planned set with margin.",
                  "✓ Comfortable practical floor beyond the protected performance area.",
                  "△ No ceiling panels — sky ambience must come from supplemental fixtures.",
                  "✓ $2,800/day: projected $33,600 vs $250,000 budgeted — fits the budget's LED "
                  "volume lines.",
                  "△ No UE support — production must bring the entire brain bar + TD."}));
    // The same requirements on a stage with ceiling panels turn the caution into a ✓ line.
    EXPECT_TRUE(hasReason(scoreStage(req, stage("stg_tor01"), kJuly1st),
                          "✓ Ceiling panels available for interactive top light "
                          "(exterior/impossible worlds)."));
}

// Cost points reward a stage whose projected spend fits the budget's wall lines: full at or
// under, falling linearly to none at twice them. Only the rates differ between the variants.
TEST(StageScoring, CostPointsFollowProjectedSpendAgainstTheBudgetedLines) {
    StageRequirements req = plainRequirements({"canada"});
    // With no prep days the projection is just day rate × 10, so the cases below move in steps of
    // 10 × the rate.
    req.prepDays = 0;
    req.budgetedVolumeSpend = 100'000;
    const auto scored = [&](std::int64_t dayRate) {
        // A copy of the catalog entry, so changing its rate leaves the catalog untouched.
        StageOption s = stage("stg_tor01");
        s.dayRate = dayRate;
        return scoreStage(req, s, kJuly1st);
    };
    // Every case is measured against this baseline score.
    const int full = scored(10'000).fitScore;  // projected 100,000: exactly the lines
    const struct {
        std::int64_t dayRate;
        int lost;
        const char* reason;
    } cases[] = {
        {5'000, 0,
         "✓ $5,000/day: projected $50,000 vs $100,000 budgeted — fits the budget's LED volume "
         "lines."},
        {12'500, 6,
         "△ $12,500/day: projected $125,000 vs $100,000 budgeted — $25,000 over the budget's LED "
         "volume lines."},
        {15'000, 12,
         "△ $15,000/day: projected $150,000 vs $100,000 budgeted — $50,000 over the budget's LED "
         "volume lines."},
        {20'000, 24,
         "△ $20,000/day: projected $200,000 vs $100,000 budgeted — $100,000 over the budget's LED "
         "volume lines."},
        {26'000, 24,
         "△ $26,000/day: projected $260,000 vs $100,000 budgeted — $160,000 over the budget's LED "
         "volume lines."},
    };
    // Loss is linear in the overrun: 125,000 is 25% over, so 24 × 0.25 = 6 points. 200,000 is 100%
    // over and loses all 24. 260,000 loses no more than 24, and 50,000 gains nothing beyond full
    // points.
    for (const auto& c : cases) {
        const StageMatch m = scored(c.dayRate);
        EXPECT_EQ(full - m.fitScore, c.lost) << c.dayRate;
        EXPECT_TRUE(hasReason(m, c.reason)) << c.dayRate;
    }
}

struct WallCase {
    const char* stageId;
    const char* reason;
};

TEST(StageScoring, WallWidthBandsAgainstFourteenMetreSets) {
    const WallCase cases[] = {
        {"stg_tor01", "✓ Wall width 20m gives generous framing headroom for 14m sets."},
        {"stg_prg01", "✓ Wall width 18m fits the widest planned set with margin."},
        {"stg_alb01",
         "△ Wall width 14m is tight against 14m sets — expect framing discipline on wides."},
        {"stg_chi01",
         "△ Wall narrower than the widest planned set — wides move to hybrid seams or another "
         "stage."},
    };
    StageRequirements req = plainRequirements();
    // Ratios against 14m: 20/14 ≈ 1.43 is generous, 18/14 ≈ 1.29 fits with margin, 14/14 = 1.0 is
    // tight, and 10 < 14 is narrower than the set.
    req.maxSetWidthM = 14;
    for (const WallCase& c : cases) {
        EXPECT_TRUE(hasReason(scoreStage(req, stage(c.stageId), kJuly1st), c.reason)) << c.stageId;
    }
}

struct RegionCase {
    const char* name;
    std::vector<std::string> regions;
    int score;
    bool disqualified;
};

// Toronto (see above: 96 at home) with canada moved along the list: positions 1 and 2 earn 6
// instead of 10, later positions 3; outside the list it is disqualified and capped at
// min(25, fit 27 without floor comfort + support 17).
TEST(StageScoring, LogisticsPointsFollowTheRegionPosition) {
    const RegionCase cases[] = {
        {"home", {"canada", "us-south"}, 96, false},
        {"second", {"us-south", "canada"}, 92, false},
        {"third", {"us-south", "uk", "canada"}, 92, false},
        {"fourth", {"us-south", "uk", "india", "canada"}, 89, false},
        {"sixth", {"us-south", "uk", "india", "us-west", "eastern-eu", "canada"}, 89, false},
        {"absent", {"us-south", "uk"}, 25, true},
    };
    // Second and third place cost 4 points (96 → 92); fourth and later cost 7 (89). Absent from
    // the list disqualifies the stage, which is then capped at 25.
    for (const RegionCase& c : cases) {
        const StageMatch m = scoreStage(plainRequirements(c.regions), stage("stg_tor01"), kJuly1st);
        EXPECT_EQ(m.fitScore, c.score) << c.name;
        EXPECT_EQ(m.disqualified, c.disqualified) << c.name;
        // The home-region ✓ line appears only when the stage's region heads the list.
        EXPECT_EQ(hasReason(m, "✓ Home-region stage — no travel/housing load."),
                  std::string(c.name) == "home")
            << c.name;
    }
    // The ✗ line names the stage's own region, not the listed ones.
    EXPECT_TRUE(hasReason(scoreStage(plainRequirements({"uk"}), stage("stg_tor01"), kJuly1st),
                          "✗ Region canada is outside the production's acceptable travel set."));
}

struct FreshnessCase {
    double daysSinceVerified;
    int score;
    const char* caution;  // nullptr when none
};

// Toronto was verified on 2026-06-11; at home on plain requirements it scores 86 + freshness.
TEST(StageScoring, FreshnessByListingAge) {
    const FreshnessCase cases[] = {
        {-3, 96, nullptr},  // verified after today's date: age 0
        {20, 96, nullptr},
        {30, 96, nullptr},
        {31, 93, nullptr},
        {100, 90, "△ Listing last verified 100 days ago — confirm rates before shortlisting."},
        {100.5, 90, "△ Listing last verified 101 days ago — confirm rates before shortlisting."},
        {181, 87, "△ Listing last verified 181 days ago — confirm rates before shortlisting."},
    };
    // The listing date: 20 days before the fixed clock.
    const std::int64_t verified = kJuly1st2026 - 20 * kDayMs;
    for (const FreshnessCase& c : cases) {
        // The cast keeps fractional days, so 100.5 days is exactly 8,683,200,000 ms. A negative
        // offset puts "now" before the verification date.
        const FixedClock clock(verified + static_cast<std::int64_t>(c.daysSinceVerified * kDayMs));
        const StageMatch m = scoreStage(plainRequirements({"canada"}), stage("stg_tor01"), clock);
        EXPECT_EQ(m.fitScore, c.score) << c.daysSinceVerified;
        // A staleness caution, when present, is always the last reason.
        const std::string last = m.reasons.back();
        if (c.caution) {
            EXPECT_EQ(last, c.caution);
        } else {
            // rfind with start position 0 is a starts-with test: any "△ Listing" line here is a
            // failure.
            EXPECT_EQ(last.rfind("△ Listing", 0), std::string::npos) << c.daysSinceVerified;
        }
    }
}

// A disqualified stage keeps only min(25, fit + support): Mission Road 27 + 20 → 25; the Chicago
// co-op 16 + 0 → 16.
TEST(StageScoring, DisqualifiedScoreIsCappedAtTwentyFive) {
    StageRequirements req = plainRequirements();
    // Zero shoot and prep days make each stage's minimum exceed the plan, which disqualifies all
    // of them.
    req.volumeShootDays = 0;
    req.prepDays = 0;
    const StageMatch la = scoreStage(req, stage("stg_la03"), kJuly1st);
    EXPECT_TRUE(la.disqualified);
    EXPECT_EQ(la.fitScore, 25);
    // The disqualifying ✗ line leads the reasons.
    EXPECT_EQ(la.reasons.front(), "✗ 3-day minimum exceeds the plan's 0 total volume days.");
    const StageMatch chi = scoreStage(req, stage("stg_chi01"), kJuly1st);
    EXPECT_TRUE(chi.disqualified);
    EXPECT_EQ(chi.fitScore, 16);
}

TEST(StageScoring, FloorDisqualificationNamesBothSizes) {
    StageRequirements req = plainRequirements();
    // Width and depth are checked separately: 12×9 fails on depth alone, while 14×10 holds 12×10.
    req.minFloorM = {12, 10};
    const StageMatch atx = scoreStage(req, stage("stg_atx01"), kJuly1st);
    EXPECT_TRUE(atx.disqualified);
    EXPECT_EQ(atx.reasons.front(),
              "✗ Floor 12×9m cannot hold the protected 12×10m performance space.");
    EXPECT_FALSE(scoreStage(req, stage("stg_prg01"), kJuly1st).disqualified);  // 14×10

    req.minFloorM = {5.5, 4};
    EXPECT_FALSE(scoreStage(req, stage("stg_chi01"), kJuly1st).disqualified);
    req.minFloorM = {8.5, 4};
    // 8.5m width exceeds Chicago's 8m even though its 6m depth has room. Whole sizes print without
    // a decimal, fractional ones with it.
    EXPECT_EQ(scoreStage(req, stage("stg_chi01"), kJuly1st).reasons.front(),
              "✗ Floor 8×6m cannot hold the protected 8.5×4m performance space.");
}

TEST(StageRanking, PlainFloorDisqualifiesNoStage) {
    // With the default floor, all regions and no car work, every catalog stage qualifies.
    for (const StageMatch& m : rankStages(plainRequirements(), stageCatalog(), kJuly1st)) {
        EXPECT_FALSE(m.disqualified) << m.option.id;
    }
}

TEST(StageRanking, CarWorkDisqualifiesTheStagesWithoutCarProcess) {
    StageRequirements req = plainRequirements();
    req.needsCarWork = true;
    std::vector<std::string> out;
    const auto matches = rankStages(req, stageCatalog(), kJuly1st);
    for (const StageMatch& m : matches) {
        if (!m.disqualified) continue;
        out.push_back(m.option.id);
        ASSERT_GE(m.reasons.size(), 2u);
        EXPECT_EQ(m.reasons[0],
                  "✗ Script requires vehicle process work; stage does not support it.");
        // Lacking car support yields a single ✗ line; the next reason is not another one.
        EXPECT_EQ(m.reasons[1].rfind("✗", 0), std::string::npos) << m.option.id;
    }
    EXPECT_EQ(out, (std::vector<std::string>{"stg_alb01", "stg_chi01"}));
    // Disqualified stages sort after every qualifying one.
    EXPECT_FALSE(matches.back().option.carCapable);
}

// With no volume days every stage is disqualified by its minimum; all but the Chicago co-op
// (16) reach the cap of 25, so the list stays in catalog order with Chicago last.
TEST(StageRanking, NoVolumeDaysDisqualifiesEveryStageAndTiesKeepCatalogOrder) {
    StageRequirements req = plainRequirements();
    req.volumeShootDays = 0;
    req.prepDays = 0;
    const auto matches = rankStages(req, stageCatalog(), kJuly1st);
    ASSERT_EQ(matches.size(), 10u);
    EXPECT_EQ(idsOf(matches),
              (std::vector<std::string>{"stg_atx01", "stg_atl02", "stg_alb01", "stg_la03",
                                        "stg_tor01", "stg_lon01", "stg_prg01", "stg_hyd01",
                                        "stg_syd01", "stg_chi01"}));
    for (const StageMatch& m : matches) {
        EXPECT_TRUE(m.disqualified);
        EXPECT_EQ(m.reasons.front(), "✗ " + std::to_string(m.option.minDays) +
                                         "-day minimum exceeds the plan's 0 total volume days.");
        // No volume days means no projected spend for any stage.
        EXPECT_EQ(m.estTotalCost, 0);
    }
}

TEST(StageRanking, QualifyingFirstThenScoreAndEqualScoresKeepInputOrder) {
    StageOption first = stage("stg_tor01");
    first.id = "stg_twin_a";
    StageOption second = first;
    second.id = "stg_twin_b";
    const StageOption far = stage("stg_hyd01");  // india, outside the list below
    const std::vector<StageOption> catalog{far, second, first, stage("stg_chi01")};
    // The twins score the same; the second is listed first in the input and must stay first.
    const auto matches =
        rankStages(plainRequirements({"us-south", "canada", "us-midwest"}), catalog, kJuly1st);
    EXPECT_EQ(idsOf(matches),
              (std::vector<std::string>{"stg_twin_b", "stg_twin_a", "stg_chi01", "stg_hyd01"}));
    EXPECT_EQ(matches[0].fitScore, matches[1].fitScore);
    EXPECT_TRUE(matches[3].disqualified);
}

// A qualifying stage the wall lines can pay for ranks above a better-scoring one they cannot;
// over the lines, the smaller overrun comes first; disqualified stages stay last.
TEST(StageRanking, StagesTheWallLinesCanPayForComeFirst) {
    StageRequirements req = plainRequirements({"us-south", "canada", "eastern-eu"});
    req.budgetedVolumeSpend = 100'000;  // 10 shoot + 4 prep days
    const auto matches = rankStages(
        req,
        std::vector<StageOption>{stage("stg_atl02"), stage("stg_tor01"), stage("stg_prg01"),
                                 stage("stg_atx01"), stage("stg_hyd01")},
        kJuly1st);
    // Prague's 92,400 fits; over the lines Austin's 101,800 is the smallest overrun, then
    // Toronto's 209,000 and Atlanta's 312,000; Hyderabad is in India, outside the regions.
    EXPECT_EQ(idsOf(matches), (std::vector<std::string>{"stg_prg01", "stg_atx01", "stg_tor01",
                                                        "stg_atl02", "stg_hyd01"}));
    EXPECT_LE(matches[0].estTotalCost, 100'000);
    // Prague scores lower than Austin yet leads, because only Prague's projection fits the lines.
    EXPECT_LT(matches[0].fitScore, matches[1].fitScore);  // fitting the lines comes first
    EXPECT_TRUE(matches[4].disqualified);
}

// Equal scores rank the lower projected spend first, then keep catalog order.
TEST(StageRanking, TiesBreakOnLowerProjectedSpend) {
    StageOption dear = stage("stg_tor01");
    dear.id = "stg_dear";
    StageOption cheap = dear;
    cheap.id = "stg_cheap";
    // 16,500 × 10 + 8,500 × 4 = 199,000, still within 250,000, so cost points match dear's.
    cheap.dayRate -= 1000;  // still fits the lines: the same points
    StageOption twin = cheap;
    twin.id = "stg_twin";
    const std::vector<StageOption> catalog{dear, cheap, twin};
    const auto matches = rankStages(plainRequirements({"canada"}), catalog, kJuly1st);
    // Cheap and twin tie on score and spend, so input order decides between them; dear ties on
    // score but projects 10,000 more.
    EXPECT_EQ(idsOf(matches), (std::vector<std::string>{"stg_cheap", "stg_twin", "stg_dear"}));
    EXPECT_EQ(matches[0].fitScore, matches[2].fitScore);
}

// ---------------------------------------------------------------------------------------------
// Requirements

struct SceneSpec {
    IntExt intExt;
    EnvironmentClass cls;
    Methodology methodology;
};

struct RequirementCase {
    const char* name;
    std::vector<SceneSpec> scenes;
    double maxSetWidthM;
    bool needsCeiling;
    bool needsCarWork;
};

// Gives each scene a 1-based index and a matching id in both the breakdown and the plan, which is
// how a plan entry is paired with its scene.
void addScene(Breakdown& b, MethodologyPlan& p, const SceneSpec& spec) {
    Scene s;
    s.index = static_cast<int>(b.scenes.size()) + 1;
    s.id = sceneId(s.index);
    s.intExt = spec.intExt;
    s.environmentClass = spec.cls;
    b.scenes.push_back(s);
    ScenePlan plan;
    plan.sceneId = s.id;
    plan.sceneIndex = s.index;
    plan.recommended = spec.methodology;
    p.scenes.push_back(plan);
}

TEST(StageRequirementsTest, VolumeScenesSetWidthCeilingAndCarWork) {
    using E = EnvironmentClass;
    using M = Methodology;
    // Only volume and hybrid scenes count. The default width is 8; impossible and exotic scenes
    // need 14, period builds 12, vehicles 9. Exterior, int/ext, unknown and impossible scenes need
    // a ceiling, and vehicles need car work.
    const RequirementCase cases[] = {
        {"no scenes", {}, 8, false, false},
        {"interior on volume", {{IntExt::Int, E::OrdinaryInterior, M::Volume}}, 8, false, false},
        {"exterior hybrid", {{IntExt::Ext, E::OrdinaryExterior, M::Hybrid}}, 8, true, false},
        {"impossible interior", {{IntExt::Int, E::Impossible, M::Volume}}, 14, true, false},
        {"exotic interior", {{IntExt::Int, E::ExoticLocation, M::Volume}}, 14, false, false},
        {"period build", {{IntExt::Int, E::PeriodBuild, M::Volume}}, 12, false, false},
        {"vehicle unknown", {{IntExt::Unknown, E::Vehicle, M::Hybrid}}, 9, true, true},
        {"int/ext", {{IntExt::IntExt, E::OrdinaryInterior, M::Volume}}, 8, true, false},
        {"practical vehicle", {{IntExt::Ext, E::Vehicle, M::Practical}}, 8, false, false},
        {"ai-assist impossible", {{IntExt::Int, E::Impossible, M::AiAssist}}, 8, false, false},
        {"largest wins",
         {{IntExt::Int, E::Vehicle, M::Volume}, {IntExt::Int, E::PeriodBuild, M::Hybrid}},
         12,
         false,
         true},
    };
    Budget budget;
    // Shoot days come from hybridVolumeDays and prep from volumePrepDays, whatever the scenes.
    budget.schedule.hybridVolumeDays = 7;
    budget.schedule.volumePrepDays = 3;
    for (const RequirementCase& c : cases) {
        Breakdown b;
        MethodologyPlan p;
        for (const SceneSpec& s : c.scenes) addScene(b, p, s);
        const StageRequirements r = deriveStageRequirements(b, p, budget, {{"uk", "india"}});
        EXPECT_EQ(r.maxSetWidthM, c.maxSetWidthM) << c.name;
        EXPECT_EQ(r.needsCeiling, c.needsCeiling) << c.name;
        EXPECT_EQ(r.needsCarWork, c.needsCarWork) << c.name;
        EXPECT_EQ(r.volumeShootDays, 7) << c.name;
        EXPECT_EQ(r.prepDays, 3) << c.name;
        EXPECT_EQ(r.regions, (std::vector<std::string>{"uk", "india"})) << c.name;
        // With no performance spaces the floor minimum defaults to 5×4.
        EXPECT_EQ(r.minFloorM, (FloorSize{5, 4})) << c.name;
    }
}

TEST(StageRequirementsTest, OverridesAndPerformanceSpacesOfVolumeScenesOnly) {
    Breakdown b;
    MethodologyPlan p;
    addScene(b, p, {IntExt::Int, EnvironmentClass::OrdinaryInterior, Methodology::Volume});
    addScene(b, p, {IntExt::Int, EnvironmentClass::OrdinaryInterior, Methodology::Hybrid});
    addScene(b, p, {IntExt::Int, EnvironmentClass::Impossible, Methodology::Volume});
    addScene(b, p, {IntExt::Int, EnvironmentClass::PeriodBuild, Methodology::Practical});
    // The floor minimum takes the largest width and the largest depth separately, here 6 from
    // scene one and 7.5 from scene two.
    p.scenes[0].flags.performanceSpace = PerformanceSpace{{6, 3.5}, "", {}, ""};
    p.scenes[1].flags.performanceSpace = PerformanceSpace{{4, 7.5}, "", {}, ""};
    // userOverride replaces the recommendation, so this scene's 20×20 space, 14m width and ceiling
    // no longer count.
    p.scenes[2].userOverride = Methodology::Practical;  // the impossible scene leaves the volume
    p.scenes[2].flags.performanceSpace = PerformanceSpace{{20, 20}, "", {}, ""};
    // The override brings the period build's 12m width in, though its recommendation was
    // practical.
    p.scenes[3].userOverride = Methodology::Volume;  // the period build joins it
    const StageRequirements r = deriveStageRequirements(b, p, Budget{}, {});
    EXPECT_EQ(r.minFloorM, (FloorSize{6, 7.5}));
    EXPECT_EQ(r.maxSetWidthM, 12);
    EXPECT_FALSE(r.needsCeiling);
}

TEST(StageRequirementsTest, RegionListPutsTheHomeRegionFirstOnce) {
    Project project;
    // A default project gets this four-region list.
    EXPECT_EQ(stageRegionsFor(project),
              (std::vector<std::string>{"us-south", "us-midwest", "canada", "eastern-eu"}));
    project.homeRegion = "canada";
    project.acceptableStageRegions = {"us-south", "canada", "uk"};
    // The home region moves to the front and appears only once, even when already listed.
    EXPECT_EQ(stageRegionsFor(project), (std::vector<std::string>{"canada", "us-south", "uk"}));
    project.acceptableStageRegions = {};
    // An empty acceptable list leaves only the home region.
    EXPECT_EQ(stageRegionsFor(project), (std::vector<std::string>{"canada"}));
}

TEST(StageMatchJson, FieldsInOrderWithTheFullStage) {
    const StageMatch m = scoreStage(plainRequirements({"canada"}), stage("stg_tor01"), kJuly1st);
    const Json j = m;
    std::vector<std::string> keys;
    // items() walks the keys in stored order, so this checks the serialised order.
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"option", "fitScore", "disqualified", "reasons",
                                              "estTotalCost", "budgetedVolumeSpend", "dayRateText",
                                              "spendNote"}));
    // The full stage record is embedded, not just its id.
    EXPECT_EQ(j["option"], Json(stage("stg_tor01")));
    EXPECT_EQ(j["estTotalCost"], 209000);
    // Decoding the JSON must rebuild an equal match.
    EXPECT_EQ(j.get<StageMatch>(), m);
}

}  // namespace
}  // namespace orvex::core
