#include "core/economics/cost_catalog.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/common/money.hpp"
#include "core/common/rounding.hpp"
#include "core/common/time_format.hpp"

namespace orvex::core {

namespace {

// ---------------------------------------------------------------------------------------------
// The lever table: fixed facts and texts of every lever, in the order the levers are tested.
// Explanations carry {placeholders} filled from the catalog inputs.

using Fit = std::initializer_list<SliderPosition>;
constexpr Fit kAllPositions = {SliderPosition::Premium, SliderPosition::Balanced,
                               SliderPosition::CostConscious};
constexpr Fit kBalancedCost = {SliderPosition::Balanced, SliderPosition::CostConscious};
constexpr Fit kCostBalanced = {SliderPosition::CostConscious, SliderPosition::Balanced};
constexpr Fit kPremiumBalanced = {SliderPosition::Premium, SliderPosition::Balanced};

struct LeverSpec {
    std::string_view id;
    CostCategory category;
    QualityImpact quality;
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
     "{night} night-exterior flag(s) remain. Finishing them on the wall eliminates night premiums and post set-extensions that traditional path still carries."},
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
    std::array<std::int64_t, kDepartments.size()> hybrid{};  // a(D), 0 when absent
    std::int64_t traditionalPostVfx = 0;
    int volumeDays = 0;
    int moves = 0;
    int hybridDays = 0;
    int night = 0;
    int vehicle = 0;
    int built = 0;
    int clusters = 0;
    int scenes = 0;
    int onWall = 0;
    int practical = 0;
    int summaryPractical = 0;
    std::string home;

    std::int64_t a(Department d) const { return hybrid[static_cast<std::size_t>(d)]; }
};

bool hasFlag(const Scene& scene, FlagCode code) {
    return std::any_of(scene.flags.begin(), scene.flags.end(),
                       [code](const SceneFlag& f) { return f.flag == code; });
}

CatalogInputs catalogInputs(const Breakdown& breakdown, const MethodologyPlan& plan,
                            const Budget& base, const Project& project) {
    CatalogInputs in;
    for (const DepartmentSummary& d : base.departments) {
        in.hybrid[static_cast<std::size_t>(d.department)] = d.hybrid;
        if (d.department == Department::PostVfx) in.traditionalPostVfx = d.traditional;
    }
    in.volumeDays = base.schedule.hybridVolumeDays;
    in.moves = base.schedule.companyMovesHybrid;
    in.hybridDays = base.schedule.hybridPracticalDays + base.schedule.hybridVolumeDays;
    for (const Scene& scene : breakdown.scenes) {
        const EnvironmentClass c = scene.environmentClass;
        if (hasFlag(scene, FlagCode::NightExterior)) ++in.night;
        if (c == EnvironmentClass::Vehicle || hasFlag(scene, FlagCode::Vehicle)) ++in.vehicle;
        if (c == EnvironmentClass::ExoticLocation || c == EnvironmentClass::Impossible ||
            c == EnvironmentClass::PeriodBuild) {
            ++in.built;
        }
    }
    in.clusters = static_cast<int>(breakdown.locations.size());
    in.scenes = breakdown.stats.totalScenes;
    for (const ScenePlan& sp : plan.scenes) {
        const Methodology m = effectiveMethodology(sp);
        if (m == Methodology::Volume || m == Methodology::Hybrid) ++in.onWall;
        if (m == Methodology::Practical) ++in.practical;
    }
    in.summaryPractical = plan.summary.counts.practical;
    in.home = project.homeRegion;
    return in;
}

// Share of location spend an incentive-friendly region recovers, by home region.
double incentiveRate(std::string_view home) {
    if (home == "us-south" || home == "us-midwest" || home == "canada") return 0.22;
    if (home == "eastern-eu" || home == "india") return 0.18;
    return 0.12;
}

std::string dollars(std::int64_t amount) {
    return groupThousands(amount);
}

// Replaces each "{name}" of the template by its value.
std::string fill(std::string_view text,
                 std::initializer_list<std::pair<std::string_view, std::string>> values) {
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

// ---------------------------------------------------------------------------------------------
// Candidates

class CandidateList {
  public:
    explicit CandidateList(const CatalogInputs& in) : in_(in) {}

    // A department's hybrid figure times the factor, rounded.
    DepartmentImpact share(Department d, double factor) const {
        return {d, static_cast<std::int64_t>(roundHalfUp(static_cast<double>(in_.a(d)) * factor))};
    }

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

    std::vector<CostAlternative> take() { return std::move(list_); }

  private:
    std::string explanation(std::string_view text) const {
        const CatalogInputs& in = in_;
        return fill(text, {{"clusters", std::to_string(in.clusters)},
                           {"locations", dollars(in.a(Department::Locations))},
                           {"home", in.home},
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
                           {"onWall", std::to_string(in.onWall)}});
    }

    const CatalogInputs& in_;
    std::vector<CostAlternative> list_;
};

std::vector<CostAlternative> candidates(const CatalogInputs& in) {
    using D = Department;
    CandidateList list(in);
    const auto a = [&in](D d) { return in.a(d); };
    const int vd = in.volumeDays;

    const DepartmentImpacts incentive = {list.share(D::Locations, incentiveRate(in.home)),
                                         list.share(D::Transport, 0.08)};
    if ((a(D::Locations) > 5000 || in.clusters >= 3) &&
        incentive[0].amount + incentive[1].amount >= 2000) {
        list.offer(kIncentiveRegion, incentive);
    }
    if (in.moves >= 2 && a(D::Transport) > 8000) {
        list.offer(kClusterBlock, {list.share(D::Transport, 0.28), list.share(D::ProdStaff, 0.04)});
    }
    if (in.built >= 1 && a(D::Locations) > 3000) {
        list.offer(kReplaceExotic, {list.share(D::Locations, 0.35)});
    }
    if (a(D::Camera) + a(D::GripElectric) > 20000) {
        list.offer(kTierDowngrade,
                   {list.share(D::Camera, 0.18), list.share(D::GripElectric, 0.15)});
    }
    if (vd >= 2 && a(D::GripElectric) > 10000) {
        list.offer(kVolumeGaffeReduce, {list.share(D::GripElectric, 0.12)});
    }
    if (in.traditionalPostVfx > a(D::PostVfx) + 5000 && in.onWall >= 1 && in.night >= 1 &&
        in.practical >= 2) {
        list.offer(kNightToVolume, {list.share(D::Locations, 0.1), list.share(D::Transport, 0.06),
                                    list.share(D::PostVfx, 0.15)});
    }
    if (a(D::PostVfx) > 4000) list.offer(kAiAssistPlates, {list.share(D::PostVfx, 0.4)});
    if (a(D::VirtualProduction) > 30000 && vd >= 3) {
        list.offer(kMarketplaceEnvs, {list.share(D::VirtualProduction, 0.14)});
    }
    if (in.onWall == 0 && in.traditionalPostVfx > 8000) {
        // Without hybrid post spend, a share of the traditional VFX figure stands in.
        const double traditionalShare =
            roundHalfUp(static_cast<double>(in.traditionalPostVfx) * 0.25);
        const DepartmentImpact impact =
            a(D::PostVfx) != 0
                ? list.share(D::PostVfx, 0.5)
                : DepartmentImpact{D::PostVfx,
                                   static_cast<std::int64_t>(roundHalfUp(traditionalShare * 0.6))};
        list.offer(kSelectiveHybrid, {impact});
    }
    if (vd >= 1 && a(D::VirtualProduction) > 15000) {
        list.offer(kSecondaryMarket, {list.share(D::VirtualProduction, 0.2)});
    }
    if (vd >= 2) {
        list.offer(kPrepCompress,
                   {list.share(D::VirtualProduction, 0.08), list.share(D::ProdStaff, 0.02)});
    }
    if (in.vehicle >= 1 && vd >= 1) {
        list.offer(kProcessOnVolume,
                   {list.share(D::Transport, 0.12), list.share(D::Locations, 0.05)});
    }
    if (in.hybridDays >= 12) {
        list.offer(kPageCountPush, {list.share(D::Camera, 0.06), list.share(D::GripElectric, 0.06),
                                    list.share(D::ProdStaff, 0.06), list.share(D::Sound, 0.06)});
    }
    if (in.scenes >= 6 && a(D::ArtSet) > 8000) {
        list.offer(kCombineSets, {list.share(D::ArtSet, 0.22)});
    }
    if (in.summaryPractical >= 4 && vd >= 1) {
        list.offer(kVpBatch, {list.share(D::Transport, 0.1), list.share(D::Locations, 0.08),
                              list.share(D::VirtualProduction, 0.04)});
    }
    if (a(D::Contingency) > 10000) {
        list.offer(kContingencyTrim, {list.share(D::Contingency, 0.15)});
    }
    return list.take();
}

// ---------------------------------------------------------------------------------------------
// Approaches

struct ApproachSpec {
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

CostApproach buildApproach(const ApproachSpec& spec, const std::vector<CostAlternative>& ranked) {
    CostApproach approach;
    approach.position = spec.position;
    approach.headline = std::string(spec.headline);
    approach.summary = std::string(spec.summary);
    for (const CostAlternative& alt : ranked) {
        if (approach.suggestedIds.size() >= spec.count) break;
        const bool fits =
            std::find(alt.toneFit.begin(), alt.toneFit.end(), spec.position) != alt.toneFit.end();
        if (!fits || alt.qualityImpact > spec.ceiling) continue;
        approach.suggestedIds.push_back(alt.id);
        approach.estimatedCombinedSavings += alt.estimatedSavings;
    }
    return approach;
}

}  // namespace

CostCatalog buildCostCatalog(const Breakdown& breakdown, const MethodologyPlan& plan,
                             const Budget& baseBudget, const Project& project, const Clock& clock) {
    std::vector<CostAlternative> ranked =
        candidates(catalogInputs(breakdown, plan, baseBudget, project));
    std::erase_if(ranked,
                  [](const CostAlternative& a) { return a.estimatedSavings < kMinimumSavings; });
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const CostAlternative& x, const CostAlternative& y) {
                         if (x.priority != y.priority) return x.priority > y.priority;
                         return x.estimatedSavings > y.estimatedSavings;
                     });
    CostCatalog catalog;
    catalog.generatedAt = isoNow(clock);
    catalog.approaches = buildApproaches(ranked);
    catalog.alternatives = std::move(ranked);
    return catalog;
}

CostApproaches buildApproaches(const std::vector<CostAlternative>& ranked) {
    return {buildApproach(kApproaches[0], ranked), buildApproach(kApproaches[1], ranked),
            buildApproach(kApproaches[2], ranked)};
}

}  // namespace orvex::core
