/*
 * Tests the catalog of cost levers built from a film's breakdown, methodology plan, budget and
 * project. It checks which levers qualify, their savings and department impacts, their priority
 * order and explanation texts, and how already applied levers compound on shared departments. It
 * also checks the three approach presets picked from the ranked catalog. The Film fixture
 * qualifies for most levers, and each parameterized LeverCase changes one input to move a single
 * lever across its qualifying rule. The last tests cover display labels and the JSON round trip of
 * the optimization state.
 */
#include "core/economics/cost_catalog.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/common/rounding.hpp"
#include "core/economics/cost_apply.hpp"
#include "economics_fixtures.hpp"

namespace orvex::core {
namespace {

using D = Department;
const FixedClock kClock(1782907200000);  // 2026-07-01T12:00:00.000Z

// A film that qualifies for most levers. Figures (hybrid unless noted):
//   LOCATIONS 10,000; TRANSPORT 20,000; PROD_STAFF 50,000; CAMERA 15,000; GRIP_ELECTRIC 12,000;
//   POST_VFX 4,000 (traditional 12,000); VIRTUAL_PRODUCTION 40,000; ART_SET 9,000; SOUND 5,000;
//   CONTINGENCY 11,000. Schedule: 9 practical + 3 volume days, 2 company moves.
// Six scenes in three location groups: scene 1 a night exterior, scene 2 a vehicle, scene 3 an
// exotic location; scenes 1 and 2 on the wall (VOLUME, HYBRID), 3 to 6 PRACTICAL.
struct Film {
    // The four inputs buildCostCatalog takes besides the clock and applied ids; tests mutate them
    // before building a catalog.
    Breakdown breakdown;
    MethodologyPlan plan;
    Budget budget;
    Project project;

    // Changes the first matching department's hybrid figure, and its traditional figure only when
    // a non-negative value is given. A department not yet present is appended, with traditional 0
    // when none was given. Budget totals are left as they were.
    void setHybrid(D d, std::int64_t hybrid, std::int64_t traditional = -1) {
        for (DepartmentSummary& s : budget.departments) {
            if (s.department != d) continue;
            s.hybrid = hybrid;
            if (traditional >= 0) s.traditional = traditional;
            return;
        }
        budget.departments.push_back(
            testing::summary(d, traditional < 0 ? 0 : traditional, hybrid));
    }
    // Changes only the recommended methodology; user overrides and the plan's summary counts stay
    // as they were.
    void allPractical() {
        for (ScenePlan& sp : plan.scenes) sp.recommended = Methodology::Practical;
    }
};

// Everything the catalog reads is set by hand. The summary's practical count of 4 matches scenes 3
// to 6 but is not derived from the scene plans, and locations holds three default entries that the
// explanations report as three clusters.
Film film() {
    Film f;
    f.project.homeRegion = "us-south";
    f.budget = testing::budgetOf({{D::ProdStaff, 50000, 50000},
                                  {D::Camera, 15000, 15000},
                                  {D::GripElectric, 12000, 12000},
                                  {D::ArtSet, 9000, 9000},
                                  {D::Sound, 5000, 5000},
                                  {D::Locations, 10000, 10000},
                                  {D::Transport, 20000, 20000},
                                  {D::VirtualProduction, 0, 40000},
                                  {D::PostVfx, 12000, 4000},
                                  {D::Contingency, 11000, 11000}});
    f.budget.schedule.hybridPracticalDays = 9;
    f.budget.schedule.hybridVolumeDays = 3;
    f.budget.schedule.companyMovesHybrid = 2;
    // Scene i sits at vector index i − 1, so scenes[0] is scene 1 and scenes[2] is scene 3.
    for (int i = 1; i <= 6; ++i) {
        Scene s;
        s.id = sceneId(i);
        s.index = i;
        f.breakdown.scenes.push_back(s);
        ScenePlan sp;
        sp.sceneId = s.id;
        sp.recommended = i == 1   ? Methodology::Volume
                         : i == 2 ? Methodology::Hybrid
                                  : Methodology::Practical;
        f.plan.scenes.push_back(sp);
    }
    f.breakdown.scenes[0].flags.push_back({FlagCode::NightExterior, {}, 1});
    f.breakdown.scenes[1].environmentClass = EnvironmentClass::Vehicle;
    f.breakdown.scenes[2].environmentClass = EnvironmentClass::ExoticLocation;
    f.breakdown.locations.resize(3);
    f.breakdown.stats.totalScenes = 6;
    f.plan.summary.counts.practical = 4;
    return f;
}

// Applied ids are taken in the given order, which decides how later levers share a department with
// earlier ones.
CostCatalog catalogOf(const Film& f, const std::vector<std::string>& applied = {}) {
    return buildCostCatalog(f.breakdown, f.plan, f.budget, f.project, kClock, applied);
}

// Returns null when the lever did not qualify, which the tests use to assert that a lever is
// absent.
const CostAlternative* find(const CostCatalog& c, std::string_view id) {
    for (const CostAlternative& a : c.alternatives) {
        if (a.id == id) return &a;
    }
    return nullptr;
}

// Keeps catalog order, so comparing these lists checks ranking as well as membership.
std::vector<std::string> ids(const CostCatalog& c) {
    std::vector<std::string> out;
    for (const CostAlternative& a : c.alternatives) out.push_back(a.id);
    return out;
}

TEST(CostCatalog, QualifyingLeversRankedByPriorityWithImpactsByHand) {
    const CostCatalog c = catalogOf(film());
    EXPECT_EQ(c.engineVersion, "co-1.0.0");
    EXPECT_EQ(c.generatedAt, "2026-07-01T12:00:00.000Z");
    // Not listed: the G&E reduction (12,000 × 0.12 = 1,440, under the 1,500 floor), AI plates
    // (post VFX not above 4,000) and selective hybrid (scenes are on the wall).
    EXPECT_EQ(ids(c), (std::vector<std::string>{
                          "stage_secondary_market",   // 82: VP 8,000
                          "loc_incentive_region",     // 80: 2,200 + 1,600
                          "vfx_night_to_volume",      // 78: 1,000 + 1,200 + 600
                          "shoot_vp_batch",           // 76: 2,000 + 800 + 1,600
                          "loc_cluster_block",        // 75: 5,600 + 2,000
                          "vfx_marketplace_envs",     // 74: 5,600
                          "loc_replace_exotic",       // 70: 3,500
                          "stage_process_on_volume",  // 68: 2,400 + 500
                          "eq_tier_downgrade",        // 65: 2,700 + 1,800
                          "shoot_combine_sets",       // 64: 1,980
                          "shoot_page_count_push",    // 62: 900 + 720 + 3,000 + 300
                          "stage_prep_compress",      // 58: 3,200 + 1,000
                          "shoot_contingency_trim",   // 50: 1,650
                      }));
    // Expected savings by rank, each the sum of the impacts noted beside its id above. The loop
    // stops at the shorter list, so a missing lever shows up in the id check rather than as a read
    // past the end.
    const std::vector<std::int64_t> savings = {8000, 3800, 2800, 4400, 7600, 5600, 3500,
                                               2900, 4500, 1980, 4920, 4200, 1650};
    for (std::size_t i = 0; i < savings.size() && i < c.alternatives.size(); ++i) {
        EXPECT_EQ(c.alternatives[i].estimatedSavings, savings[i]) << c.alternatives[i].id;
    }
    const CostAlternative* night = find(c, "vfx_night_to_volume");
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->departmentImpacts,
              (DepartmentImpacts{{D::Locations, 1000}, {D::Transport, 1200}, {D::PostVfx, 600}}));
    // Impacts serialize as an object keyed by upper-snake department names in impact order, not
    // sorted.
    EXPECT_EQ(Json(*night).at("departmentImpacts").dump(),
              R"({"LOCATIONS":1000,"TRANSPORT":1200,"POST_VFX":600})");
    EXPECT_EQ(night->category, CostCategory::Vfx);
    EXPECT_EQ(night->qualityImpact, QualityImpact::Medium);
    EXPECT_EQ(night->toneFit, (std::vector<SliderPosition>{SliderPosition::Balanced,
                                                           SliderPosition::CostConscious}));
    EXPECT_EQ(night->title, "Move remaining night exteriors onto the volume");
    EXPECT_EQ(night->tagline, "Night \u2192 ICVFX");
}

// Explanations quote live figures with thousands grouping: the cluster count, Locations hybrid,
// Camera + G&E hybrid (15,000 + 12,000), volume days, the two wall scenes, and hybrid shoot days
// as practical plus volume days (9 + 3).
TEST(CostCatalog, ExplanationsQuoteTheInputsWithGrouping) {
    const CostCatalog c = catalogOf(film());
    const struct {
        const char* id;
        const char* explanation;
    } cases[] = {
        {"loc_incentive_region",
         "This slate has 3 location clusters and ~$10,000 in locations. Shifting non-hero days "
         "into an incentive-friendly zone (aligned with home region US South) typically recovers "
         "22% of location spend without changing creative intent."},
        {"eq_tier_downgrade",
         "Camera + G&E run ~$27,000 hybrid. Stepping from major-market package to indie mid "
         "(still S35/LF capable) trims rental without changing lenses the board already assumes."},
        {"vfx_marketplace_envs",
         "3 volume days drive VP spend (~$40,000). Commissioning marketplace-adapted Unreal "
         "environments instead of full bespoke builds is the standard indie cost control without "
         "killing in-camera fidelity."},
        {"shoot_vp_batch",
         "Volume slate is 3 day(s) across 2 scene(s). One continuous stage block avoids reload "
         "fees, brain-bar OT, and split-week hotel/transport."},
        {"shoot_page_count_push",
         "~12 hybrid shoot days. Dialogue-heavy ordinary interiors can run 1\u20132 more pages/day "
         "with locked lighting \u2014 trims a day of loaded crew without changing coverage plans."},
        {"shoot_combine_sets",
         "6 scenes across 3 clusters. Shared shells with controlled redresses cut construction "
         "without flattening production design if hero rooms stay unique."},
    };
    // ASSERT stops the case at the first missing lever, since a null lever has no explanation to
    // compare.
    for (const auto& tc : cases) {
        const CostAlternative* a = find(c, tc.id);
        ASSERT_NE(a, nullptr) << tc.id;
        EXPECT_EQ(a->explanation, tc.explanation);
    }
}

// An absent department and a zero impact both give 0.
std::int64_t impactOn(const CostAlternative& lever, D department) {
    for (const DepartmentImpact& i : lever.departmentImpacts)
        if (i.department == department) return i.amount;
    return 0;
}

// Levers on one department compound in the order applied: each takes its share of what the
// earlier ones left, so five Locations levers never add up to more than the department.
TEST(CostCatalog, LeversOnOneDepartmentCompoundInTheOrderApplied) {
    const Film f = film();
    const std::vector<std::string> applied = {"loc_incentive_region", "vfx_night_to_volume",
                                              "shoot_vp_batch", "loc_replace_exotic",
                                              "stage_process_on_volume"};
    const CostCatalog c = catalogOf(f, applied);
    // LOCATIONS 10,000: 22% → 2,200 leaves 7,800; 10% → 780 leaves 7,020; 8% → 562 leaves
    // 6,458; 35% → 2,260 leaves 4,198; 5% → 210 leaves 3,988.
    const std::int64_t expected[] = {2200, 780, 562, 2260, 210};
    // Sums the five Locations impacts; applying the levers must remove exactly that from Locations
    // and leave no department below zero.
    std::int64_t taken = 0;
    for (std::size_t i = 0; i < applied.size(); ++i) {
        const CostAlternative* lever = find(c, applied[i]);
        ASSERT_NE(lever, nullptr) << applied[i];
        EXPECT_EQ(impactOn(*lever, D::Locations), expected[i]) << applied[i];
        taken += impactOn(*lever, D::Locations);
    }
    const Budget shown = applyCostAlternatives(f.budget, c.alternatives, applied);
    for (const DepartmentSummary& d : shown.departments) {
        if (d.department == D::Locations) EXPECT_EQ(d.hybrid, 10'000 - taken);
        EXPECT_GE(d.hybrid, 0) << toString(d.department);
    }
    EXPECT_EQ(10'000 - taken, 3'988);
    // The same levers applied in another order share the department out differently.
    const CostCatalog reversed =
        catalogOf(f, {"stage_process_on_volume", "loc_replace_exotic", "shoot_vp_batch",
                      "vfx_night_to_volume", "loc_incentive_region"});
    // Going first, the process lever takes 5% of the untouched 10,000.
    EXPECT_EQ(impactOn(*find(reversed, "stage_process_on_volume"), D::Locations), 500);
    // Going last, the incentive lever takes 22% of what the four earlier ones left: 10,000 − 500 −
    // 3,325 − 494 − 568 = 5,113, and 5,113 × 0.22 = 1,124.86 rounds half up to 1,125.
    EXPECT_EQ(impactOn(*find(reversed, "loc_incentive_region"), D::Locations),
              static_cast<std::int64_t>(roundHalfUp((10'000 - 500 - 3'325 - 494 - 568) *
                                                    0.22)));  // 500, 3,325, 494, 568 before
}

// A lever's text quotes the figure it acts on now: after the applied levers, not before.
TEST(CostCatalog, ExplanationsQuoteTheFiguresLeftByAppliedLevers) {
    const CostCatalog before = catalogOf(film());
    const CostCatalog after = catalogOf(film(), {"shoot_page_count_push"});
    // Camera 15,000 − 900 and G&E 12,000 − 720 are left: 25,380.
    EXPECT_NE(find(before, "eq_tier_downgrade")->explanation.find("~$27,000 hybrid"),
              std::string::npos);
    const CostAlternative* downgrade = find(after, "eq_tier_downgrade");
    EXPECT_NE(downgrade->explanation.find("~$25,380 hybrid"), std::string::npos)
        << downgrade->explanation;
    // Camera takes 18% of 14,100 (2,538) and G&E 15% of 11,280 (1,692), the same shares as the
    // 2,700 and 1,800 taken from the full figures.
    EXPECT_EQ(downgrade->departmentImpacts,
              (DepartmentImpacts{{D::Camera, 2538}, {D::GripElectric, 1692}}));
    EXPECT_EQ(downgrade->estimatedSavings, 2538 + 1692);
    // Membership and order stay those of the base budget.
    EXPECT_EQ(ids(after), ids(before));
}

// Moving a practical night exterior onto the wall costs the volume days it needs at the
// budget's wall rate: the lever nets them out, and is not offered when nothing is left.
TEST(CostCatalog, NightExteriorsOnTheWallPayForTheirVolumeDays) {
    const auto filmWithWallRate = [](std::int64_t rate) {
        Film f = film();
        // Scene 3 (practical, one page) is a night exterior too; the wall costs `rate` a day.
        f.breakdown.scenes[2].flags.push_back({FlagCode::NightExterior, {}, 1});
        // Eight eighths make one page, the length the volume-day count below is worked from.
        f.breakdown.scenes[2].pageEighths = 8;
        BudgetLineItem wall;
        wall.department = D::VirtualProduction;
        wall.account = "4400 · LED volume — shoot days";
        // The wall rate is taken from this Hybrid VirtualProduction line, whose total is left at
        // its default.
        wall.rate = rate;
        wall.scenario = BudgetScenario::Hybrid;
        f.budget.lineItems.push_back(wall);
        return f;
    };
    // Eight eighths at 5.5 pages a volume day: one day. 2,800 of savings less 1,000.
    const CostCatalog netted = catalogOf(filmWithWallRate(1000));
    const CostAlternative* night = find(netted, "vfx_night_to_volume");
    ASSERT_NE(night, nullptr);
    // The volume-day cost appears as a negative VirtualProduction impact, so the impact sum falls
    // from 2,800 to 1,800.
    EXPECT_EQ(impactOn(*night, D::VirtualProduction), -1000);
    EXPECT_EQ(night->estimatedSavings, 1800);
    EXPECT_NE(night->explanation.find("the 1 volume day(s) they need at $1,000/day ($1,000) are "
                                      "netted out of the saving."),
              std::string::npos)
        << night->explanation;
    // At 9,500 a day the move costs more than it saves: not offered.
    EXPECT_EQ(find(catalogOf(filmWithWallRate(9500)), "vfx_night_to_volume"), nullptr);
}

// One change to the film and the savings of one lever afterwards (no value: not listed).
struct LeverCase {
    const char* name;
    // Runs on a fresh fixture film before the catalog is built, so each case sees exactly one
    // change from the base.
    std::function<void(Film&)> change;
    const char* id;
    std::optional<std::int64_t> savings;
};

// Each instance is named by its case's name field through the generator passed at the end of the
// instantiation.
class CostLever : public ::testing::TestWithParam<LeverCase> {};

// An unset savings means the lever must be absent; otherwise it must be listed with exactly that
// savings.
TEST_P(CostLever, QualifiesAndSavesAsTheRuleSays) {
    Film f = film();
    GetParam().change(f);
    const CostCatalog c = catalogOf(f);
    const CostAlternative* a = find(c, GetParam().id);
    if (!GetParam().savings) {
        EXPECT_EQ(a, nullptr);
    } else {
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->estimatedSavings, *GetParam().savings);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CostLever,
    ::testing::Values(
        // Incentive share by home region: 0.18 for india, 0.12 elsewhere; transport 1,600.
        LeverCase{"IncentiveEasternRate", [](Film& f) { f.project.homeRegion = "india"; },
                  "loc_incentive_region", 1800 + 1600},
        LeverCase{"IncentiveOtherRate", [](Film& f) { f.project.homeRegion = "uk"; },
                  "loc_incentive_region", 1200 + 1600},
        // Locations 4,000 (not above 5,000) but three clusters: 880 + 1,600.
        LeverCase{"IncentiveByClusters", [](Film& f) { f.setHybrid(D::Locations, 4000); },
                  "loc_incentive_region", 2480},
        LeverCase{"IncentiveNeedsSpendOrClusters",
                  [](Film& f) {
                      // Locations is now under the spend threshold and two clusters are too few,
                      // so neither route qualifies.
                      f.setHybrid(D::Locations, 4000);
                      f.breakdown.locations.resize(2);
                  },
                  "loc_incentive_region", std::nullopt},
        // 6,000 × 0.22 = 1,320 with no transport: under the 2,000 the two impacts must reach.
        LeverCase{"IncentiveImpactsUnder2000",
                  [](Film& f) {
                      // 6,000 clears the spend threshold on its own; the lever fails only on the
                      // size of its impacts.
                      f.setHybrid(D::Locations, 6000);
                      f.setHybrid(D::Transport, 0);
                  },
                  "loc_incentive_region", std::nullopt},
        LeverCase{"ClusterBlockNeedsTwoMoves",
                  [](Film& f) { f.budget.schedule.companyMovesHybrid = 1; }, "loc_cluster_block",
                  std::nullopt},
        LeverCase{"AiPlatesAbove4000", [](Film& f) { f.setHybrid(D::PostVfx, 5000, 12000); },
                  "vfx_ai_assist_plates", 2000},
        // Night move needs traditional VFX above hybrid + 5,000: 9,000 is not.
        LeverCase{"NightMoveNeedsHeavyTraditionalVfx",
                  [](Film& f) { f.setHybrid(D::PostVfx, 4000, 9000); }, "vfx_night_to_volume",
                  std::nullopt},
        // Nothing on the wall: half the hybrid post VFX, or without it round(12,000 × 0.25) × 0.6.
        LeverCase{"SelectiveHybridHalfOfHybridVfx",
                  [](Film& f) {
                      // No scene is on the wall, so the lever takes half of hybrid post VFX: 3,100
                      // / 2 = 1,550.
                      f.allPractical();
                      f.setHybrid(D::PostVfx, 3100, 12000);
                  },
                  "vfx_selective_hybrid", 1550},
        LeverCase{"SelectiveHybridFromTraditionalVfx",
                  [](Film& f) {
                      // With no hybrid post VFX the saving is round(12,000 × 0.25) × 0.6 = 3,000 ×
                      // 0.6 = 1,800.
                      f.allPractical();
                      f.setHybrid(D::PostVfx, 0, 12000);
                  },
                  "vfx_selective_hybrid", 1800},
        LeverCase{"SelectiveHybridNeedsHeavyTraditionalVfx",
                  [](Film& f) {
                      // The same setup with traditional post VFX at 8,000 yields no lever.
                      f.allPractical();
                      f.setHybrid(D::PostVfx, 0, 8000);
                  },
                  "vfx_selective_hybrid", std::nullopt},
        // A user override to PRACTICAL takes the scenes off the wall.
        LeverCase{"OverridesCountAsTheScenesMethodology",
                  [](Film& f) {
                      // Scenes 1 and 2 still recommend Volume and Hybrid, but the override
                      // decides, so no scene is on the wall and the result matches the 1,800 case
                      // above.
                      for (ScenePlan& sp : f.plan.scenes) sp.userOverride = Methodology::Practical;
                      f.setHybrid(D::PostVfx, 0, 12000);
                  },
                  "vfx_selective_hybrid", 1800},
        LeverCase{"ProcessNeedsAVehicle",
                  [](Film& f) {
                      // Scene 2 was the film's only vehicle scene, so the process lever has
                      // nothing to act on.
                      f.breakdown.scenes[1].environmentClass = EnvironmentClass::OrdinaryInterior;
                  },
                  "stage_process_on_volume", std::nullopt},
        LeverCase{"VehicleFlagCounts",
                  [](Film& f) {
                      f.breakdown.scenes[1].environmentClass = EnvironmentClass::OrdinaryInterior;
                      // A Vehicle flag on scene 5 counts like the environment class and restores
                      // the base film's 2,900.
                      f.breakdown.scenes[4].flags.push_back({FlagCode::Vehicle, {}, 1});
                  },
                  "stage_process_on_volume", 2900},
        LeverCase{"PageCountPushNeedsTwelveDays",
                  [](Film& f) { f.budget.schedule.hybridPracticalDays = 8; },
                  "shoot_page_count_push", std::nullopt},
        LeverCase{"BatchNeedsFourPracticalInTheSummary",
                  [](Film& f) { f.plan.summary.counts.practical = 3; }, "shoot_vp_batch",
                  std::nullopt},
        // 15% of 10,001 is 1,500.15, which rounds to the floor itself: listed.
        LeverCase{"SavingsAtTheFloorListed", [](Film& f) { f.setHybrid(D::Contingency, 10001); },
                  "shoot_contingency_trim", 1500},
        LeverCase{"ContingencyAt10000NotAbove", [](Film& f) { f.setHybrid(D::Contingency, 10000); },
                  "shoot_contingency_trim", std::nullopt}),
    [](const ::testing::TestParamInfo<LeverCase>& info) { return info.param.name; });

TEST(CostCatalog, EmptyFilmHasNoLevers) {
    // Default inputs with the applied list left at its default of none.
    const CostCatalog c = buildCostCatalog({}, {}, Budget{}, Project{}, kClock);
    EXPECT_TRUE(c.alternatives.empty());
    // Approaches built from an empty catalog suggest nothing and save 0.
    EXPECT_TRUE(c.approaches.balanced.suggestedIds.empty());
    EXPECT_EQ(c.approaches.balanced.estimatedCombinedSavings, 0);
}

// ---------------------------------------------------------------------------------------------
// Approaches

TEST(CostApproaches, EachPositionTakesFittingLeversUnderItsCeilingInCatalogOrder) {
    const CostCatalog c = catalogOf(film());
    const CostApproaches& a = c.approaches;
    EXPECT_EQ(a.premium.position, SliderPosition::Premium);
    // Premium keeps catalog order and takes only three levers; the test below shows Medium and
    // High quality impacts are never taken.
    EXPECT_EQ(
        a.premium.suggestedIds,
        (std::vector<std::string>{"shoot_vp_batch", "loc_cluster_block", "vfx_marketplace_envs"}));
    // Applied together the levers compound: after the batching lever's 2,000 of transport the
    // cluster lever takes 28% of 18,000 (5,040 + 2,000 of staff), and the marketplace lever 14%
    // of the 38,400 of VP left (5,376).
    EXPECT_EQ(a.premium.estimatedCombinedSavings, 4400 + 7040 + 5376);
    EXPECT_EQ(
        a.balanced.suggestedIds,
        (std::vector<std::string>{"stage_secondary_market", "loc_incentive_region",
                                  "vfx_night_to_volume", "shoot_vp_batch", "loc_cluster_block"}));
    // 8,000 of VP; 2,200 + 1,600; then 10% of 7,800 locations, 6% of 18,400 transport, 15% of
    // post (780 + 1,104 + 600); 10% of 17,296, 8% of 7,020 and 4% of 32,000 (1,730 + 562 + 1,280);
    // 28% of 15,566 and 2,000 of staff (4,358 + 2,000).
    EXPECT_EQ(a.balanced.estimatedCombinedSavings, 8000 + 3800 + 2484 + 3572 + 6358);
    // Cost-conscious takes the balanced five and then the marketplace lever as its sixth.
    EXPECT_EQ(a.costConscious.suggestedIds.size(), 6u);
    EXPECT_EQ(a.costConscious.suggestedIds.back(), "vfx_marketplace_envs");
    // The same five, then 14% of the 30,720 of VP left.
    EXPECT_EQ(a.costConscious.estimatedCombinedSavings, 24214 + 4301);
    EXPECT_EQ(a.balanced.headline,
              "Balanced hybrid plan \u2014 smart savings without gutting the vision");
    // Approaches serialize under hyphenated position keys and read back equal.
    const Json j = a;
    EXPECT_EQ(j.at("cost-conscious").at("position"), "cost-conscious");
    EXPECT_EQ(j.get<CostApproaches>(), a);
}

TEST(CostApproaches, PremiumNeverSuggestsMediumOrHighImpact) {
    // Every lever fits all three positions and saves the same 1,000, so only quality impact can
    // keep one out.
    const auto lever = [](const char* id, QualityImpact q) {
        CostAlternative a;
        a.id = id;
        a.qualityImpact = q;
        a.toneFit = {SliderPosition::Premium, SliderPosition::Balanced,
                     SliderPosition::CostConscious};
        a.estimatedSavings = 1000;
        return a;
    };
    const std::vector<CostAlternative> ranked = {lever("medium", QualityImpact::Medium),
                                                 lever("high", QualityImpact::High),
                                                 lever("low", QualityImpact::Low)};
    // The list is taken as already ranked; each suggestion keeps its order.
    const CostApproaches a = buildApproaches(ranked);
    EXPECT_EQ(a.premium.suggestedIds, (std::vector<std::string>{"low"}));
    EXPECT_EQ(a.balanced.suggestedIds, (std::vector<std::string>{"medium", "low"}));
    EXPECT_EQ(a.costConscious.suggestedIds, (std::vector<std::string>{"medium", "high", "low"}));
}

// ---------------------------------------------------------------------------------------------
// Records

TEST(CostRecords, NamesLabelsAndStateJson) {
    EXPECT_EQ(costCategoryLabel(CostCategory::Vfx), "VFX approach");
    EXPECT_EQ(costCategoryLabel(CostCategory::Stage), "Studio / Stage");
    EXPECT_EQ(qualityImpactLabel(QualityImpact::Medium), "Medium");
    EXPECT_EQ(sliderPositionLabel(SliderPosition::CostConscious), "Cost-Conscious");
    EXPECT_EQ(sliderPositionFromString("cost-conscious"), SliderPosition::CostConscious);
    // Parsing accepts only the lowercase hyphenated form; the display label is rejected.
    EXPECT_EQ(sliderPositionFromString("Premium"), std::nullopt);

    CostOptimizationState s = defaultCostState();
    // A default state is balanced with no applied ids, and its JSON has no catalog key.
    EXPECT_EQ(Json(s).dump(), R"({"sliderPosition":"balanced","appliedAlternativeIds":[]})");
    s.catalog = catalogOf(film());
    s.appliedAlternativeIds = {"loc_cluster_block"};
    // With a catalog and an applied id set, the state must read back from JSON equal to itself.
    EXPECT_EQ(Json(s).get<CostOptimizationState>(), s);
}

}  // namespace
}  // namespace orvex::core
