/*
 * Builds the cost-optimization catalog: the levers that fit a film, ranked, each with its
 * department impacts and filled-in prose, plus three tone-based approaches. catalogInputs
 * condenses the breakdown, plan, base budget and project into one CatalogInputs. candidates runs
 * every row of the lever table through impactsOf and qualifies. buildCostCatalog drops small
 * savings and ranks by priority, then by savings. compound then reprices every lever: the applied
 * levers take their shares in the order applied, and every other lever is priced on what they
 * leave. Each approach picks top-ranked levers by tone and quality ceiling, and its combined
 * saving is recomputed by compounding its own picks on the untouched base figures.
 */
#include "core/economics/cost_catalog.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/analysis/labels.hpp"
#include "core/common/money.hpp"
#include "core/common/rounding.hpp"
#include "core/common/time_format.hpp"
#include "core/economics/rate_card.hpp"

namespace orvex::core {

namespace {

// ---------------------------------------------------------------------------------------------
// The lever table: fixed facts and texts of every lever, in the order the levers are tested.
// Explanations carry {placeholders} filled from the catalog inputs.

using Fit = std::initializer_list<SliderPosition>;
// The slider positions for which a lever may be suggested. buildApproach tests membership only, so
// the order inside each list has no effect.
constexpr Fit kAllPositions = {SliderPosition::Premium, SliderPosition::Balanced,
                               SliderPosition::CostConscious};
constexpr Fit kBalancedCost = {SliderPosition::Balanced, SliderPosition::CostConscious};
constexpr Fit kCostBalanced = {SliderPosition::CostConscious, SliderPosition::Balanced};
constexpr Fit kPremiumBalanced = {SliderPosition::Premium, SliderPosition::Balanced};

// Fixed facts of one lever. quality and toneFit gate which approaches may suggest it, priority
// orders the catalog, and explanation is a template completed by fill.
struct LeverSpec {
    std::string_view id;
    CostCategory category;
    QualityImpact quality;
    // A view of one of the constant lists above.
    Fit toneFit;
    int priority;
    std::string_view title;
    std::string_view tagline;
    std::string_view explanation;
};

// clang-format off
const std::array<LeverSpec, 16> kLevers = {{
    {"loc_incentive_region", CostCategory::Locations, QualityImpact::Low, kBalancedCost, 80,
     "Lean into regional incentive geography", "State / provincial incentives",
     "This slate has {clusters} location clusters and ~${locations} in locations. Shifting non-hero days into an incentive-friendly zone (aligned with home region {home}) typically recovers {rate}% of location spend without changing creative intent."},
    {"loc_cluster_block", CostCategory::Locations, QualityImpact::Low, kAllPositions, 75,
     "Block-shoot by location cluster", "Fewer company moves",
     "Schedule currently implies ~{moves} hybrid company moves. Collapsing same-environment scenes into contiguous blocks cuts moves and wrap/unwrap labor while preserving coverage."},
    {"loc_replace_exotic", CostCategory::Locations, QualityImpact::Medium, kBalancedCost, 70,
     "Substitute near-matching practical for exotic travel", "Local double for exotic",
     "{built} scene(s) read as exotic/impossible environments. Where methodology already leans volume/hybrid, drop the long-haul recce and keep only hero plates — locations budget collapses without losing the vista."},
    {"eq_tier_downgrade", CostCategory::Equipment, QualityImpact::Medium, kBalancedCost, 65,
     "One-tier camera / G&E package step-down", "Indie mid package",
     "Camera + G&E run ~${cameraGrip} hybrid. Stepping from major-market package to indie mid (still S35/LF capable) trims rental without changing lenses the board already assumes."},
    {"eq_volume_gaffe_reduce", CostCategory::Equipment, QualityImpact::Low, kAllPositions, 72,
     "Shrink G&E package on volume days", "Wall carries ambience",
     "~{vd} volume day(s) already put interactive light on the wall. Cutting redundant HMIs on those days is standard VP practice and rarely reads on camera."},
    {"vfx_night_to_volume", CostCategory::Vfx, QualityImpact::Medium, kBalancedCost, 78,
     "Move remaining night exteriors onto the volume", "Night → ICVFX",
     "{night} night-exterior flag(s) remain. Finishing them on the wall eliminates night premiums and post set-extensions that traditional path still carries{nightWall}."},
    {"vfx_ai_assist_plates", CostCategory::Vfx, QualityImpact::Medium, kCostBalanced, 60,
     "Targeted AI-assist plates instead of full CG", "AI set-extension plates",
     "Post VFX is ~${postVfx} hybrid. For non-hero set extensions and crowd fills, 2026 AI-assist plates (with protected performance space) undercut full CG while staying disclosure-clean."},
    {"vfx_marketplace_envs", CostCategory::Vfx, QualityImpact::Low, kAllPositions, 74,
     "Marketplace-adapted UE environments (not full bespoke)", "VAD marketplace",
     "{vd} volume days drive VP spend (~${vp}). Commissioning marketplace-adapted Unreal environments instead of full bespoke builds is the standard indie cost control without killing in-camera fidelity."},
    {"vfx_selective_hybrid", CostCategory::Vfx, QualityImpact::High, kBalancedCost, 55,
     "Introduce selective hybrid for impossible plates only", "Hybrid for hero VFX",
     "Plan is mostly practical but traditional VFX is heavy. Isolating only impossible plates to hybrid/volume often beats full post CG on both cost and schedule risk."},
    {"stage_secondary_market", CostCategory::Stage, QualityImpact::Low, kBalancedCost, 82,
     "Book secondary-market mid-tier LED stage", "Mid-market volume rate",
     "Volume slate is ~{vd} shoot day(s). Secondary-market mid stages (US South/Midwest, Eastern EU) typically land 20–35% under major-market full-service rates with full UE support still available."},
    {"stage_prep_compress", CostCategory::Stage, QualityImpact::Medium, kCostBalanced, 58,
     "Compress volume prep / tech days", "Shared tech + color day",
     "Combine color/moiré test with tech rehearsal into a single prep day when environments are marketplace-adapted — common on indie VP schedules."},
    {"stage_process_on_volume", CostCategory::Stage, QualityImpact::Low, kPremiumBalanced, 68,
     "Process / vehicle work on volume instead of locked-off street", "Car process on LED",
     "{vehicle} vehicle-flagged scene(s). Process trailer + LED eliminates street lockups, PD, and multi-unit transport for dialogue driving."},
    {"shoot_page_count_push", CostCategory::Shooting, QualityImpact::Medium, kCostBalanced, 62,
     "Raise pages/day on dialogue-only interiors", "Tighter schedule",
     "~{hybridDays} hybrid shoot days. Dialogue-heavy ordinary interiors can run 1–2 more pages/day with locked lighting — trims a day of loaded crew without changing coverage plans."},
    {"shoot_combine_sets", CostCategory::Shooting, QualityImpact::Medium, kBalancedCost, 64,
     "Combine multi-use practical sets", "Shared shell / redresses",
     "{scenes} scenes across {clusters} clusters. Shared shells with controlled redresses cut construction without flattening production design if hero rooms stay unique."},
    {"shoot_vp_batch", CostCategory::Shooting, QualityImpact::Low, kAllPositions, 76,
     "Batch all volume/hybrid scenes in one stage block", "Single volume block",
     "Volume slate is {vd} day(s) across {onWall} scene(s). One continuous stage block avoids reload fees, brain-bar OT, and split-week hotel/transport."},
    {"shoot_contingency_trim", CostCategory::Shooting, QualityImpact::Low, kPremiumBalanced, 50,
     "Right-size contingency after methodology lock", "Contingency 10% → ~8.5%",
     "Once hybrid methodology is locked, weather and company-move risk drop. A measured contingency trim (not elimination) frees cash without touching the creative plan."},
}};
// clang-format on

// Index of each lever in kLevers.
enum Lever : std::size_t {
    // Each enumerator indexes the kLevers row in the same position, and leverById casts a row
    // index back to Lever, so the two orders must match.
    kIncentiveRegion,
    kClusterBlock,
    kReplaceExotic,
    kTierDowngrade,
    kVolumeGaffeReduce,
    kNightToVolume,
    kAiAssistPlates,
    kMarketplaceEnvs,
    kSelectiveHybrid,
    kSecondaryMarket,
    kPrepCompress,
    kProcessOnVolume,
    kPageCountPush,
    kCombineSets,
    kVpBatch,
    kContingencyTrim,
};

// A lever under its savings floor is never listed.
constexpr std::int64_t kMinimumSavings = 1500;

// ---------------------------------------------------------------------------------------------
// Catalog inputs

struct CatalogInputs {
    // Indexed by the underlying value of Department, so every department passed to a(D) must lie
    // below kDepartments.size().
    std::array<std::int64_t, kDepartments.size()> hybrid{};  // a(D), 0 when absent
    // The only traditional figure kept; the night-to-volume and selective-hybrid levers compare it
    // with or draw on it.
    std::int64_t traditionalPostVfx = 0;
    int volumeDays = 0;
    // Hybrid company moves from the base schedule.
    int moves = 0;
    // Hybrid practical days plus hybrid volume days.
    int hybridDays = 0;
    // Counts of breakdown scenes; one scene can add to several of these counts.
    int night = 0;
    int vehicle = 0;
    int built = 0;
    // The number of breakdown locations.
    int clusters = 0;
    int scenes = 0;
    // Plan entries whose effective methodology is Volume or Hybrid.
    int onWall = 0;
    // Plan entries that are Practical exactly; AiAssist is not counted here.
    int practical = 0;
    int summaryPractical = 0;
    std::string home;
    int nightVolumeDays = 0;       // volume days the night exteriors off the wall would need
    std::int64_t wallDayRate = 0;  // the budget's LED wall day rate (account 4400)

    // The hybrid figure of a department.
    std::int64_t a(Department d) const { return hybrid[static_cast<std::size_t>(d)]; }
};

bool hasFlag(const Scene& scene, FlagCode code) {
    return std::any_of(scene.flags.begin(), scene.flags.end(),
                       [code](const SceneFlag& f) { return f.flag == code; });
}

// Volume days the night exteriors that are not on the wall yet would take there, weighted by
// complexity as the budget's schedule weighs volume work.
int nightVolumeDays(const Breakdown& breakdown, const MethodologyPlan& plan) {
    // Scene id to effective methodology. When an id repeats, the first entry wins. Scenes with no
    // entry count as Practical, the same default hybridMethodologies uses.
    std::unordered_map<std::string_view, Methodology> methods;
    for (const ScenePlan& sp : plan.scenes) methods.emplace(sp.sceneId, effectiveMethodology(sp));
    double weighted = 0;
    for (const Scene& scene : breakdown.scenes) {
        if (!hasFlag(scene, FlagCode::NightExterior)) continue;
        const auto it = methods.find(scene.id);
        const Methodology m = it == methods.end() ? Methodology::Practical : it->second;
        if (m == Methodology::Volume || m == Methodology::Hybrid) continue;
        // The same weighting computeSchedule applies; for example, 16 eighths at factor 1.5 count
        // as 24.
        weighted += std::max(0, scene.pageEighths) * sceneComplexityFactor(scene);
    }
    // Uses the volume rate of the shared kRateCard; a zero or negative rate is treated as 1.
    const double perDay = kRateCard.pagesPerDay.volume > 0 ? kRateCard.pagesPerDay.volume : 1;
    // For example, 24 weighted eighths at 2 pp/day give 3 / 2 = 1.5, which rounds up to 2 days.
    // The result is never negative, because the weighted sum is not.
    return static_cast<int>(std::ceil(weighted / 8 / perDay));
}

// The day rate the budget pays for the wall: its 4400 line, else the rate card's tier.
std::int64_t wallDayRate(const Budget& base, const Project& project, const MethodologyPlan& plan) {
    // The first line whose account starts with the volume-shoot account wins.
    for (const BudgetLineItem& line : base.lineItems) {
        if (line.account.starts_with(kVolumeShootAccount)) return line.rate;
    }
    // With no such line, the rate comes from the card's tier, chosen from the project and plan as
    // in pickVolumeTier.
    return static_cast<std::int64_t>(kRateCard.volumeRates(pickVolumeTier(project, plan)).shootDay);
}

CatalogInputs catalogInputs(const Breakdown& breakdown, const MethodologyPlan& plan,
                            const Budget& base, const Project& project) {
    CatalogInputs in;
    // Departments missing from the base keep 0. If a department is listed twice, its last figure
    // wins.
    for (const DepartmentSummary& d : base.departments) {
        in.hybrid[static_cast<std::size_t>(d.department)] = d.hybrid;
        if (d.department == Department::PostVfx) in.traditionalPostVfx = d.traditional;
    }
    // The day and move counts are the hybrid scenario's, read from the base schedule.
    in.volumeDays = base.schedule.hybridVolumeDays;
    in.moves = base.schedule.companyMovesHybrid;
    in.hybridDays = base.schedule.hybridPracticalDays + base.schedule.hybridVolumeDays;
    for (const Scene& scene : breakdown.scenes) {
        const EnvironmentClass c = scene.environmentClass;
        if (hasFlag(scene, FlagCode::NightExterior)) ++in.night;
        // A scene counts once as a vehicle scene even when both its class and its flag say so.
        if (c == EnvironmentClass::Vehicle || hasFlag(scene, FlagCode::Vehicle)) ++in.vehicle;
        if (c == EnvironmentClass::ExoticLocation || c == EnvironmentClass::Impossible ||
            c == EnvironmentClass::PeriodBuild) {
            ++in.built;
        }
    }
    in.clusters = static_cast<int>(breakdown.locations.size());
    in.scenes = breakdown.stats.totalScenes;
    // These counts are taken over plan entries, not breakdown scenes.
    for (const ScenePlan& sp : plan.scenes) {
        const Methodology m = effectiveMethodology(sp);
        if (m == Methodology::Volume || m == Methodology::Hybrid) ++in.onWall;
        if (m == Methodology::Practical) ++in.practical;
    }
    in.summaryPractical = plan.summary.counts.practical;
    in.home = project.homeRegion;
    in.nightVolumeDays = nightVolumeDays(breakdown, plan);
    in.wallDayRate = wallDayRate(base, project, plan);
    return in;
}

// Share of location spend an incentive-friendly region recovers, by home region.
double incentiveRate(std::string_view home) {
    // Every region not listed gets the 0.12 rate.
    if (home == "us-south" || home == "us-midwest" || home == "canada") return 0.22;
    if (home == "eastern-eu" || home == "india") return 0.18;
    return 0.12;
}

std::string dollars(std::int64_t amount) {
    // Groups digits only; the templates supply the dollar sign.
    return groupThousands(amount);
}

// Replaces each "{name}" of the template by its value.
std::string fill(std::string_view text,
                 std::initializer_list<std::pair<std::string_view, std::string>> values) {
    // Names are replaced in list order. The search resumes after each inserted value, so a value
    // that contains its own mark is not expanded again. Placeholders with no entry are left
    // literal.
    std::string out(text);
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + std::string(name) + "}";
        for (std::size_t at = out.find(mark); at != std::string::npos;
             at = out.find(mark, at + value.size())) {
            out.replace(at, mark.size(), value);
        }
    }
    return out;
}

// What moving the remaining night exteriors onto the wall costs in volume days.
std::int64_t nightWallCost(const CatalogInputs& in) {
    // Wall days times the wall day rate; for example, 2 days at 40,000 give 80,000.
    return static_cast<std::int64_t>(in.nightVolumeDays) * in.wallDayRate;
}

std::string nightWallClause(const CatalogInputs& in) {
    // Without a positive cost the clause is empty, so the {nightWall} placeholder disappears from
    // the text.
    if (nightWallCost(in) <= 0) return "";
    return "; the " + std::to_string(in.nightVolumeDays) + " volume day(s) they need at $" +
           dollars(in.wallDayRate) + "/day ($" + dollars(nightWallCost(in)) +
           ") are netted out of the saving";
}

// ---------------------------------------------------------------------------------------------
// Candidates

class CandidateList {
  public:
    // Keeps a reference to the inputs, so those inputs must outlive the list.
    explicit CandidateList(const CatalogInputs& in) : in_(in) {}

    // A department's hybrid figure times the factor, rounded.
    DepartmentImpact share(Department d, double factor) const {
        // For example, Locations at 120,000 with factor 0.22 gives an impact of 26,400.
        return {d, static_cast<std::int64_t>(roundHalfUp(static_cast<double>(in_.a(d)) * factor))};
    }

    // Turns one lever into a CostAlternative. The title, tagline, quality, tone fit and priority
    // are copied from the table. The explanation is filled in from the current inputs. The saving
    // is the rounded sum of the impacts, so a negative impact such as the night-wall cost lowers
    // it.
    void offer(Lever lever, DepartmentImpacts impacts) {
        const LeverSpec& spec = kLevers[lever];
        CostAlternative alt;
        alt.id = std::string(spec.id);
        alt.category = spec.category;
        alt.title = std::string(spec.title);
        alt.tagline = std::string(spec.tagline);
        alt.explanation = explanation(spec.explanation);
        double sum = 0;
        for (const DepartmentImpact& i : impacts) sum += static_cast<double>(i.amount);
        alt.estimatedSavings = static_cast<std::int64_t>(roundHalfUp(sum));
        alt.qualityImpact = spec.quality;
        alt.departmentImpacts = std::move(impacts);
        alt.toneFit.assign(spec.toneFit.begin(), spec.toneFit.end());
        alt.priority = spec.priority;
        list_.push_back(std::move(alt));
    }

    // Moves the list out; a second call gives the moved-from vector.
    std::vector<CostAlternative> take() { return std::move(list_); }

  private:
    // All placeholder values are computed on every call, whether or not the template uses them.
    std::string explanation(std::string_view text) const {
        const CatalogInputs& in = in_;
        return fill(text, {{"clusters", std::to_string(in.clusters)},
                           {"locations", dollars(in.a(Department::Locations))},
                           {"home", regionLabel(in.home)},
                           {"rate", std::to_string(roundHalfUpInt(incentiveRate(in.home) * 100))},
                           {"moves", std::to_string(in.moves)},
                           {"built", std::to_string(in.built)},
                           {"cameraGrip",
                            dollars(in.a(Department::Camera) + in.a(Department::GripElectric))},
                           {"vd", std::to_string(in.volumeDays)},
                           {"night", std::to_string(in.night)},
                           {"postVfx", dollars(in.a(Department::PostVfx))},
                           {"vp", dollars(in.a(Department::VirtualProduction))},
                           {"vehicle", std::to_string(in.vehicle)},
                           {"hybridDays", std::to_string(in.hybridDays)},
                           {"scenes", std::to_string(in.scenes)},
                           {"onWall", std::to_string(in.onWall)},
                           {"nightWall", nightWallClause(in)}});
    }

    const CatalogInputs& in_;
    std::vector<CostAlternative> list_;
};

// The same rounded sum offer uses, available to qualifies before a lever is offered.
std::int64_t netOf(const DepartmentImpacts& impacts) {
    double sum = 0;
    for (const DepartmentImpact& i : impacts) sum += static_cast<double>(i.amount);
    return static_cast<std::int64_t>(roundHalfUp(sum));
}

// What a lever takes from each department, computed on the department figures of `in`.
DepartmentImpacts impactsOf(Lever lever, const CandidateList& list, const CatalogInputs& in) {
    using D = Department;
    // Each case prices the lever as shares of the department figures the list was built on,
    // whether base or running.
    switch (lever) {
        case kIncentiveRegion:
            return {list.share(D::Locations, incentiveRate(in.home)),
                    list.share(D::Transport, 0.08)};
        case kClusterBlock:
            return {list.share(D::Transport, 0.28), list.share(D::ProdStaff, 0.04)};
        case kReplaceExotic:
            return {list.share(D::Locations, 0.35)};
        case kTierDowngrade:
            return {list.share(D::Camera, 0.18), list.share(D::GripElectric, 0.15)};
        case kVolumeGaffeReduce:
            return {list.share(D::GripElectric, 0.12)};
        case kNightToVolume: {
            DepartmentImpacts impacts = {list.share(D::Locations, 0.1),
                                         list.share(D::Transport, 0.06),
                                         list.share(D::PostVfx, 0.15)};
            // The wall days the scenes move onto are a cost against the saving.
            if (nightWallCost(in) > 0)
                impacts.push_back({D::VirtualProduction, -nightWallCost(in)});
            return impacts;
        }
        case kAiAssistPlates:
            return {list.share(D::PostVfx, 0.4)};
        case kMarketplaceEnvs:
            return {list.share(D::VirtualProduction, 0.14)};
        case kSelectiveHybrid: {
            // When there is hybrid post spend, the lever takes half of it.
            if (in.a(D::PostVfx) != 0) return {list.share(D::PostVfx, 0.5)};
            // Without hybrid post spend, a share of the traditional VFX figure stands in.
            const double traditionalShare =
                roundHalfUp(static_cast<double>(in.traditionalPostVfx) * 0.25);
            return {{D::PostVfx, static_cast<std::int64_t>(roundHalfUp(traditionalShare * 0.6))}};
        }
        case kSecondaryMarket:
            return {list.share(D::VirtualProduction, 0.2)};
        case kPrepCompress:
            return {list.share(D::VirtualProduction, 0.08), list.share(D::ProdStaff, 0.02)};
        case kProcessOnVolume:
            return {list.share(D::Transport, 0.12), list.share(D::Locations, 0.05)};
        case kPageCountPush:
            return {list.share(D::Camera, 0.06), list.share(D::GripElectric, 0.06),
                    list.share(D::ProdStaff, 0.06), list.share(D::Sound, 0.06)};
        case kCombineSets:
            return {list.share(D::ArtSet, 0.22)};
        case kVpBatch:
            return {list.share(D::Transport, 0.1), list.share(D::Locations, 0.08),
                    list.share(D::VirtualProduction, 0.04)};
        case kContingencyTrim:
            return {list.share(D::Contingency, 0.15)};
    }
    return {};
}

// Whether a lever applies to this film, judged on the base budget's figures.
bool qualifies(Lever lever, const CatalogInputs& in, const DepartmentImpacts& impacts) {
    using D = Department;
    const auto a = [&in](D d) { return in.a(d); };
    const int vd = in.volumeDays;
    switch (lever) {
        case kIncentiveRegion:
            // qualifies judges a lever from the inputs and, for some levers, from the net of the
            // impacts already computed.
            return (a(D::Locations) > 5000 || in.clusters >= 3) && netOf(impacts) >= 2000;
        case kClusterBlock:
            return in.moves >= 2 && a(D::Transport) > 8000;
        case kReplaceExotic:
            return in.built >= 1 && a(D::Locations) > 3000;
        case kTierDowngrade:
            return a(D::Camera) + a(D::GripElectric) > 20000;
        case kVolumeGaffeReduce:
            return vd >= 2 && a(D::GripElectric) > 10000;
        case kNightToVolume:
            // The night lever needs traditional VFX more than 5,000 above the hybrid figure, at
            // least one scene on the wall, a night exterior, two practical plan scenes, and a
            // positive net after the wall cost.
            return in.traditionalPostVfx > a(D::PostVfx) + 5000 && in.onWall >= 1 &&
                   in.night >= 1 && in.practical >= 2 && netOf(impacts) > 0;
        case kAiAssistPlates:
            return a(D::PostVfx) > 4000;
        case kMarketplaceEnvs:
            return a(D::VirtualProduction) > 30000 && vd >= 3;
        case kSelectiveHybrid:
            // This lever applies only when no plan scene is on the wall.
            return in.onWall == 0 && in.traditionalPostVfx > 8000;
        case kSecondaryMarket:
            return vd >= 1 && a(D::VirtualProduction) > 15000;
        case kPrepCompress:
            return vd >= 2;
        case kProcessOnVolume:
            return in.vehicle >= 1 && vd >= 1;
        case kPageCountPush:
            return in.hybridDays >= 12;
        case kCombineSets:
            return in.scenes >= 6 && a(D::ArtSet) > 8000;
        case kVpBatch:
            return in.summaryPractical >= 4 && vd >= 1;
        case kContingencyTrim:
            return a(D::Contingency) > 10000;
    }
    return false;
}

// The levers that qualify, in table order, priced on the base figures.
std::vector<CostAlternative> candidates(const CatalogInputs& in) {
    // Every lever's impacts are computed, but only levers that qualify are offered, in table
    // order.
    CandidateList list(in);
    for (std::size_t i = 0; i < kLevers.size(); ++i) {
        const auto lever = static_cast<Lever>(i);
        DepartmentImpacts impacts = impactsOf(lever, list, in);
        if (qualifies(lever, in, impacts)) list.offer(lever, std::move(impacts));
    }
    return list.take();
}

// Linear search over the table; an unknown id gives nullopt.
std::optional<Lever> leverById(std::string_view id) {
    for (std::size_t i = 0; i < kLevers.size(); ++i)
        if (kLevers[i].id == id) return static_cast<Lever>(i);
    return std::nullopt;
}

// Levers on one department compound: the applied ones, in the order applied, each take their
// share of what the earlier ones left; every other lever is priced, and its text quotes the
// figures, as they stand after all applied levers. A department never falls below zero.
void compound(std::vector<CostAlternative>& ranked, const CatalogInputs& base,
              const std::vector<std::string>& appliedIds) {
    // Applied ids are resolved to ranked entries in the order they were applied. Ids that are
    // unknown, or that were dropped by the savings floor, are skipped, and repeats are skipped
    // too.
    std::vector<CostAlternative*> order;
    for (const std::string& id : appliedIds) {
        const auto it = std::find_if(ranked.begin(), ranked.end(),
                                     [&id](const CostAlternative& a) { return a.id == id; });
        if (it != ranked.end() && std::find(order.begin(), order.end(), &*it) == order.end())
            order.push_back(&*it);
    }
    const std::size_t appliedCount = order.size();
    // Levers that were not applied follow, in rank order.
    for (CostAlternative& alt : ranked)
        if (std::find(order.begin(), order.end(), &alt) == order.end()) order.push_back(&alt);

    // A working copy of the department figures, lowered as each applied lever is taken.
    CatalogInputs running = base;
    for (std::size_t k = 0; k < order.size(); ++k) {
        CostAlternative& alt = *order[k];
        const auto lever = leverById(alt.id);
        // Entries whose id is not in the lever table are left unchanged.
        if (!lever) continue;
        // Each lever is repriced on the running figures: its explanation, saving and impacts are
        // overwritten, while its title, priority, quality and tone fit stay. qualifies is not
        // tested again.
        CandidateList list(running);
        list.offer(*lever, impactsOf(*lever, list, running));
        CostAlternative priced = list.take().front();
        alt.explanation = std::move(priced.explanation);
        alt.estimatedSavings = priced.estimatedSavings;
        alt.departmentImpacts = std::move(priced.departmentImpacts);
        // Levers that were not applied never change the running figures, so each one is priced on
        // what all the applied levers left.
        if (k >= appliedCount) continue;
        for (const DepartmentImpact& i : alt.departmentImpacts) {
            auto& figure = running.hybrid[static_cast<std::size_t>(i.department)];
            // For example, with Transport at 50,000, an applied lever taking 28% removes 14,000
            // and leaves 36,000, so a later lever at 10% takes 3,600. Negative impacts raise the
            // figure.
            figure = std::max<std::int64_t>(0, figure - i.amount);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Approaches

struct ApproachSpec {
    // The approach's slider position, the highest quality impact it accepts, and its maximum
    // number of suggestions.
    SliderPosition position;
    QualityImpact ceiling;
    std::size_t count;
    std::string_view headline;
    std::string_view summary;
};

const std::array<ApproachSpec, 3> kApproaches = {{
    {SliderPosition::Premium, QualityImpact::Low, 3,
     "Protect the image \u2014 harvest only low-impact efficiencies",
     "Keep hero production value. Apply low creative-risk levers: stage market selection, volume "
     "batching, G&E reduction on wall days, and modest contingency right-sizing."},
    {SliderPosition::Balanced, QualityImpact::Medium, 5,
     "Balanced hybrid plan \u2014 smart savings without gutting the vision",
     "Default producer posture: regional incentives, mid-tier equipment, marketplace UE envs, "
     "location clustering, and selective volume moves for night/vehicle work."},
    {SliderPosition::CostConscious, QualityImpact::High, 6,
     "Maximum recoverable value \u2014 accept medium creative tradeoffs",
     "Aggressive but explainable cuts: secondary stages, package step-downs, AI-assist plates, "
     "pages/day push on dialogue interiors, and exotic travel substitution."},
}};

// Walks the ranking and takes the first levers that fit, up to count. The plain sum set here is
// replaced by the compounded total in buildCostCatalog.
CostApproach buildApproach(const ApproachSpec& spec, const std::vector<CostAlternative>& ranked) {
    CostApproach approach;
    approach.position = spec.position;
    approach.headline = std::string(spec.headline);
    approach.summary = std::string(spec.summary);
    for (const CostAlternative& alt : ranked) {
        if (approach.suggestedIds.size() >= spec.count) break;
        const bool fits =
            std::find(alt.toneFit.begin(), alt.toneFit.end(), spec.position) != alt.toneFit.end();
        // QualityImpact values are compared by their underlying values, so the ceiling admits
        // every impact that is not above it.
        if (!fits || alt.qualityImpact > spec.ceiling) continue;
        approach.suggestedIds.push_back(alt.id);
        approach.estimatedCombinedSavings += alt.estimatedSavings;
    }
    return approach;
}

}  // namespace

CostCatalog buildCostCatalog(const Breakdown& breakdown, const MethodologyPlan& plan,
                             const Budget& baseBudget, const Project& project, const Clock& clock,
                             const std::vector<std::string>& appliedIds) {
    const CatalogInputs inputs = catalogInputs(breakdown, plan, baseBudget, project);
    std::vector<CostAlternative> ranked = candidates(inputs);
    // The savings floor is applied to base-priced savings, before compounding. A lever whose
    // repriced saving later falls below the floor stays listed.
    std::erase_if(ranked,
                  [](const CostAlternative& a) { return a.estimatedSavings < kMinimumSavings; });
    // The stable sort keeps table order between levers that have equal priority and equal savings.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const CostAlternative& x, const CostAlternative& y) {
                         if (x.priority != y.priority) return x.priority > y.priority;
                         return x.estimatedSavings > y.estimatedSavings;
                     });
    // A snapshot of the base-priced ranking, taken before compound changes any figures, for the
    // approach totals.
    const std::vector<CostAlternative> onBase = ranked;
    // compound changes figures and texts but never the order, so the ranking above still holds.
    compound(ranked, inputs, appliedIds);
    CostCatalog catalog;
    catalog.generatedAt = isoNow(clock);
    // Approaches pick their ids from the compounded ranking, which can differ from the base-priced
    // one only in savings and text.
    catalog.approaches = buildApproaches(ranked);
    // An approach saves what its levers save applied together, each on what the others left.
    for (CostApproach* approach : {&catalog.approaches.premium, &catalog.approaches.balanced,
                                   &catalog.approaches.costConscious}) {
        // Each approach starts again from the base-priced snapshot, with its own picks as the
        // applied set in suggestion order, so levers the user applied do not affect its total.
        std::vector<CostAlternative> together = onBase;
        compound(together, inputs, approach->suggestedIds);
        approach->estimatedCombinedSavings = 0;
        for (const CostAlternative& alt : together) {
            if (std::find(approach->suggestedIds.begin(), approach->suggestedIds.end(), alt.id) !=
                approach->suggestedIds.end())
                approach->estimatedCombinedSavings += alt.estimatedSavings;
        }
    }
    // The catalog lists the compounded levers: applied ones priced in sequence, the others priced
    // on what the applied ones left.
    catalog.alternatives = std::move(ranked);
    return catalog;
}

CostApproaches buildApproaches(const std::vector<CostAlternative>& ranked) {
    // The approaches come from kApproaches in table order: premium, then balanced, then
    // cost-conscious.
    return {buildApproach(kApproaches[0], ranked), buildApproach(kApproaches[1], ranked),
            buildApproach(kApproaches[2], ranked)};
}

}  // namespace orvex::core
