/*
 * Turns a plan's volume and hybrid scenes into stage requirements and scores catalog stages
 * against them. deriveStageRequirements folds every such scene into the largest floor, the widest
 * set, and ceiling and vehicle flags; it takes the days and LED volume spend from the budget and
 * the regions from the options. scoreStage prices a stage as shoot days times day rate plus prep
 * days times prep rate, records any disqualifications, then adds five point groups, each appending
 * its reasons. rankStages scores the whole catalog and stable-sorts it so that qualifying stages
 * within budget lead.
 */
#include "core/economics/stage_matching.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "core/common/json.hpp"
#include "core/common/member_count.hpp"
#include "core/common/money.hpp"
#include "core/common/number_text.hpp"
#include "core/common/rounding.hpp"

namespace orvex::core {

namespace {

constexpr double kMsPerDay = 86'400'000.0;
// Cost is the largest single group. A qualifying stage can reach 30 fit, 24 cost, 20 support, 15
// logistics and 10 freshness points, 99 in all.
constexpr double kMaxCostPoints = 24;

bool isVolumeWork(Methodology m) {
    return m == Methodology::Volume || m == Methodology::Hybrid;
}

// Gives the widest set in metres for an environment class; wall width is scored against the
// largest of these over the volume scenes.
double setWidthFor(EnvironmentClass cls) {
    switch (cls) {
        case EnvironmentClass::Impossible:
        case EnvironmentClass::ExoticLocation:
            return 14;
        case EnvironmentClass::PeriodBuild:
            return 12;
        case EnvironmentClass::Vehicle:
            return 9;
        default:
            return 8;
    }
}

// Midnight UTC of a "YYYY-MM-DD" date in milliseconds since the epoch; the epoch itself when the
// text is not a valid date.
double dateMs(const std::string& date) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    // Text that is not three dash-separated numbers, such as an empty string, falls back to the
    // epoch. That makes the listing look very old, so it earns the lowest freshness points.
    if (std::sscanf(date.c_str(), "%d-%u-%u", &y, &m, &d) != 3) return 0;
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m},
                                          std::chrono::day{d}};
    if (!ymd.ok()) return 0;
    // Example: the second day after the epoch gives 2 × 86,400,000 = 172,800,000 ms.
    const auto days = std::chrono::sys_days(ymd).time_since_epoch().count();
    return static_cast<double>(days) * kMsPerDay;
}

std::string m(double metres) {
    return numberText(metres);
}

struct Points {
    int fit = 0;
    int cost = 0;
    int support = 0;
    int logistics = 0;
    int freshness = 0;
};

void addDisqualifications(const StageRequirements& req, const StageOption& s, StageMatch& out) {
    // A stage can fail several checks. Every failure sets the flag and adds its own ✗ reason, so
    // all causes are reported, not only the first.
    const auto disqualify = [&out](std::string reason) {
        out.disqualified = true;
        out.reasons.push_back(std::move(reason));
    };
    // The minimum booking is compared with shoot and prep days together: 2 shoot days and 1 prep
    // day make 3, so a 4-day minimum disqualifies.
    const int totalDays = req.volumeShootDays + req.prepDays;
    if (s.floorM.width < req.minFloorM.width || s.floorM.depth < req.minFloorM.depth) {
        disqualify("✗ Floor " + m(s.floorM.width) + "×" + m(s.floorM.depth) +
                   "m cannot hold the protected " + m(req.minFloorM.width) + "×" +
                   m(req.minFloorM.depth) + "m performance space.");
    }
    if (std::find(req.regions.begin(), req.regions.end(), s.region) == req.regions.end()) {
        disqualify("✗ Region " + s.region + " is outside the production's acceptable travel set.");
    }
    if (req.needsCarWork && !s.carCapable) {
        disqualify("✗ Script requires vehicle process work; stage does not support it.");
    }
    if (s.minDays > totalDays) {
        disqualify("✗ " + std::to_string(s.minDays) + "-day minimum exceeds the plan's " +
                   std::to_string(totalDays) + " total volume days.");
    }
}

int wallAndFloorPoints(const StageRequirements& req, const StageOption& s, bool disqualified,
                       std::vector<std::string>& reasons) {
    int points = 0;
    // maxSetWidthM starts at 8 and is only ever raised, so the divisor is at least 8. Example: a
    // 16 m wall against 12 m sets gives a ratio of 1.33, which falls between 1.1 and 1.4 and earns
    // 13 points.
    const double ratio = s.wall.widthM / req.maxSetWidthM;
    const std::string width = m(s.wall.widthM);
    if (ratio >= 1.4) {
        points += 18;
        reasons.push_back("✓ Wall width " + width + "m gives generous framing headroom for " +
                          m(req.maxSetWidthM) + "m sets.");
    } else if (ratio >= 1.1) {
        points += 13;
        reasons.push_back("✓ Wall width " + width + "m fits the widest planned set with margin.");
    } else if (ratio >= 0.95) {
        points += 6;
        reasons.push_back("△ Wall width " + width + "m is tight against " + m(req.maxSetWidthM) +
                          "m sets — expect framing discipline on wides.");
    } else {
        reasons.push_back(
            "△ Wall narrower than the widest planned set — wides move to hybrid seams or another "
            "stage.");
    }
    if (s.wall.curveDeg >= 200) points += 6;
    // The floor bonus is skipped for disqualified stages, where the floor may itself be the cause.
    // It needs at least 3 m of width beyond the protected space.
    if (!disqualified && s.floorM.width >= req.minFloorM.width + 3) {
        points += 3;
        reasons.push_back("✓ Comfortable practical floor beyond the protected performance area.");
    }
    // When no ceiling is needed, every stage gets these 3 points, so ceiling panels only separate
    // stages when a scene asks for them.
    if (!req.needsCeiling) {
        points += 3;
    } else if (s.wall.ceilingPanel) {
        points += 3;
        reasons.push_back(
            "✓ Ceiling panels available for interactive top light (exterior/impossible worlds).");
    } else {
        reasons.push_back(
            "△ No ceiling panels — sky ambience must come from supplemental fixtures.");
    }
    return points;
}

// Full points when the projected spend fits the budget's volume lines, falling linearly to none
// at twice those lines.
int costPoints(const StageRequirements& req, const StageMatch& match,
               std::vector<std::string>& reasons) {
    const auto budgeted = static_cast<double>(req.budgetedVolumeSpend);
    const auto spend = static_cast<double>(match.estTotalCost);
    const bool fits = spend <= budgeted;
    // Example: 150,000 projected against 100,000 budgeted gives a share of 2 − 1.5 = 0.5, so 12 of
    // the 24 points; at 200,000 or more the share is 0. With nothing budgeted, any positive spend
    // gets no points, while zero spend still fits.
    const double share = fits ? 1 : budgeted > 0 ? std::clamp(2 - spend / budgeted, 0.0, 1.0) : 0.0;
    reasons.push_back(
        std::string(fits ? "✓ " : "△ ") + match.dayRateText + ": " + match.spendNote +
        (fits ? " — fits the budget's LED volume lines."
              : " — " + formatMoney(spend - budgeted) + " over the budget's LED volume lines."));
    return roundHalfUpInt(kMaxCostPoints * share);
}

int supportPoints(const StageOption& s, std::vector<std::string>& reasons) {
    int points = 0;
    switch (s.ueSupport) {
        case UeSupport::FullTeam:
            points += 12;
            reasons.push_back(
                "✓ In-house UE team can own environments end-to-end — no external TD hire needed.");
            break;
        case UeSupport::OperatorOnly:
            points += 6;
            reasons.push_back(
                "△ Operator-only UE support — budget an external UE TD for bespoke worlds.");
            break;
        case UeSupport::None:
            reasons.push_back("△ No UE support — production must bring the entire brain bar + TD.");
            break;
    }
    if (s.includesBrainBar) {
        points += 5;
        reasons.push_back("✓ Brain-bar crew included in the day rate.");
    }
    if (s.wall.pixelPitchMm <= 2) {
        points += 3;
        reasons.push_back("✓ " + m(s.wall.pixelPitchMm) +
                          "mm pitch — camera-safe for closer wall focus.");
    }
    return points;
}

int logisticsPoints(const StageRequirements& req, const StageOption& s,
                    std::vector<std::string>& reasons) {
    int points = 0;
    const auto it = std::find(req.regions.begin(), req.regions.end(), s.region);
    if (it != req.regions.end()) {
        // The position in the region list sets the points: index 0 (the home region) gets 10 with
        // a reason, indexes 1 and 2 get 6, and any later index gets 3, without a reason.
        const auto i = it - req.regions.begin();
        if (i == 0) {
            points += 10;
            reasons.push_back("✓ Home-region stage — no travel/housing load.");
        } else {
            points += i <= 2 ? 6 : 3;
        }
    }
    // Short minimum bookings earn 5 points. With 7 shoot days the bound is 3; with 0 or 1 shoot
    // days the max lifts it to 1.
    if (s.minDays <= std::max(1, req.volumeShootDays / 2)) points += 5;
    return points;
}

int freshnessPoints(const StageOption& s, const Clock& clock, std::vector<std::string>& reasons) {
    // A verification date later than the clock is clamped to an age of 0, so it counts as fresh.
    const double ageDays =
        std::max(0.0, static_cast<double>(clock.nowMs()) - dateMs(s.verifiedAt)) / kMsPerDay;
    // Points by age: up to 30 days gives 10, up to 90 days gives 7, up to 180 days gives 4, and
    // older gives 1. Only the two lowest bands add a reason.
    const int points = ageDays <= 30 ? 10 : ageDays <= 90 ? 7 : ageDays <= 180 ? 4 : 1;
    if (points <= 4) {
        reasons.push_back("△ Listing last verified " + numberText(roundHalfUp(ageDays)) +
                          " days ago — confirm rates before shortlisting.");
    }
    return points;
}

}  // namespace

std::vector<std::string> stageRegionsFor(const Project& project) {
    // Only repeats of the home region are removed; any other region listed twice stays listed
    // twice.
    std::vector<std::string> regions{project.homeRegion};
    for (const std::string& r : project.acceptableStageRegions)
        if (r != project.homeRegion) regions.push_back(r);
    return regions;
}

StageRequirements deriveStageRequirements(const Breakdown& breakdown, const MethodologyPlan& plan,
                                          const Budget& budget,
                                          const StageRequirementOptions& options) {
    StageRequirements req;
    req.volumeShootDays = budget.schedule.hybridVolumeDays;
    req.prepDays = budget.schedule.volumePrepDays;
    req.regions = options.regions;
    req.budgetedVolumeSpend = volumeStageLinesTotal(budget);

    // The map holds views of the breakdown's scene ids and pointers to its scenes. If two scenes
    // share an id, emplace keeps the first.
    std::unordered_map<std::string_view, const Scene*> scenes;
    scenes.reserve(breakdown.scenes.size());
    for (const Scene& s : breakdown.scenes) scenes.emplace(s.id, &s);

    for (const ScenePlan& p : plan.scenes) {
        if (!isVolumeWork(effectiveMethodology(p))) continue;
        // The performance space is folded in before the scene lookup, so a plan scene with no
        // matching breakdown scene still raises the minimum floor. It does not change the set
        // width or the flags.
        if (const auto& space = p.flags.performanceSpace) {
            req.minFloorM.width = std::max(req.minFloorM.width, space->minFloorM.width);
            req.minFloorM.depth = std::max(req.minFloorM.depth, space->minFloorM.depth);
        }
        const auto it = scenes.find(p.sceneId);
        if (it == scenes.end()) continue;
        const Scene& scene = *it->second;
        req.maxSetWidthM = std::max(req.maxSetWidthM, setWidthFor(scene.environmentClass));
        // Any non-interior scene, or any impossible environment, sets needsCeiling. The minimum
        // floor starts at 5 by 4 m and only grows.
        if (scene.intExt != IntExt::Int || scene.environmentClass == EnvironmentClass::Impossible)
            req.needsCeiling = true;
        if (scene.environmentClass == EnvironmentClass::Vehicle) req.needsCarWork = true;
    }
    return req;
}

StageMatch scoreStage(const StageRequirements& requirements, const StageOption& stage,
                      const Clock& clock) {
    StageMatch out;
    out.option = stage;
    // Days are widened to 64 bits before multiplying. Example: 5 shoot days at 8,500 plus 2 prep
    // days at 4,200 gives 42,500 + 8,400 = 50,900.
    out.estTotalCost = static_cast<std::int64_t>(requirements.volumeShootDays) * stage.dayRate +
                       static_cast<std::int64_t>(requirements.prepDays) * stage.prepDayRate;
    out.budgetedVolumeSpend = requirements.budgetedVolumeSpend;
    out.dayRateText = formatMoney(static_cast<double>(stage.dayRate)) + "/day";
    out.spendNote = "projected " + formatMoney(static_cast<double>(out.estTotalCost)) + " vs " +
                    formatMoney(static_cast<double>(out.budgetedVolumeSpend)) + " budgeted";
    // The order of these calls matters. Disqualification runs first because the fit points read
    // out.disqualified, and the cost points read the cost, rate text and spend note set above.
    addDisqualifications(requirements, stage, out);
    Points p;
    p.fit = wallAndFloorPoints(requirements, stage, out.disqualified, out.reasons);
    p.cost = costPoints(requirements, out, out.reasons);
    p.support = supportPoints(stage, out.reasons);
    p.logistics = logisticsPoints(requirements, stage, out.reasons);
    p.freshness = freshnessPoints(stage, clock, out.reasons);
    // A disqualified stage keeps at most 25 points, from fit and support only, and the ranking
    // places it below every qualifying stage regardless of score.
    out.fitScore = out.disqualified ? std::min(25, p.fit + p.support)
                                    : p.fit + p.cost + p.support + p.logistics + p.freshness;
    return out;
}

std::vector<StageMatch> rankStages(const StageRequirements& requirements,
                                   std::span<const StageOption> catalog, const Clock& clock) {
    std::vector<StageMatch> matches;
    matches.reserve(catalog.size());
    for (const StageOption& s : catalog) matches.push_back(scoreStage(requirements, s, clock));
    // A qualifying stage the budget's wall lines can pay for ranks above one they cannot; among
    // those over the lines the smallest overrun comes first. The cost points alone cannot do this:
    // a large, fully supported home-region stage outscores a fitting one on the other points.
    const auto fits = [](const StageMatch& m) { return m.estTotalCost <= m.budgetedVolumeSpend; };
    std::stable_sort(matches.begin(), matches.end(), [&](const StageMatch& a, const StageMatch& b) {
        // The sort keys, in order: qualifying stages first; among qualifying stages, those within
        // budget first; among qualifying stages over budget, lower projected spend first; then
        // higher fit score; then lower spend. Full ties keep catalog order.
        if (a.disqualified != b.disqualified) return !a.disqualified;
        if (!a.disqualified && fits(a) != fits(b)) return fits(a);
        if (!a.disqualified && !fits(a) && a.estTotalCost != b.estTotalCost)
            return a.estTotalCost < b.estTotalCost;
        if (a.fitScore != b.fitScore) return a.fitScore > b.fitScore;
        return a.estTotalCost < b.estTotalCost;
    });
    return matches;
}

ORVEX_CHECK_FIELDS(StageMatch, ORVEX_FIELDS_StageMatch);
ORVEX_RECORD_JSON(StageMatch, ORVEX_FIELDS_StageMatch)

}  // namespace orvex::core
