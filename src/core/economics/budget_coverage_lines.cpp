// Budget lines priced from the coverage and the running time: camera packages, post VFX,
// background crowd, post-production and the overheads (insurance, deliverables, contingency).

#include <algorithm>
#include <cmath>
#include <string>

#include "core/common/number_text.hpp"
#include "core/common/rounding.hpp"
#include "core/economics/budget_parts.hpp"

namespace orvex::core::budget_parts {

namespace {

struct PackageDays {
    int dolly = 0;
    int steadicam = 0;
    int craneJib = 0;
    int drone = 0;
};

// Package days needed by the coverage, fitted into d shoot days (drone takes the remainder).
PackageDays fitPackages(const PackageDays& need, int d) {
    // With no shoot days, every package gets zero days, and LineBook::add then drops each of the
    // four lines.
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

}  // namespace

// Counts shot moves across every scene's suggested shots, with crane and jib sharing one count.
// Each count becomes package days, and those days are fitted separately into each scenario's shoot
// days, so the two scenarios can carry different package days for the same coverage.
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
    // Rounds up to whole days, and toDays turns anything non-finite or negative into 0. For
    // example, 7 dolly moves × 0.35 = 2.45, which gives 3 days.
    const auto need = [](long long count, double share) {
        return toDays(std::ceil(static_cast<double>(count) * share));
    };
    const PackageDays needed{need(dolly, 0.35), need(steadicam, 0.4), need(craneJib, 0.45),
                             need(drone, 0.5)};
    const CrewDayRates& crew = in.card.crewDay;
    for (BudgetScenario scenario : kScenarios) {
        // Fitting runs against this scenario's own total shoot days, so a shorter hybrid schedule
        // can squeeze the packages that fit whole in the traditional one.
        const PackageDays days = fitPackages(needed, in.schedule(scenario).totalShootDays);
        // Package rates are multiples of the key grip or camera operator day rate with the fringe
        // applied, rounded half up. A package fitted to 0 days is left out by LineBook::add.
        book.add(Department::GripElectric, "3210 · Dolly + track package",
                 numberText(days.dolly) + " day(s) from coverage (dolly moves)", days.dolly, "day",
                 roundHalfUp(crew.keyGrip * 0.55 * in.fringe), scenario, "shot:dolly");
        book.add(Department::Camera, "3110 · Steadicam operator day(s)",
                 numberText(days.steadicam) + " day(s) from coverage", days.steadicam, "day",
                 roundHalfUp(crew.cameraOp * 1.35 * in.fringe), scenario, "shot:steadicam");
        book.add(Department::GripElectric, "3220 · Crane / jib package",
                 numberText(days.craneJib) + " day(s) from crane/jib coverage", days.craneJib,
                 "day", roundHalfUp(crew.keyGrip * 1.8 * in.fringe), scenario, "shot:crane-jib");
        book.add(Department::Camera, "3120 · Drone package + pilot",
                 numberText(days.drone) + " day(s) aerial coverage", days.drone, "day",
                 roundHalfUp(crew.cameraOp * 1.6 * in.fringe), scenario, "shot:drone");
    }
}

// Splits VFX load between the scenarios. Scenes in Impossible or ExoticLocation worlds count their
// whole shot list into r, and their IDs drive the traditional environment line. Cleanup tags are
// counted in every scene. Set-extension and full-CG tags are counted only outside those worlds.
void addPostVfx(LineBook& book, const Inputs& in) {
    long long unshootableShots = 0, cleanup = 0, setExtension = 0, fullCg = 0;
    const auto unshootable = in.sceneIdsWhere([&](std::size_t, const Scene& sc) {
        const bool worldOnlyInPost = sc.environmentClass == EnvironmentClass::Impossible ||
                                     sc.environmentClass == EnvironmentClass::ExoticLocation;
        // Every shot of an unshootable world is already counted whole (r); its own full-CG and
        // set-extension tags follow from the world and are not counted again.
        for (const Shot& shot : sc.suggestedShots) {
            // Cleanup is counted before the skip below, so cleanup tags inside unshootable worlds
            // still reach the hybrid seam line.
            if (shot.vfxNeed == VfxNeed::Cleanup) ++cleanup;
            if (worldOnlyInPost) continue;
            if (shot.vfxNeed == VfxNeed::SetExtension) ++setExtension;
            if (shot.vfxNeed == VfxNeed::FullCg) ++fullCg;
        }
        if (worldOnlyInPost) unshootableShots += static_cast<long long>(sc.suggestedShots.size());
        return worldOnlyInPost;
    });
    const PostRates& post = in.card.post;
    const double r = static_cast<double>(unshootableShots);
    const double setExt = static_cast<double>(setExtension);

    // The traditional scenario buys every unshootable shot plus the tagged full-CG shots, and half
    // the set extensions rounded half up. For example, r = 10, fullCg = 2 and setExt = 3 give 10 +
    // 2 + round(1.5) = 14 complex shots.
    const double traditional = r + static_cast<double>(fullCg) + roundHalfUp(setExt * 0.5);
    book.add(
        Department::PostVfx, "5200 · Environment VFX (comp/CG)",
        numberText(traditional) +
            " shot(s) — green screen comps & CG env for unshootable worlds + tagged full-CG coverage",
        traditional, "shot", post.vfxShotComplex, BudgetScenario::Traditional,
        "RC:post.vfxShotComplex", unshootable,
        "The traditional path buys these worlds in post instead of in-camera. User-tagged full-CG shots add load.");

    // The hybrid scenario pays only for seams: a quarter of the unshootable shots, every cleanup
    // tag and 60% of set extensions, each rounded half up. With r = 10, cleanup = 4 and setExt =
    // 3, that gives round(2.5) + 4 + round(1.8) = 3 + 4 + 2 = 9 simple shots.
    const double seams =
        roundHalfUp(r * 0.25) + static_cast<double>(cleanup) + roundHalfUp(setExt * 0.6);
    book.add(Department::PostVfx, "5201 · Cleanup & seam VFX",
             numberText(seams) + " shot(s) — wall-edge fixes, rig removal, user cleanup tags",
             seams, "shot", post.vfxShotSimple, BudgetScenario::Hybrid, "RC:post.vfxShotSimple");
    // Full-CG shots get a separate line only in the hybrid scenario, because the traditional 5200
    // quantity already includes them.
    if (fullCg > 0) {
        book.add(Department::PostVfx, "5202 · User-tagged full CG shots",
                 numberText(fullCg) + " hero VFX shot(s) from breakdown coverage",
                 static_cast<double>(fullCg), "shot", post.vfxShotComplex, BudgetScenario::Hybrid,
                 "shot:vfx-full-cg");
    }
    if (setExtension > 0) {
        // Hybrid set extensions are priced at 1.8 times the simple shot rate, rounded half up,
        // between the simple and complex rates' roles above.
        book.add(Department::PostVfx, "5203 · Set extensions (coverage tags)",
                 numberText(setExtension) + " set-extension shot(s)", setExt, "shot",
                 roundHalfUp(post.vfxShotSimple * 1.8), BudgetScenario::Hybrid, "shot:vfx-set-ext");
    }
}

// Only each scene's largest tagged crowd counts, and only above 15 people. It then books one
// unit-day per 25 people, rounded up: a largest crowd of 40 gives ceil(1.6) = 2 unit-days, 16
// gives 1, and 15 gives none. Both scenarios get the same quantity.
void addBackgroundCrowd(LineBook& book, const Inputs& in) {
    long long unitDays = 0;
    for (const Scene& sc : in.breakdown.scenes) {
        int largest = 0;
        for (const Shot& shot : sc.suggestedShots) largest = std::max(largest, shot.crowdSize);
        if (largest > 15) unitDays += static_cast<long long>(std::ceil(largest / 25.0));
    }
    // Without any crowd above 15, neither scenario gets a crowd line.
    if (unitDays <= 0) return;
    // The rate is 35% of the cast tier's day-player rate, rounded half up, with no fringe applied,
    // unlike the cast lines.
    const double rate =
        roundHalfUp(in.card.castRates(in.project.preferences.castTier).dayPlayerDay * 0.35);
    for (BudgetScenario scenario : kScenarios) {
        book.add(Department::AtlCast, "1490 · Background / crowd (from shot tags)",
                 numberText(unitDays) + " unit-day(s) inferred from coverage crowd sizes",
                 static_cast<double>(unitDays), "day", rate, scenario, "shot:crowd");
    }
}

// Post lines are identical in both scenarios: a fixed 12 weeks of editorial, sound and color
// priced per minute of target runtime, and music as a percentage of the ceiling. A runtime of 0 or
// less makes LineBook::add drop the sound and color lines.
void addPost(LineBook& book, const Inputs& in) {
    const PostRates& post = in.card.post;
    const int minutes = in.project.targetRuntimeMin;
    for (BudgetScenario scenario : kScenarios) {
        book.add(Department::PostEditorial, "5000 · Editor + suite",
                 "12 wk offline + online conform", 12, "week", post.editorialWeek, scenario,
                 "RC:post.editorialWeek");
        book.add(Department::PostSound, "5100 · Sound edit + mix", numberText(minutes) + " min",
                 minutes, "flat", post.soundMixFlatPerMin, scenario, "RC:post.soundMixFlatPerMin");
        book.add(Department::PostColor, "5300 · Color grade + finishing",
                 numberText(minutes) + " min", minutes, "flat", post.colorFlatPerMin, scenario,
                 "RC:post.colorFlatPerMin");
        book.add(Department::Music, "5400 · Score + licensing", "Composer + licensing allowance", 1,
                 "allow", roundHalfUp(in.ceiling * post.musicAllowPct / 100), scenario,
                 "RC:post.musicAllowPct");
    }
}

// Must run after every other builder, because it prices itself from the sums of lines already in
// the book. Each scenario's sums count that scenario's own lines plus the Both lines.
void addOverheads(LineBook& book, const Inputs& in) {
    const double insurancePct = in.card.insuranceLegalPct;
    const double contingencyPct = in.project.preferences.contingencyPct;
    for (BudgetScenario scenario : kScenarios) {
        // The below-the-line base is read before this scenario's insurance and deliverables lines
        // are added. InsuranceLegal is not in kBelowTheLine, so insurance never compounds on
        // itself.
        const double btl =
            static_cast<double>(departmentSum(book.lines(), scenario, kBelowTheLine));
        book.add(Department::InsuranceLegal, "6000 · Insurance, legal, fringe true-up",
                 numberText(insurancePct) + "% of BTL", 1, "allow",
                 roundHalfUp(btl * insurancePct / 100), scenario, "RC:insuranceLegalPct");
        // Deliverables are a flat 38,000 allowance in each scenario, independent of the schedule.
        book.add(Department::MarketingDeliverables, "6100 · Deliverables + festival marketing seed",
                 "DCP, QC, E&O docs, key art seed", 1, "allow", 38000, scenario,
                 "market:deliverables-indie");
        // Taken after the insurance and deliverables lines are added, so contingency covers them
        // too whenever their departments are in kDepartments. For example, a base of 1,000,000 at
        // 10% gives a 100,000 line.
        const double all = static_cast<double>(departmentSum(book.lines(), scenario, kDepartments));
        book.add(Department::Contingency, "7000 · Contingency", numberText(contingencyPct) + "%", 1,
                 "allow", roundHalfUp(all * contingencyPct / 100), scenario,
                 "prefs:contingencyPct");
    }
}

}  // namespace orvex::core::budget_parts
