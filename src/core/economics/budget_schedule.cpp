// The shoot schedule of each scenario and the complexity arithmetic it rests on (reused by the
// planner's optimizer and strategy views through budget.hpp).

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/analysis/scene_analysis.hpp"
#include "core/common/ascii.hpp"
#include "core/common/rounding.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/budget_parts.hpp"

namespace orvex::core {

namespace {

// Guards every pages-per-day divisor. A zero or negative rate becomes 1, and so does NaN, because
// the comparison fails. The divisions in computeSchedule therefore never divide by zero or change
// sign.
double pagesPerDayOr1(double p) {
    return p > 0 ? p : 1;
}

// The traditional scenario shoots every scene practically, so only the hybrid list's length is
// kept. Every other scenario uses the hybrid methodologies unchanged, index for index.
std::vector<Methodology> methodsFor(BudgetScenario scenario,
                                    const std::vector<Methodology>& hybrid) {
    if (scenario == BudgetScenario::Traditional) {
        return std::vector<Methodology>(hybrid.size(), Methodology::Practical);
    }
    return hybrid;
}

// Case-insensitive substring search over the heading for any of the fixed scale words. Each
// heading character is upper-cased as ASCII before comparing with the upper-case word. For
// example, "ext. battlefield - day" matches BATTLE at offset 5.
bool headingIsLargeScale(std::string_view heading) {
    static constexpr std::array<std::string_view, 5> kWords = {"BATTLE", "PALACE", "OCEAN",
                                                               "CANYON", "CITY"};
    for (std::string_view word : kWords) {
        if (heading.size() < word.size()) continue;
        for (std::size_t at = 0; at + word.size() <= heading.size(); ++at) {
            std::size_t k = 0;
            while (k < word.size() && asciiUpper(heading[at + k]) == word[k]) ++k;
            if (k == word.size()) return true;
        }
    }
    return false;
}

}  // namespace

namespace budget_parts {

// Script length read by the budget; a malformed negative length counts as nothing.
double eighthsOf(const Scene& scene) {
    return std::max(0, scene.pageEighths);
}

// True when any flag on the scene carries one of the given codes. A scene with no flags, or an
// empty code list, gives false.
bool carriesAny(const Scene& scene, std::initializer_list<FlagCode> codes) {
    return std::any_of(scene.flags.begin(), scene.flags.end(), [codes](const SceneFlag& f) {
        return std::find(codes.begin(), codes.end(), f.flag) != codes.end();
    });
}

// In computeSchedule, only these methodologies add their environment group to the company-move
// count.
bool isPracticalLike(Methodology m) {
    return m == Methodology::Practical || m == Methodology::AiAssist;
}

// The methodologies that occupy the LED volume. pickVolumeTier consults the heading's scale only
// for these.
bool isOnVolume(Methodology m) {
    return m == Methodology::Volume || m == Methodology::Hybrid;
}

// Methodology of each breakdown scene in the hybrid scenario (PRACTICAL without a plan entry).
std::vector<Methodology> hybridMethodologies(const Breakdown& breakdown,
                                             const MethodologyPlan& plan) {
    // Index from scene id to plan entry. The keys view strings owned by plan, so the map is valid
    // only while plan is. If two entries share an id, emplace keeps the first.
    std::unordered_map<std::string_view, const ScenePlan*> byScene;
    byScene.reserve(plan.scenes.size());
    for (const ScenePlan& sp : plan.scenes) byScene.emplace(sp.sceneId, &sp);
    std::vector<Methodology> out;
    out.reserve(breakdown.scenes.size());
    for (const Scene& scene : breakdown.scenes) {
        const auto it = byScene.find(scene.id);
        // The result is index-aligned with breakdown.scenes. computeSchedule depends on that
        // alignment, since it reads methods[i] for scene i.
        out.push_back(it == byScene.end() ? Methodology::Practical
                                          : effectiveMethodology(*it->second));
    }
    return out;
}

std::vector<double> complexityFactors(const Breakdown& breakdown) {
    std::vector<double> out;
    out.reserve(breakdown.scenes.size());
    // One factor per breakdown scene, in scene order, aligned with the methodology list.
    for (const Scene& scene : breakdown.scenes) out.push_back(sceneComplexityFactor(scene));
    return out;
}

int toDays(double x) {
    // Clamping to [0, 1e9] before the cast keeps negative or huge day counts from overflowing int.
    // NaN and infinities give 0.
    return std::isfinite(x) ? static_cast<int>(std::clamp(x, 0.0, 1e9)) : 0;
}

double ceilingOf(const Project& project) {
    return static_cast<double>(project.budgetCeiling);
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
    // methods and factors are indexed by scene position, so each must hold at least one entry per
    // breakdown scene.
    for (std::size_t i = 0; i < breakdown.scenes.size(); ++i) {
        const Scene& scene = breakdown.scenes[i];
        const Methodology m = methods[i];
        // Page eighths weighted by complexity; for example, 12 eighths at factor 1.36 count as
        // 16.32.
        const double weighted = eighthsOf(scene) * factors[i];
        if (m == Methodology::Volume) {
            volumeSum += weighted;
        } else if (m == Methodology::Hybrid) {
            // Hybrid scenes are converted at the hybrid pages-per-day rate, but their days are
            // added to the volume days below.
            hybridSum += weighted;
        } else {
            // Practical, AiAssist and any other methodology fall into the practical bucket.
            practicalSum += weighted;
        }
        // Night exteriors on any non-volume scene, hybrid included, add their raw unweighted
        // eighths, which are later priced at the practical rate.
        if (m != Methodology::Volume && hasFlagCode(scene, FlagCode::NightExterior)) {
            nightSum += eighthsOf(scene);
        }
        // Company moves count distinct environment groups among practical-like scenes only.
        if (isPracticalLike(m)) practicalEnvironments.insert(scene.environmentGroupId);
    }
    const double p = pagesPerDayOr1(card.pagesPerDay.practical);
    const double v = pagesPerDayOr1(card.pagesPerDay.volume);
    const double h = pagesPerDayOr1(card.pagesPerDay.hybrid);

    ScenarioSchedule s;
    // Days are ceil(weighted eighths / 8 / pages per day). For example, 100 weighted eighths at 3
    // pp/day give 12.5 / 3 = 4.17, which rounds up to 5 days.
    s.practicalDays = toDays(std::ceil(practicalSum / 8 / p));
    // Volume and hybrid pages are converted separately, then summed before a single ceiling, so
    // their part days share one day.
    s.volumeDays = toDays(std::ceil(volumeSum / 8 / v + hybridSum / 8 / h));
    // Prep is ceil(volumeDays / 3) + 1, with a floor of 2, and zero when there are no volume days.
    // For example, 7 volume days give ceil(2.33) + 1 = 4 prep days, and 2 volume days give 2.
    s.volumePrepDays =
        s.volumeDays == 0 ? 0 : std::max(2, toDays(std::ceil(s.volumeDays / 3.0)) + 1);
    s.nightExtDays = toDays(std::ceil(nightSum / 8 / p));
    const double environments = static_cast<double>(practicalEnvironments.size());
    // At most one move per practical shoot day.
    s.companyMoves =
        std::clamp(static_cast<int>(roundHalfUp((environments - 1) * 0.7)), 0, s.practicalDays);
    // Prep days and night-exterior days are reported on their own and are not added to the total.
    s.totalShootDays = s.practicalDays + s.volumeDays;
    return s;
}

}  // namespace budget_parts

using namespace budget_parts;

// Friction is the sum of per-shot increments, plus a setup-time load, plus a shot-count load,
// capped at 0.55. An empty list gives 0.
double shotListFriction(const std::vector<Shot>& shots) {
    if (shots.empty()) return 0;
    double perShot = 0;
    double minutes = 0;
    for (const Shot& shot : shots) {
        // Base increment by shot complexity; an unlisted value is charged like Simple.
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
        // Exact, case-sensitive match on the camera move. An unknown or empty move adds nothing.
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
        // A crowd over 80 also passes the previous test, so it adds 0.10 in all.
        if (shot.crowdSize > 80) perShot += 0.06;
        if (shot.vfxNeed == VfxNeed::FullCg) perShot += 0.03;
        minutes += shot.setupMinutes;
    }
    // Setup time adds nothing up to 90 minutes, then 1/240 per extra minute, capped at 0.35. For
    // example, 150 minutes give 60 / 240 = 0.25.
    const double setupLoad = std::min(0.35, std::max(0.0, (minutes - 90) / 240));
    // Each shot beyond four adds 0.03, capped at 0.2. For example, 7 shots give 0.09, and 11 shots
    // give 0.21, which is capped to 0.2.
    const double countLoad =
        std::min(0.2, std::max(0.0, (static_cast<double>(shots.size()) - 4) * 0.03));
    // For example, two Moderate dolly shots with 100 minutes of setup give perShot 0.26, setup 10
    // / 240 ≈ 0.042 and count 0, so friction is 0.302.
    return std::min(0.55, perShot + setupLoad + countLoad);
}

// The factor is 1 + min(0.9, 0.18 per heavy flag + shot friction), so it stays within [1, 1.9]. A
// flag listed twice on a scene counts twice.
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
    // For example, a scene flagged Stunt and Fire with friction 0.302 gets 0.36 + 0.302 = 0.662,
    // giving a factor of 1.662.
    return 1 + std::min(0.9, k * 0.18 + shotListFriction(scene.suggestedShots));
}

ScenarioSchedule scenarioSchedule(const Breakdown& breakdown, const MethodologyPlan& plan,
                                  const RateCard& card, BudgetScenario scenario) {
    // Both per-scene lists are built from the same breakdown, so they line up index for index
    // inside computeSchedule.
    return computeSchedule(breakdown, methodsFor(scenario, hybridMethodologies(breakdown, plan)),
                           complexityFactors(breakdown), card);
}

// The tier is chosen by budget-ceiling bands. Scene scale matters only between 600,000 and
// 3,000,000, where a large-scale volume scene lifts MidMarket to Major.
VolumeTier pickVolumeTier(const Project& project, const MethodologyPlan& plan) {
    const double ceiling = ceilingOf(project);
    // Only plan scenes on the volume, either Volume or Hybrid, whose heading contains a scale word
    // make the plan large-scale.
    const bool largeScale = std::any_of(plan.scenes.begin(), plan.scenes.end(), [](const auto& sp) {
        return isOnVolume(effectiveMethodology(sp)) && headingIsLargeScale(sp.heading);
    });
    if (ceiling < 600000) return VolumeTier::Micro;
    if (ceiling < 3000000) return largeScale ? VolumeTier::Major : VolumeTier::MidMarket;
    if (ceiling < 10000000) return VolumeTier::Major;
    return VolumeTier::Flagship;
}

}  // namespace orvex::core
