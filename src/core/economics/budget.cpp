#include "core/economics/budget.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/analysis/scene_analysis.hpp"
#include "core/common/json.hpp"
#include "core/common/money.hpp"
#include "core/common/number_text.hpp"
#include "core/common/rounding.hpp"
#include "core/common/time_format.hpp"

namespace orvex::core {

namespace {

// ---------------------------------------------------------------------------------------------
// Small helpers

// Script length read by the budget; a malformed negative length counts as nothing.
double eighthsOf(const Scene& scene) {
    return std::max(0, scene.pageEighths);
}

bool carriesAny(const Scene& scene, std::initializer_list<FlagCode> codes) {
    return std::any_of(scene.flags.begin(), scene.flags.end(), [codes](const SceneFlag& f) {
        return std::find(codes.begin(), codes.end(), f.flag) != codes.end();
    });
}

bool isPracticalLike(Methodology m) {
    return m == Methodology::Practical || m == Methodology::AiAssist;
}

bool isOnVolume(Methodology m) {
    return m == Methodology::Volume || m == Methodology::Hybrid;
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string str(long long n) {
    return std::to_string(n);
}

// Whole-dollar amounts are kept well inside the range a double counts exactly.
constexpr double kMaxMoney = 9.0e15;

// Methodology of each breakdown scene in the hybrid scenario (PRACTICAL without a plan entry).
std::vector<Methodology> hybridMethodologies(const Breakdown& breakdown,
                                             const MethodologyPlan& plan) {
    std::unordered_map<std::string_view, const ScenePlan*> byScene;
    byScene.reserve(plan.scenes.size());
    for (const ScenePlan& sp : plan.scenes) byScene.emplace(sp.sceneId, &sp);
    std::vector<Methodology> out;
    out.reserve(breakdown.scenes.size());
    for (const Scene& scene : breakdown.scenes) {
        const auto it = byScene.find(scene.id);
        out.push_back(it == byScene.end() ? Methodology::Practical
                                          : effectiveMethodology(*it->second));
    }
    return out;
}

std::vector<double> complexityFactors(const Breakdown& breakdown) {
    std::vector<double> out;
    out.reserve(breakdown.scenes.size());
    for (const Scene& scene : breakdown.scenes) out.push_back(sceneComplexityFactor(scene));
    return out;
}

int toDays(double x) {
    return std::isfinite(x) ? static_cast<int>(std::clamp(x, 0.0, 1e9)) : 0;
}

double pagesPerDayOr1(double p) {
    return p > 0 ? p : 1;
}

// Schedule from per-scene methodologies (already resolved for the scenario) and factors.
ScenarioSchedule computeSchedule(const Breakdown& breakdown,
                                 const std::vector<Methodology>& methods,
                                 const std::vector<double>& factors, const RateCard& card) {
    double volumeSum = 0;
    double hybridSum = 0;
    double practicalSum = 0;
    double nightSum = 0;
    std::unordered_set<std::string_view> practicalEnvironments;
    for (std::size_t i = 0; i < breakdown.scenes.size(); ++i) {
        const Scene& scene = breakdown.scenes[i];
        const Methodology m = methods[i];
        const double weighted = eighthsOf(scene) * factors[i];
        if (m == Methodology::Volume) {
            volumeSum += weighted;
        } else if (m == Methodology::Hybrid) {
            hybridSum += weighted;
        } else {
            practicalSum += weighted;
        }
        if (m != Methodology::Volume && hasFlagCode(scene, FlagCode::NightExterior)) {
            nightSum += eighthsOf(scene);
        }
        if (isPracticalLike(m)) practicalEnvironments.insert(scene.environmentGroupId);
    }
    const double p = pagesPerDayOr1(card.pagesPerDay.practical);
    const double v = pagesPerDayOr1(card.pagesPerDay.volume);
    const double h = pagesPerDayOr1(card.pagesPerDay.hybrid);

    ScenarioSchedule s;
    s.practicalDays = toDays(std::ceil(practicalSum / 8 / p));
    s.volumeDays = toDays(std::ceil(volumeSum / 8 / v + hybridSum / 8 / h));
    s.volumePrepDays =
        s.volumeDays == 0 ? 0 : std::max(2, toDays(std::ceil(s.volumeDays / 3.0)) + 1);
    s.nightExtDays = toDays(std::ceil(nightSum / 8 / p));
    const double environments = static_cast<double>(practicalEnvironments.size());
    s.companyMoves = std::max(0, static_cast<int>(roundHalfUp((environments - 1) * 0.7)));
    s.totalShootDays = s.practicalDays + s.volumeDays;
    return s;
}

std::vector<Methodology> methodsFor(BudgetScenario scenario,
                                    const std::vector<Methodology>& hybrid) {
    if (scenario == BudgetScenario::Traditional) {
        return std::vector<Methodology>(hybrid.size(), Methodology::Practical);
    }
    return hybrid;
}

// ---------------------------------------------------------------------------------------------
// Line building

class LineBook {
  public:
    // Adds a line when the quantity is above 0 and the rate is not negative; otherwise the line
    // is left out and takes no id. Amounts that cannot be whole dollars are left out too.
    void add(Department department, std::string account, std::string description, double quantity,
             std::string unit, double rate, BudgetScenario scenario, std::string source,
             std::vector<std::string> drivenBy = {},
             std::optional<std::string> notes = std::nullopt) {
        if (!(quantity > 0) || !(rate >= 0) || !std::isfinite(quantity)) return;
        const double total = roundHalfUp(quantity * rate);
        const double roundedRate = roundHalfUp(rate);
        if (!(total <= kMaxMoney) || !(roundedRate <= kMaxMoney)) return;
        BudgetLineItem line;
        line.id = "bli_" + std::to_string(lines_.size() + 1);
        line.department = department;
        line.account = std::move(account);
        line.description = std::move(description);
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

    const std::vector<BudgetLineItem>& lines() const { return lines_; }
    std::vector<BudgetLineItem> take() { return std::move(lines_); }

  private:
    std::vector<BudgetLineItem> lines_;
};

struct CrewLine {
    std::string_view account;
    std::string_view key;
    double CrewDayRates::*rate;
    Department department;
    int perDay;  // people booked per shoot day
};

constexpr std::array<CrewLine, 16> kCrewLines = {{
    {"2100 · Line producer", "lineProducer", &CrewDayRates::lineProducer, Department::ProdStaff, 1},
    {"2110 · 1st AD", "firstAD", &CrewDayRates::firstAD, Department::ProdStaff, 1},
    {"2120 · Script supervisor", "scripty", &CrewDayRates::scripty, Department::ProdStaff, 1},
    {"2200 · Director of photography", "dp", &CrewDayRates::dp, Department::Camera, 1},
    {"2210 · Camera operator", "cameraOp", &CrewDayRates::cameraOp, Department::Camera, 1},
    {"2220 · 1st AC", "firstAC", &CrewDayRates::firstAC, Department::Camera, 1},
    {"2300 · Gaffer", "gaffer", &CrewDayRates::gaffer, Department::GripElectric, 1},
    {"2310 · Key grip", "keyGrip", &CrewDayRates::keyGrip, Department::GripElectric, 1},
    {"2320 · Grip/electric swing ×3", "swing", &CrewDayRates::swing, Department::GripElectric, 3},
    {"2400 · Production designer", "productionDesigner", &CrewDayRates::productionDesigner,
     Department::ArtSet, 1},
    {"2410 · Art director", "artDirector", &CrewDayRates::artDirector, Department::ArtSet, 1},
    {"2420 · Set dresser", "setDresser", &CrewDayRates::setDresser, Department::ArtSet, 1},
    {"2500 · Wardrobe supervisor", "wardrobeSup", &CrewDayRates::wardrobeSup, Department::Wardrobe,
     1},
    {"2600 · Key HMU", "hmuKey", &CrewDayRates::hmuKey, Department::Hmu, 1},
    {"2700 · Sound mixer", "soundMixer", &CrewDayRates::soundMixer, Department::Sound, 1},
    {"2710 · Boom operator", "boomOp", &CrewDayRates::boomOp, Department::Sound, 1},
}};

constexpr std::array<Department, 11> kBelowTheLine = {
    Department::ProdStaff, Department::Camera,           Department::GripElectric,
    Department::ArtSet,    Department::Wardrobe,         Department::Hmu,
    Department::Sound,     Department::Locations,        Department::Transport,
    Department::StuntsSfx, Department::VirtualProduction};

constexpr std::array<BudgetScenario, 2> kScenarios = {BudgetScenario::Traditional,
                                                      BudgetScenario::Hybrid};

// Everything buildBudget reads, resolved once.
struct Inputs {
    const Breakdown& breakdown;
    const RateCard& card;
    const Project& project;
    double fringe;   // F
    double ceiling;  // C
    VolumeTier tier;
    std::vector<Methodology> hybrid;  // per breakdown scene
    ScenarioSchedule traditionalSchedule;
    ScenarioSchedule hybridSchedule;

    Methodology methodology(std::size_t scene, BudgetScenario scenario) const {
        return scenario == BudgetScenario::Traditional ? Methodology::Practical : hybrid[scene];
    }
    const ScenarioSchedule& schedule(BudgetScenario scenario) const {
        return scenario == BudgetScenario::Traditional ? traditionalSchedule : hybridSchedule;
    }
    template <class Pred>
    std::vector<std::string> sceneIdsWhere(Pred pred) const {
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < breakdown.scenes.size(); ++i) {
            if (pred(i, breakdown.scenes[i])) ids.push_back(breakdown.scenes[i].id);
        }
        return ids;
    }
};

double ceilingOf(const Project& project) {
    return static_cast<double>(project.budgetCeiling);
}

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
    if (leads == 0) leads = 1;
    const CastTier tierKey = in.project.preferences.castTier;
    const CastRates& rates = in.card.castRates(tierKey);
    const std::string tier{toString(tierKey)};
    for (BudgetScenario scenario : kScenarios) {
        const int weeks =
            std::max(1, static_cast<int>(std::ceil(in.schedule(scenario).totalShootDays / 5.0)));
        const int supportWeeks = static_cast<int>(std::ceil(weeks * 0.7));
        book.add(Department::AtlCast, "1400 · Leads",
                 str(leads) + " lead(s) × " + str(weeks) + " wk", double(leads) * weeks, "week",
                 rates.leadWeek * in.fringe, scenario, "RC:cast." + tier + ".leadWeek");
        book.add(Department::AtlCast, "1410 · Supporting",
                 str(supporting) + " supporting × " + str(supportWeeks) + " wk",
                 double(supporting) * supportWeeks, "week", rates.supportWeek * in.fringe, scenario,
                 "RC:cast." + tier + ".supportWeek");
        book.add(Department::AtlCast, "1420 · Day players", str(dayPlayers) + " day player(s)",
                 double(dayPlayers) * 2, "day", rates.dayPlayerDay * in.fringe, scenario,
                 "RC:cast." + tier + ".dayPlayerDay");
    }
}

double crewDaySum(const RateCard& card) {
    double sum = 0;
    for (const CrewLine& crew : kCrewLines) sum += card.crewDay.*crew.rate * crew.perDay;
    return sum;
}

void addShootDayLines(LineBook& book, const Inputs& in, BudgetScenario scenario) {
    const RateCard& card = in.card;
    const ScenarioSchedule& s = in.schedule(scenario);
    const double d = s.totalShootDays;
    const std::string days = str(s.totalShootDays);

    for (const CrewLine& crew : kCrewLines) {
        book.add(crew.department, std::string(crew.account), days + " shoot day(s)",
                 d * crew.perDay, "day", card.crewDay.*crew.rate * in.fringe, scenario,
                 "RC:crewDay." + std::string(crew.key));
    }
    if (s.nightExtDays > 0) {
        const auto nightScenes = in.sceneIdsWhere(
            [](std::size_t, const Scene& sc) { return hasFlagCode(sc, FlagCode::NightExterior); });
        book.add(Department::GripElectric, "2330 · Night-exterior premium",
                 str(s.nightExtDays) + " night ext day(s) @ +" +
                     numberText(card.practical.nightPremiumPct) + "% crew",
                 s.nightExtDays, "day",
                 crewDaySum(card) * in.fringe * card.practical.nightPremiumPct / 100, scenario,
                 "RC:practical.nightPremiumPct", nightScenes);
    }
    book.add(Department::Camera, "2230 · Camera package", "Body + lenses + support rental", d,
             "day", 1400, scenario, "market:camera-pkg-indie");
    const bool hybrid = scenario == BudgetScenario::Hybrid;
    book.add(Department::GripElectric, "2340 · G&E package",
             hybrid && s.volumeDays > 0 ? "Reduced package on volume days (wall carries ambience)"
                                        : "Full lighting + grip package",
             d, "day", hybrid ? 950 : 1200, scenario, "market:ge-pkg-indie");

    const auto practicalScenes = in.sceneIdsWhere(
        [&](std::size_t i, const Scene&) { return isPracticalLike(in.methodology(i, scenario)); });
    std::unordered_set<std::string_view> practicalEnvironments;
    for (std::size_t i = 0; i < in.breakdown.scenes.size(); ++i) {
        if (isPracticalLike(in.methodology(i, scenario))) {
            practicalEnvironments.insert(in.breakdown.scenes[i].environmentGroupId);
        }
    }
    book.add(Department::Locations, "2800 · Location fees",
             str(s.practicalDays) + " location day(s)", s.practicalDays, "day",
             card.practical.locationFeeDay, scenario, "RC:practical.locationFeeDay",
             practicalScenes);
    const auto locations = static_cast<long long>(practicalEnvironments.size());
    book.add(Department::Locations, "2810 · Permits", str(locations) + " location(s)",
             static_cast<double>(locations), "flat", card.practical.permitPerLocation, scenario,
             "RC:practical.permitPerLocation");
    book.add(Department::Locations, "2820 · Weather cover value-at-risk",
             "Exterior schedule risk allowance", 1, "allow",
             roundHalfUp(s.practicalDays * card.practical.locationFeeDay *
                         card.practical.weatherRiskPct / 100),
             scenario, "RC:practical.weatherRiskPct");
    book.add(Department::Transport, "2900 · Company moves",
             str(s.companyMoves) + " move(s), fully loaded", s.companyMoves, "flat",
             card.practical.companyMove, scenario, "RC:practical.companyMove");
    book.add(Department::Transport, "2910 · Trucks & drivers", days + " day(s)", d, "day",
             card.crewDay.driver * 2 * in.fringe + 600, scenario, "RC:crewDay.driver ×2 + rentals");

    double builtEighths = 0;
    const auto builtScenes = in.sceneIdsWhere([&](std::size_t i, const Scene& sc) {
        const bool built = in.methodology(i, scenario) == Methodology::Practical &&
                           (sc.environmentClass == EnvironmentClass::PeriodBuild ||
                            sc.environmentClass == EnvironmentClass::Impossible ||
                            sc.environmentClass == EnvironmentClass::ExoticLocation);
        if (built) builtEighths += eighthsOf(sc);
        return built;
    });
    std::optional<std::string> buildNote;
    if (!hybrid)
        buildNote = "Traditional path must construct what the wall would otherwise display.";
    book.add(Department::ArtSet, "2430 · Set construction",
             "Practical builds for " + str(static_cast<long long>(builtScenes.size())) +
                 " scripted scene(s) in built worlds",
             builtEighths, "scene", card.practical.stageBuildPerSceneEighth, scenario,
             "RC:practical.stageBuildPerSceneEighth", builtScenes, buildNote);

    double stuntEighths = 0;
    const auto stuntScenes = in.sceneIdsWhere([&](std::size_t, const Scene& sc) {
        const bool stunt =
            carriesAny(sc, {FlagCode::Stunt, FlagCode::Fight, FlagCode::Destruction});
        if (stunt) stuntEighths += eighthsOf(sc);
        return stunt;
    });
    if (!stuntScenes.empty()) {
        const int stuntDays = std::max(1, toDays(std::ceil(stuntEighths / 8)));
        book.add(Department::StuntsSfx, "3000 · Stunt coordinator + team",
                 str(stuntDays) + " stunt day(s)", stuntDays, "day",
                 (card.crewDay.stuntCoordinator + 2 * 700) * in.fringe, scenario,
                 "RC:crewDay.stuntCoordinator", stuntScenes);
    }
}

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

    book.add(vp, "4400 · LED volume — shoot days",
             std::string(v.label) + ", " + str(vd) + " day(s)", vd, "day", v.shootDay, hyb,
             "RC:volume." + tier + ".shootDay", scenes);
    book.add(vp, "4401 · LED volume — prep/tech + test day",
             str(pd) + " day(s) incl. camera/moiré test", pd, "day", v.prepDay, hyb,
             "RC:volume." + tier + ".prepDay", scenes);
    book.add(vp, "4410 · VP supervisor", str(vd + pd) + " day(s)", vd + pd, "day",
             card.crewDay.vpSupervisor * in.fringe, hyb, "RC:crewDay.vpSupervisor");
    book.add(vp, "4411 · UE technical director", str(vd + pd) + " day(s)", vd + pd, "day",
             card.crewDay.ueTechnicalDirector * in.fringe, hyb, "RC:crewDay.ueTechnicalDirector");
    book.add(vp, "4412 · Brain-bar operators ×2", str(vd) + " shoot day(s)", vd * 2.0, "day",
             card.crewDay.brainBarOperator * in.fringe, hyb, "RC:crewDay.brainBarOperator");
    book.add(vp, "4413 · Tracking tech", str(vd) + " day(s)", vd, "day",
             card.crewDay.trackingTech * in.fringe, hyb, "RC:crewDay.trackingTech");
    book.add(vp, "4414 · Media-server operator", str(vd) + " day(s)", vd, "day",
             card.crewDay.mediaServerOp * in.fringe, hyb, "RC:crewDay.mediaServerOp");

    // Environments: one per location group on the wall, priced by its highest-ranked class.
    std::vector<std::string_view> groupOrder;
    std::unordered_map<std::string_view, int> topRank;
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
        if (topRank[group] >= bespokeFrom) {
            ++bespoke;
        } else {
            ++marketplace;
        }
    }
    book.add(vp, "4420 · VAD — bespoke environments",
             str(bespoke) + " commissioned photoreal world(s)", static_cast<double>(bespoke),
             "environment", card.vad.bespokeEnvironment, hyb, "RC:vad.bespokeEnvironment", scenes);
    book.add(vp, "4421 · VAD — marketplace adaptations",
             str(marketplace) + " adapted environment(s)", static_cast<double>(marketplace),
             "environment", card.vad.marketplaceAdapt, hyb, "RC:vad.marketplaceAdapt", scenes);
}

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

struct PackageDays {
    int dolly = 0;
    int steadicam = 0;
    int craneJib = 0;
    int drone = 0;
};

// Package days needed by the coverage, fitted into d shoot days (drone takes the remainder).
PackageDays fitPackages(const PackageDays& need, int d) {
    if (d <= 0) return {};
    const int sum = need.dolly + need.steadicam + need.craneJib + need.drone;
    if (sum <= d) return need;
    const double f = static_cast<double>(d) / sum;
    PackageDays out;
    out.dolly = std::min(d, static_cast<int>(roundHalfUp(need.dolly * f)));
    out.steadicam = std::min(d - out.dolly, static_cast<int>(roundHalfUp(need.steadicam * f)));
    out.craneJib =
        std::min(d - out.dolly - out.steadicam, static_cast<int>(roundHalfUp(need.craneJib * f)));
    out.drone = std::max(0, d - out.dolly - out.steadicam - out.craneJib);
    return out;
}

void addCameraPackages(LineBook& book, const Inputs& in) {
    long long dolly = 0, steadicam = 0, craneJib = 0, drone = 0;
    for (const Scene& sc : in.breakdown.scenes) {
        for (const Shot& shot : sc.suggestedShots) {
            if (shot.move == "dolly") ++dolly;
            if (shot.move == "steadicam") ++steadicam;
            if (shot.move == "crane" || shot.move == "jib") ++craneJib;
            if (shot.move == "drone") ++drone;
        }
    }
    const auto need = [](long long count, double share) {
        return toDays(std::ceil(static_cast<double>(count) * share));
    };
    const PackageDays needed{need(dolly, 0.35), need(steadicam, 0.4), need(craneJib, 0.45),
                             need(drone, 0.5)};
    const CrewDayRates& crew = in.card.crewDay;
    for (BudgetScenario scenario : kScenarios) {
        const PackageDays days = fitPackages(needed, in.schedule(scenario).totalShootDays);
        book.add(Department::GripElectric, "3210 · Dolly + track package",
                 str(days.dolly) + " day(s) from coverage (dolly moves)", days.dolly, "day",
                 roundHalfUp(crew.keyGrip * 0.55 * in.fringe), scenario, "shot:dolly");
        book.add(Department::Camera, "3110 · Steadicam operator day(s)",
                 str(days.steadicam) + " day(s) from coverage", days.steadicam, "day",
                 roundHalfUp(crew.cameraOp * 1.35 * in.fringe), scenario, "shot:steadicam");
        book.add(Department::GripElectric, "3220 · Crane / jib package",
                 str(days.craneJib) + " day(s) from crane/jib coverage", days.craneJib, "day",
                 roundHalfUp(crew.keyGrip * 1.8 * in.fringe), scenario, "shot:crane-jib");
        book.add(Department::Camera, "3120 · Drone package + pilot",
                 str(days.drone) + " day(s) aerial coverage", days.drone, "day",
                 roundHalfUp(crew.cameraOp * 1.6 * in.fringe), scenario, "shot:drone");
    }
}

void addPostVfx(LineBook& book, const Inputs& in) {
    long long unshootableShots = 0, cleanup = 0, setExtension = 0, fullCg = 0;
    const auto unshootable = in.sceneIdsWhere([&](std::size_t, const Scene& sc) {
        for (const Shot& shot : sc.suggestedShots) {
            if (shot.vfxNeed == VfxNeed::Cleanup) ++cleanup;
            if (shot.vfxNeed == VfxNeed::SetExtension) ++setExtension;
            if (shot.vfxNeed == VfxNeed::FullCg) ++fullCg;
        }
        const bool worldOnlyInPost = sc.environmentClass == EnvironmentClass::Impossible ||
                                     sc.environmentClass == EnvironmentClass::ExoticLocation;
        if (worldOnlyInPost) unshootableShots += static_cast<long long>(sc.suggestedShots.size());
        return worldOnlyInPost;
    });
    const PostRates& post = in.card.post;
    const double r = static_cast<double>(unshootableShots);
    const double setExt = static_cast<double>(setExtension);

    const double traditional = r + static_cast<double>(fullCg) + roundHalfUp(setExt * 0.5);
    book.add(Department::PostVfx, "5200 · Environment VFX (comp/CG)",
             numberText(traditional) +
                 " shot(s) — green screen comps & CG env for unshootable worlds + tagged full-CG "
                 "coverage",
             traditional, "shot", post.vfxShotComplex, BudgetScenario::Traditional,
             "RC:post.vfxShotComplex", unshootable,
             "The traditional path buys these worlds in post instead of in-camera. User-tagged "
             "full-CG shots add load.");

    const double seams =
        roundHalfUp(r * 0.25) + static_cast<double>(cleanup) + roundHalfUp(setExt * 0.6);
    book.add(Department::PostVfx, "5201 · Cleanup & seam VFX",
             numberText(seams) + " shot(s) — wall-edge fixes, rig removal, user cleanup tags",
             seams, "shot", post.vfxShotSimple, BudgetScenario::Hybrid, "RC:post.vfxShotSimple");
    if (fullCg > 0) {
        book.add(Department::PostVfx, "5202 · User-tagged full CG shots",
                 str(fullCg) + " hero VFX shot(s) from breakdown coverage",
                 static_cast<double>(fullCg), "shot", post.vfxShotComplex, BudgetScenario::Hybrid,
                 "shot:vfx-full-cg");
    }
    if (setExtension > 0) {
        book.add(Department::PostVfx, "5203 · Set extensions (coverage tags)",
                 str(setExtension) + " set-extension shot(s)", setExt, "shot",
                 roundHalfUp(post.vfxShotSimple * 1.8), BudgetScenario::Hybrid, "shot:vfx-set-ext");
    }
}

void addBackgroundCrowd(LineBook& book, const Inputs& in) {
    long long unitDays = 0;
    for (const Scene& sc : in.breakdown.scenes) {
        int largest = 0;
        for (const Shot& shot : sc.suggestedShots) largest = std::max(largest, shot.crowdSize);
        if (largest > 15) unitDays += static_cast<long long>(std::ceil(largest / 25.0));
    }
    if (unitDays <= 0) return;
    const double rate =
        roundHalfUp(in.card.castRates(in.project.preferences.castTier).dayPlayerDay * 0.35);
    for (BudgetScenario scenario : kScenarios) {
        book.add(Department::AtlCast, "1490 · Background / crowd (from shot tags)",
                 str(unitDays) + " unit-day(s) inferred from coverage crowd sizes",
                 static_cast<double>(unitDays), "day", rate, scenario, "shot:crowd");
    }
}

void addPost(LineBook& book, const Inputs& in) {
    const PostRates& post = in.card.post;
    const int minutes = in.project.targetRuntimeMin;
    for (BudgetScenario scenario : kScenarios) {
        book.add(Department::PostEditorial, "5000 · Editor + suite",
                 "12 wk offline + online conform", 12, "week", post.editorialWeek, scenario,
                 "RC:post.editorialWeek");
        book.add(Department::PostSound, "5100 · Sound edit + mix", str(minutes) + " min", minutes,
                 "flat", post.soundMixFlatPerMin, scenario, "RC:post.soundMixFlatPerMin");
        book.add(Department::PostColor, "5300 · Color grade + finishing", str(minutes) + " min",
                 minutes, "flat", post.colorFlatPerMin, scenario, "RC:post.colorFlatPerMin");
        book.add(Department::Music, "5400 · Score + licensing", "Composer + licensing allowance", 1,
                 "allow", roundHalfUp(in.ceiling * post.musicAllowPct / 100), scenario,
                 "RC:post.musicAllowPct");
    }
}

void addOverheads(LineBook& book, const Inputs& in) {
    const double insurancePct = in.card.insuranceLegalPct;
    const double contingencyPct = in.project.preferences.contingencyPct;
    for (BudgetScenario scenario : kScenarios) {
        const double btl =
            static_cast<double>(departmentSum(book.lines(), scenario, kBelowTheLine));
        book.add(Department::InsuranceLegal, "6000 · Insurance, legal, fringe true-up",
                 numberText(insurancePct) + "% of BTL", 1, "allow",
                 roundHalfUp(btl * insurancePct / 100), scenario, "RC:insuranceLegalPct");
        book.add(Department::MarketingDeliverables, "6100 · Deliverables + festival marketing seed",
                 "DCP, QC, E&O docs, key art seed", 1, "allow", 38000, scenario,
                 "market:deliverables-indie");
        const double all = static_cast<double>(departmentSum(book.lines(), scenario, kDepartments));
        book.add(Department::Contingency, "7000 · Contingency", numberText(contingencyPct) + "%", 1,
                 "allow", roundHalfUp(all * contingencyPct / 100), scenario,
                 "prefs:contingencyPct");
    }
}

std::vector<DepartmentSummary> summarise(const std::vector<BudgetLineItem>& lines) {
    std::vector<DepartmentSummary> out;
    for (Department d : kDepartments) {
        const std::array<Department, 1> one{d};
        const std::int64_t traditional = departmentSum(lines, BudgetScenario::Traditional, one);
        const std::int64_t hybrid = departmentSum(lines, BudgetScenario::Hybrid, one);
        if (traditional == 0 && hybrid == 0) continue;
        out.push_back({d, std::string(departmentLabel(d)), traditional, hybrid,
                       hybrid - traditional, departmentDeltaDrivers(lines, d)});
    }
    return out;
}

}  // namespace

BudgetTotals budgetTotals(const std::vector<DepartmentSummary>& departments) {
    BudgetTotals t;
    for (const DepartmentSummary& d : departments) {
        t.traditional += d.traditional;
        t.hybrid += d.hybrid;
    }
    t.savings = t.traditional - t.hybrid;
    t.savingsPct = t.traditional == 0 ? 0
                                      : roundHalfUp(static_cast<double>(t.savings) /
                                                    static_cast<double>(t.traditional) * 1000) /
                                            10;
    return t;
}

namespace {

std::vector<std::string> assumptionsFor(const RateCard& card, VolumeTier tier,
                                        const Project& project) {
    const ProjectPreferences& prefs = project.preferences;
    return {
        "Rate card " + std::string(card.version) + "; volume band " +
            quoted(card.volumeRates(tier).label) +
            " selected from budget ceiling + scene scale (override in Stages view).",
        "Throughput: " + numberText(card.pagesPerDay.practical) + " pp/day practical, " +
            numberText(card.pagesPerDay.volume) + " volume, " +
            numberText(card.pagesPerDay.hybrid) +
            " hybrid; complexity flags slow scenes up to +60%.",
        "Fringes " + numberText(card.fringesPct) + "% on labor; contingency " +
            numberText(prefs.contingencyPct) + "%; " + str(prefs.shootDayHours) +
            "-hr days assumed (OT not modeled at this stage).",
        "Cast priced at " + quoted(toString(prefs.castTier)) +
            " band pre-casting; ATL story/producer/director as % allowances against the ceiling.",
        "Traditional scenario buys impossible/exotic worlds as post VFX; hybrid buys them "
        "in-camera — that trade is the heart of the comparison.",
        "AI-assist lines are union-disclosed 2026 vendor rates; performance plane always "
        "photographed real (see methodology flags).",
    };
}

bool headingIsLargeScale(std::string_view heading) {
    static constexpr std::array<std::string_view, 5> kWords = {"BATTLE", "PALACE", "OCEAN",
                                                               "CANYON", "CITY"};
    // ASCII-only case folding, as the pattern's letters are all ASCII.
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    for (std::string_view word : kWords) {
        if (heading.size() < word.size()) continue;
        for (std::size_t at = 0; at + word.size() <= heading.size(); ++at) {
            std::size_t k = 0;
            while (k < word.size() && upper(heading[at + k]) == word[k]) ++k;
            if (k == word.size()) return true;
        }
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

std::string_view toString(BudgetScenario v) {
    switch (v) {
        case BudgetScenario::Traditional:
            return "traditional";
        case BudgetScenario::Hybrid:
            return "hybrid";
        case BudgetScenario::Both:
            break;
    }
    return "both";
}

double shotListFriction(const std::vector<Shot>& shots) {
    if (shots.empty()) return 0;
    double perShot = 0;
    double minutes = 0;
    for (const Shot& shot : shots) {
        switch (shot.complexity) {
            case ShotComplexity::Simple:
                perShot += 0.02;
                break;
            case ShotComplexity::Moderate:
                perShot += 0.08;
                break;
            case ShotComplexity::Complex:
                perShot += 0.16;
                break;
            case ShotComplexity::Hero:
                perShot += 0.28;
                break;
            default:
                perShot += 0.02;
                break;
        }
        const std::string& m = shot.move;
        if (m == "dolly")
            perShot += 0.05;
        else if (m == "steadicam")
            perShot += 0.07;
        else if (m == "gimbal")
            perShot += 0.04;
        else if (m == "jib")
            perShot += 0.08;
        else if (m == "crane")
            perShot += 0.12;
        else if (m == "drone")
            perShot += 0.10;
        else if (m == "vehicle-rig")
            perShot += 0.11;
        else if (m == "zoom")
            perShot += 0.03;
        else if (m == "handheld")
            perShot += 0.02;
        if (shot.crowdSize > 20) perShot += 0.04;
        if (shot.crowdSize > 80) perShot += 0.06;
        if (shot.vfxNeed == VfxNeed::FullCg) perShot += 0.03;
        minutes += shot.setupMinutes;
    }
    const double setupLoad = std::min(0.35, std::max(0.0, (minutes - 90) / 240));
    const double countLoad =
        std::min(0.2, std::max(0.0, (static_cast<double>(shots.size()) - 4) * 0.03));
    return std::min(0.55, perShot + setupLoad + countLoad);
}

double sceneComplexityFactor(const Scene& scene) {
    int k = 0;
    for (const SceneFlag& f : scene.flags) {
        switch (f.flag) {
            case FlagCode::Stunt:
            case FlagCode::Fight:
            case FlagCode::Crowd:
            case FlagCode::Fire:
            case FlagCode::Water:
            case FlagCode::Destruction:
            case FlagCode::PracticalFx:
                ++k;
                break;
            default:
                break;
        }
    }
    return 1 + std::min(0.9, k * 0.18 + shotListFriction(scene.suggestedShots));
}

ScenarioSchedule scenarioSchedule(const Breakdown& breakdown, const MethodologyPlan& plan,
                                  const RateCard& card, BudgetScenario scenario) {
    return computeSchedule(breakdown, methodsFor(scenario, hybridMethodologies(breakdown, plan)),
                           complexityFactors(breakdown), card);
}

VolumeTier pickVolumeTier(const Project& project, const MethodologyPlan& plan) {
    const double ceiling = ceilingOf(project);
    const bool largeScale = std::any_of(plan.scenes.begin(), plan.scenes.end(), [](const auto& sp) {
        return isOnVolume(effectiveMethodology(sp)) && headingIsLargeScale(sp.heading);
    });
    if (ceiling < 600000) return VolumeTier::Micro;
    if (ceiling < 3000000) return largeScale ? VolumeTier::Major : VolumeTier::MidMarket;
    if (ceiling < 10000000) return VolumeTier::Major;
    return VolumeTier::Flagship;
}

std::int64_t departmentSum(const std::vector<BudgetLineItem>& lines, BudgetScenario scenario,
                           std::span<const Department> departments) {
    std::array<bool, kDepartments.size()> wanted{};
    for (Department d : departments) wanted[static_cast<std::size_t>(d)] = true;
    std::int64_t sum = 0;
    for (const BudgetLineItem& line : lines) {
        if (!wanted[static_cast<std::size_t>(line.department)]) continue;
        if (line.scenario == scenario || line.scenario == BudgetScenario::Both) sum += line.total;
    }
    return sum;
}

std::vector<std::string> departmentDeltaDrivers(const std::vector<BudgetLineItem>& lines,
                                                Department department) {
    std::vector<std::pair<std::string_view, std::int64_t>> nets;  // first-occurrence order
    for (const BudgetLineItem& line : lines) {
        if (line.department != department || line.scenario == BudgetScenario::Both) continue;
        auto it = std::find_if(nets.begin(), nets.end(),
                               [&](const auto& n) { return n.first == line.account; });
        if (it == nets.end()) it = nets.insert(nets.end(), {line.account, 0});
        it->second += line.scenario == BudgetScenario::Hybrid ? line.total : -line.total;
    }
    std::stable_sort(nets.begin(), nets.end(), [](const auto& a, const auto& b) {
        return std::llabs(a.second) > std::llabs(b.second);
    });
    std::vector<std::string> drivers;
    for (std::size_t i = 0; i < nets.size() && i < 3; ++i) {
        const auto& [account, net] = nets[i];
        if (net == 0) continue;
        drivers.push_back(std::string(account) + ": " + formatMoneyDelta(static_cast<double>(net)) +
                          " in hybrid");
    }
    return drivers;
}

Budget buildBudget(const Breakdown& breakdown, const MethodologyPlan& plan, const RateCard& card,
                   const Project& project, const Clock& clock) {
    const std::vector<double> factors = complexityFactors(breakdown);
    std::vector<Methodology> hybrid = hybridMethodologies(breakdown, plan);
    const std::vector<Methodology> practical(hybrid.size(), Methodology::Practical);

    const Inputs in{
        .breakdown = breakdown,
        .card = card,
        .project = project,
        .fringe = 1 + card.fringesPct / 100,
        .ceiling = ceilingOf(project),
        .tier = pickVolumeTier(project, plan),
        .hybrid = hybrid,
        .traditionalSchedule = computeSchedule(breakdown, practical, factors, card),
        .hybridSchedule = computeSchedule(breakdown, hybrid, factors, card),
    };

    LineBook book;
    addAboveTheLine(book, in);
    addCast(book, in);
    for (BudgetScenario scenario : kScenarios) addShootDayLines(book, in, scenario);
    addVirtualProduction(book, in);
    addAiAssist(book, in);
    addCameraPackages(book, in);
    addPostVfx(book, in);
    addBackgroundCrowd(book, in);
    addPost(book, in);
    addOverheads(book, in);

    Budget budget;
    budget.projectId = project.id;
    budget.rateCardVersion = std::string(card.version);
    budget.generatedAt = isoNow(clock);
    budget.lineItems = book.take();
    budget.departments = summarise(budget.lineItems);
    budget.totals = budgetTotals(budget.departments);
    budget.schedule = {
        .traditionalShootDays = in.traditionalSchedule.totalShootDays,
        .hybridPracticalDays = in.hybridSchedule.practicalDays,
        .hybridVolumeDays = in.hybridSchedule.volumeDays,
        .volumePrepDays = in.hybridSchedule.volumePrepDays,
        .companyMovesTraditional = in.traditionalSchedule.companyMoves,
        .companyMovesHybrid = in.hybridSchedule.companyMoves,
    };
    budget.assumptions = assumptionsFor(card, in.tier, project);
    return budget;
}

// ---------------------------------------------------------------------------------------------
// JSON

void to_json(Json& j, BudgetScenario v) {
    j = std::string(toString(v));
}

void from_json(const Json& j, BudgetScenario& v) {
    const auto text = j.get<std::string>();
    for (BudgetScenario s :
         {BudgetScenario::Traditional, BudgetScenario::Hybrid, BudgetScenario::Both}) {
        if (toString(s) == text) {
            v = s;
            return;
        }
    }
    throw std::invalid_argument("Unknown budget scenario: " + text);
}

ORVEX_RECORD_JSON(BudgetLineItem, ORVEX_FIELDS_BudgetLineItem)
ORVEX_RECORD_JSON(DepartmentSummary, ORVEX_FIELDS_DepartmentSummary)
ORVEX_RECORD_JSON(BudgetTotals, ORVEX_FIELDS_BudgetTotals)
ORVEX_RECORD_JSON(BudgetSchedule, ORVEX_FIELDS_BudgetSchedule)
ORVEX_RECORD_JSON(Budget, ORVEX_FIELDS_Budget)

}  // namespace orvex::core
