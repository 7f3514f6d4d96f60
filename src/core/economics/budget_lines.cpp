// Budget lines priced from the shoot schedule: above the line, cast, crew and shoot-day
// packages, the LED volume and AI-assist post.

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/analysis/scene_analysis.hpp"
#include "core/common/money.hpp"
#include "core/common/number_text.hpp"
#include "core/common/rounding.hpp"
#include "core/economics/budget_parts.hpp"

namespace orvex::core::budget_parts {

// The only way lines enter the book. It checks and rounds the amounts, numbers the line and
// appends it, so line order is the order in which the builders call it.
void LineBook::add(Department department, std::string account, std::string description,
                   double quantity, std::string unit, double rate, BudgetScenario scenario,
                   std::string source, std::vector<std::string> drivenBy,
                   std::optional<std::string> notes) {
    // The negated comparisons also reject a NaN quantity or rate. An infinite rate passes this
    // check but yields an infinite total, which the next check rejects.
    if (!(quantity > 0) || !(rate >= 0) || !std::isfinite(quantity)) return;
    // The total comes from the unrounded quantity and rate, so it need not equal the stored
    // quantity × stored rate. For example, quantity 2.5 at rate 10.4 stores total 26 but rate 10,
    // so 2.5 × 10 = 25.
    const double total = roundHalfUp(quantity * rate);
    const double roundedRate = roundHalfUp(rate);
    if (!(total <= kMaxMoney) || !(roundedRate <= kMaxMoney)) return;
    BudgetLineItem line;
    // IDs come from the count of lines already accepted, so a rejected line never leaves a gap in
    // the numbering.
    line.id = "bli_" + std::to_string(lines_.size() + 1);
    line.department = department;
    line.account = std::move(account);
    line.description = std::move(description);
    // Quantity is kept to one decimal by rounding quantity × 10 half up.
    line.quantity = roundHalfUp(quantity * 10) / 10;
    line.unit = std::move(unit);
    line.rate = static_cast<std::int64_t>(roundedRate);
    line.total = static_cast<std::int64_t>(total);
    line.scenario = scenario;
    line.source = std::move(source);
    line.drivenBySceneIds = std::move(drivenBy);
    line.notes = std::move(notes);
    lines_.push_back(std::move(line));
}

namespace {

// Sums every crew line's day rate × people per day through the member pointer, without the fringe,
// which callers apply.
double crewDaySum(const RateCard& card) {
    double sum = 0;
    for (const CrewLine& crew : crewLines()) sum += card.crewDay.*crew.rate * crew.perDay;
    return sum;
}

}  // namespace

// Above-the-line allowances are fixed shares of the ceiling and are booked once as Both, so each
// scenario counts them once. For example, a 2,000,000 ceiling gives 30,000, 80,000 and 60,000.
void addAboveTheLine(LineBook& book, const Inputs& in) {
    const double c = in.ceiling;
    book.add(Department::AtlStory, "1100 · Story & rights",
             "Option/purchase + WGA-adjacent script costs (allowance)", 1, "allow",
             roundHalfUp(c * 0.015), BudgetScenario::Both, "allow:1.5% of ceiling");
    book.add(Department::AtlProducers, "1200 · Producer fees", "Producing team (allowance)", 1,
             "allow", roundHalfUp(c * 0.04), BudgetScenario::Both, "allow:4% of ceiling");
    book.add(Department::AtlDirector, "1300 · Director fee", "Director (allowance)", 1, "allow",
             roundHalfUp(c * 0.03), BudgetScenario::Both, "allow:3% of ceiling");
}

void addCast(LineBook& book, const Inputs& in) {
    int leads = 0;
    int supporting = 0;
    int dayPlayers = 0;
    for (const Character& c : in.breakdown.characters) {
        if (c.castBand == CastBand::Lead) ++leads;
        if (c.castBand == CastBand::Supporting) ++supporting;
        if (c.castBand == CastBand::DayPlayer) ++dayPlayers;
    }
    // At least one lead is always priced, even when the breakdown has no character banded Lead.
    if (leads == 0) leads = 1;
    const CastTier tierKey = in.project.preferences.castTier;
    const CastRates& rates = in.card.castRates(tierKey);
    const std::string tier{toString(tierKey)};
    for (BudgetScenario scenario : kScenarios) {
        // Cast weeks are shoot days over five, rounded up and never below 1. Supporting weeks are
        // 70% of that, rounded up. For example, 23 days give ceil(4.6) = 5 weeks and ceil(3.5) = 4
        // supporting weeks.
        const int weeks =
            std::max(1, static_cast<int>(std::ceil(in.schedule(scenario).totalShootDays / 5.0)));
        const int supportWeeks = static_cast<int>(std::ceil(weeks * 0.7));
        book.add(Department::AtlCast, "1400 · Leads",
                 numberText(leads) + " lead(s) × " + numberText(weeks) + " wk",
                 double(leads) * weeks, "week", rates.leadWeek * in.fringe, scenario,
                 "RC:cast." + tier + ".leadWeek");
        book.add(Department::AtlCast, "1410 · Supporting",
                 numberText(supporting) + " supporting × " + numberText(supportWeeks) + " wk",
                 double(supporting) * supportWeeks, "week", rates.supportWeek * in.fringe, scenario,
                 "RC:cast." + tier + ".supportWeek");
        // Each day player is booked for a fixed 2 days. A band with nobody in it makes
        // LineBook::add drop that line.
        book.add(Department::AtlCast, "1420 · Day players",
                 numberText(dayPlayers) + " day player(s)", double(dayPlayers) * 2, "day",
                 rates.dayPlayerDay * in.fringe, scenario, "RC:cast." + tier + ".dayPlayerDay");
    }
}

// Prices one scenario's day-driven lines from that scenario's schedule and per-scene
// methodologies. Most quantities are total shoot days, while locations use practical days only.
void addShootDayLines(LineBook& book, const Inputs& in, BudgetScenario scenario) {
    const RateCard& card = in.card;
    const ScenarioSchedule& s = in.schedule(scenario);
    const double d = s.totalShootDays;
    const std::string days = numberText(s.totalShootDays);

    for (const CrewLine& crew : crewLines()) {
        // Quantity is shoot days × people booked per day for that crew line, at the fringed day
        // rate.
        book.add(crew.department, std::string(crew.account), days + " shoot day(s)",
                 d * crew.perDay, "day", card.crewDay.*crew.rate * in.fringe, scenario,
                 "RC:crewDay." + std::string(crew.key));
    }
    // The premium is the whole crew's fringed day cost × the night percentage, per night-exterior
    // day. For example, a crew sum of 10,000 with fringe 1.2 at 25% gives 3,000 a day. Its driving
    // scenes are every night-exterior scene, whatever its methodology in this scenario.
    if (s.nightExtDays > 0) {
        const auto nightScenes = in.sceneIdsWhere(
            [](std::size_t, const Scene& sc) { return hasFlagCode(sc, FlagCode::NightExterior); });
        book.add(Department::GripElectric, "2330 · Night-exterior premium",
                 numberText(s.nightExtDays) + " night ext day(s) @ +" +
                     numberText(card.practical.nightPremiumPct) + "% crew",
                 s.nightExtDays, "day",
                 crewDaySum(card) * in.fringe * card.practical.nightPremiumPct / 100, scenario,
                 "RC:practical.nightPremiumPct", nightScenes);
    }
    book.add(Department::Camera, "2230 · Camera package", "Body + lenses + support rental", d,
             "day", 1400, scenario, "market:camera-pkg-indie");
    const bool hybrid = scenario == BudgetScenario::Hybrid;
    // The hybrid scenario always takes the 950 rate. Only the description depends on there being
    // volume days.
    book.add(Department::GripElectric, "2340 · G&E package",
             hybrid && s.volumeDays > 0 ? "Reduced package on volume days (wall carries ambience)"
                                        : "Full lighting + grip package",
             d, "day", hybrid ? 950 : 1200, scenario, "market:ge-pkg-indie");

    const auto practicalScenes = in.sceneIdsWhere(
        [&](std::size_t i, const Scene&) { return isPracticalLike(in.methodology(i, scenario)); });
    // Views point into the breakdown's scene strings, which outlive this set. The count of
    // distinct environment groups among practical scenes sets the number of permits.
    std::unordered_set<std::string_view> practicalEnvironments;
    for (std::size_t i = 0; i < in.breakdown.scenes.size(); ++i) {
        if (isPracticalLike(in.methodology(i, scenario))) {
            practicalEnvironments.insert(in.breakdown.scenes[i].environmentGroupId);
        }
    }
    book.add(Department::Locations, "2800 · Location fees",
             numberText(s.practicalDays) + " location day(s)", s.practicalDays, "day",
             card.practical.locationFeeDay, scenario, "RC:practical.locationFeeDay",
             practicalScenes);
    const auto locations = static_cast<long long>(practicalEnvironments.size());
    book.add(Department::Locations, "2810 · Permits", numberText(locations) + " location(s)",
             static_cast<double>(locations), "flat", card.practical.permitPerLocation, scenario,
             "RC:practical.permitPerLocation");
    // One allowance: practical days × location fee × weather risk percentage. For example, 10 days
    // × 2,000 × 15% gives 3,000.
    book.add(Department::Locations, "2820 · Weather cover value-at-risk",
             "Exterior schedule risk allowance", 1, "allow",
             roundHalfUp(s.practicalDays * card.practical.locationFeeDay *
                         card.practical.weatherRiskPct / 100),
             scenario, "RC:practical.weatherRiskPct");
    book.add(Department::Transport, "2900 · Company moves",
             numberText(s.companyMoves) + " move(s), fully loaded", s.companyMoves, "flat",
             card.practical.companyMove, scenario, "RC:practical.companyMove");
    // Two fringed drivers plus a flat 600 of rentals per shoot day.
    book.add(Department::Transport, "2910 · Trucks & drivers", days + " day(s)", d, "day",
             card.crewDay.driver * 2 * in.fringe + 600, scenario, "RC:crewDay.driver ×2 + rentals");

    double builtEighths = 0;
    // Only scenes whose methodology is exactly Practical in a built-world class add their eighths,
    // so practical-like methods other than Practical build nothing here.
    const auto builtScenes = in.sceneIdsWhere([&](std::size_t i, const Scene& sc) {
        const bool built = in.methodology(i, scenario) == Methodology::Practical &&
                           (sc.environmentClass == EnvironmentClass::PeriodBuild ||
                            sc.environmentClass == EnvironmentClass::Impossible ||
                            sc.environmentClass == EnvironmentClass::ExoticLocation);
        if (built) builtEighths += eighthsOf(sc);
        return built;
    });
    std::optional<std::string> buildNote;
    // The explanatory note goes only on the traditional line.
    if (!hybrid)
        buildNote = "Traditional path must construct what the wall would otherwise display.";
    book.add(Department::ArtSet, "2430 · Set construction",
             "Practical builds for " + numberText(static_cast<long long>(builtScenes.size())) +
                 " scripted scene(s) in built worlds",
             builtEighths, "scene", card.practical.stageBuildPerSceneEighth, scenario,
             "RC:practical.stageBuildPerSceneEighth", builtScenes, buildNote);

    double stuntEighths = 0;
    // Stunt scenes are picked by flags alone, so both scenarios carry the same stunt days
    // regardless of methodology.
    const auto stuntScenes = in.sceneIdsWhere([&](std::size_t, const Scene& sc) {
        const bool stunt =
            carriesAny(sc, {FlagCode::Stunt, FlagCode::Fight, FlagCode::Destruction});
        if (stunt) stuntEighths += eighthsOf(sc);
        return stunt;
    });
    if (!stuntScenes.empty()) {
        // Eight eighths make a day, rounded up, with at least 1 day. For example, 12 eighths give
        // ceil(1.5) = 2 days. The rate is the coordinator plus two performers at 700, all fringed.
        const int stuntDays = std::max(1, toDays(std::ceil(stuntEighths / 8)));
        book.add(Department::StuntsSfx, "3000 · Stunt coordinator + team",
                 numberText(stuntDays) + " stunt day(s)", stuntDays, "day",
                 (card.crewDay.stuntCoordinator + 2 * 700) * in.fringe, scenario,
                 "RC:crewDay.stuntCoordinator", stuntScenes);
    }
}

// Hybrid-only volume lines, read from the hybrid schedule. Nothing is booked when that schedule
// has no volume days. The driving scenes are those on the volume in the hybrid plan.
void addVirtualProduction(LineBook& book, const Inputs& in) {
    const ScenarioSchedule& s = in.hybridSchedule;
    if (s.volumeDays <= 0) return;
    const RateCard& card = in.card;
    const VolumeRates& v = card.volumeRates(in.tier);
    const std::string tier{toString(in.tier)};
    const auto scenes =
        in.sceneIdsWhere([&](std::size_t i, const Scene&) { return isOnVolume(in.hybrid[i]); });
    const int vd = s.volumeDays;
    const int pd = s.volumePrepDays;
    const Department vp = Department::VirtualProduction;
    const auto hyb = BudgetScenario::Hybrid;

    // A selected stage replaces only the 4400 and 4401 rates. The note quotes the tier rate it
    // displaces. The crew and environment lines below are the same either way.
    if (in.stage) {
        // The selected stage's own rates; the note names it beside the tier it replaces.
        const StageOption& stage = *in.stage;
        const std::string note = "Selected stage: " + stage.name + " (" + stage.city +
                                 ") in place of the rate card's " + std::string(v.label);
        book.add(vp, "4400 · LED volume — shoot days",
                 stage.name + ", " + numberText(vd) + " day(s)", vd, "day",
                 static_cast<double>(stage.dayRate), hyb, "stage:" + stage.id + ".dayRate", scenes,
                 note + " (" + formatMoney(static_cast<double>(v.shootDay)) + "/day).");
        book.add(vp, "4401 · LED volume — prep/tech + test day",
                 numberText(pd) + " day(s) incl. camera/moiré test", pd, "day",
                 static_cast<double>(stage.prepDayRate), hyb, "stage:" + stage.id + ".prepDayRate",
                 scenes, note + " (" + formatMoney(static_cast<double>(v.prepDay)) + "/day).");
    } else {
        book.add(vp, "4400 · LED volume — shoot days",
                 std::string(v.label) + ", " + numberText(vd) + " day(s)", vd, "day", v.shootDay,
                 hyb, "RC:volume." + tier + ".shootDay", scenes);
        book.add(vp, "4401 · LED volume — prep/tech + test day",
                 numberText(pd) + " day(s) incl. camera/moiré test", pd, "day", v.prepDay, hyb,
                 "RC:volume." + tier + ".prepDay", scenes);
    }
    // The supervisor and UE technical director cover shoot and prep days. The brain bar books two
    // operators per shoot day. Tracking and media-server staff cover shoot days only.
    book.add(vp, "4410 · VP supervisor", numberText(vd + pd) + " day(s)", vd + pd, "day",
             card.crewDay.vpSupervisor * in.fringe, hyb, "RC:crewDay.vpSupervisor");
    book.add(vp, "4411 · UE technical director", numberText(vd + pd) + " day(s)", vd + pd, "day",
             card.crewDay.ueTechnicalDirector * in.fringe, hyb, "RC:crewDay.ueTechnicalDirector");
    book.add(vp, "4412 · Brain-bar operators ×2", numberText(vd) + " shoot day(s)", vd * 2.0, "day",
             card.crewDay.brainBarOperator * in.fringe, hyb, "RC:crewDay.brainBarOperator");
    book.add(vp, "4413 · Tracking tech", numberText(vd) + " day(s)", vd, "day",
             card.crewDay.trackingTech * in.fringe, hyb, "RC:crewDay.trackingTech");
    book.add(vp, "4414 · Media-server operator", numberText(vd) + " day(s)", vd, "day",
             card.crewDay.mediaServerOp * in.fringe, hyb, "RC:crewDay.mediaServerOp");

    // Environments: one per location group on the wall, priced by its highest-ranked class.
    std::vector<std::string_view> groupOrder;
    std::unordered_map<std::string_view, int> topRank;
    // Collects each on-volume group once, in first-seen order, keeping the highest environment
    // rank among its scenes.
    for (std::size_t i = 0; i < in.breakdown.scenes.size(); ++i) {
        if (!isOnVolume(in.hybrid[i])) continue;
        const Scene& sc = in.breakdown.scenes[i];
        const int rank = environmentRank(sc.environmentClass);
        const auto [it, inserted] = topRank.emplace(sc.environmentGroupId, rank);
        if (inserted) {
            groupOrder.push_back(sc.environmentGroupId);
        } else {
            it->second = std::max(it->second, rank);
        }
    }
    const int bespokeFrom = environmentRank(EnvironmentClass::PeriodBuild);
    long long bespoke = 0;
    long long marketplace = 0;
    for (std::string_view group : groupOrder) {
        // A group is bespoke when any of its on-volume scenes ranks at PeriodBuild or above, even
        // if its other scenes rank lower. Every other group counts as a marketplace adaptation.
        if (topRank[group] >= bespokeFrom) {
            ++bespoke;
        } else {
            ++marketplace;
        }
    }
    book.add(vp, "4420 · VAD — bespoke environments",
             numberText(bespoke) + " commissioned photoreal world(s)", static_cast<double>(bespoke),
             "environment", card.vad.bespokeEnvironment, hyb, "RC:vad.bespokeEnvironment", scenes);
    book.add(vp, "4421 · VAD — marketplace adaptations",
             numberText(marketplace) + " adapted environment(s)", static_cast<double>(marketplace),
             "environment", card.vad.marketplaceAdapt, hyb, "RC:vad.marketplaceAdapt", scenes);
}

// Only scenes planned as AiAssist in the hybrid scenario count. Crowd-flagged scenes add half
// their shots, at least 2. Every such scene adds 40% of its shots as plates, at least 1. For
// example, a 5-shot crowd scene adds round(2.5) = 3 crowd shots and 2 plate shots.
void addAiAssist(LineBook& book, const Inputs& in) {
    double crowdShots = 0;
    double plateShots = 0;
    const auto aiScenes = in.sceneIdsWhere([&](std::size_t i, const Scene& sc) {
        if (in.hybrid[i] != Methodology::AiAssist) return false;
        const double shots = static_cast<double>(sc.suggestedShots.size());
        if (hasFlagCode(sc, FlagCode::Crowd)) crowdShots += std::max(2.0, roundHalfUp(shots * 0.5));
        plateShots += std::max(1.0, roundHalfUp(shots * 0.4));
        return true;
    });
    // Without AI-assist scenes, no lines are booked. With some but none crowd-flagged, the zero
    // crowd quantity makes LineBook::add drop the crowd line.
    if (aiScenes.empty()) return;
    book.add(Department::PostVfx, "5230 · AI crowd tiling",
             numberText(crowdShots) + " shot(s), union-disclosed", crowdShots, "shot",
             in.card.aiAssist.crowdTilePerShot, BudgetScenario::Hybrid,
             "RC:aiAssist.crowdTilePerShot", aiScenes);
    book.add(Department::PostVfx, "5231 · AI set-extension plates",
             numberText(plateShots) + " shot(s) behind protected performance plane", plateShots,
             "shot", in.card.aiAssist.setExtensionPerShot, BudgetScenario::Hybrid,
             "RC:aiAssist.setExtensionPerShot", aiScenes);
}

}  // namespace orvex::core::budget_parts
