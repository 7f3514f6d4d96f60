// Kit blocks of production facts: cast, locations, methodology, budget, levers, stages, flags
// and the plan's creative anchors.
#include <algorithm>
#include <array>
#include <utility>

#include "core/analysis/labels.hpp"
#include "core/common/case_mapping.hpp"
#include "core/common/money.hpp"
#include "core/common/number_text.hpp"
#include "core/kits/kit_blocks.hpp"
#include "core/kits/kit_format.hpp"

namespace orvex::core {

namespace {

// Linear search of the catalog's alternatives for an applied lever id. Returns null when there is
// no catalog or no match, and the first match if ids repeat. The pointer points into the catalog
// and is valid only while that catalog lives.
const CostAlternative* findLever(const CostOptimizationState& cost, const std::string& id) {
    if (!cost.catalog) return nullptr;
    for (const CostAlternative& alt : cost.catalog->alternatives)
        if (alt.id == id) return &alt;
    return nullptr;
}

}  // namespace

// Short savings phrase chosen by the sign of the savings amount. A negative amount passes the
// negated percentage, so the phrase carries a positive figure after "hybrid". Zero savings gives
// "no engine savings".
std::string engineSavingsNote(const BudgetTotals& totals) {
    if (totals.savings > 0) return pct(totals.savingsPct) + " engine savings";
    if (totals.savings < 0) return "hybrid " + pct(-totals.savingsPct) + " above traditional";
    return "no engine savings";
}

// Sentence form of the savings. The amount is converted to double for formatMoney. In the increase
// branch it is negated, so a savings of −50,000 prints as a 50,000 increase, with the short phrase
// from engineSavingsNote in parentheses.
std::string engineSavingsLine(const BudgetTotals& totals) {
    const auto amount = static_cast<double>(totals.savings);
    if (totals.savings > 0) {
        return "Engine-identified savings: " + formatMoney(amount) + " (" + pct(totals.savingsPct) +
               ")";
    }
    if (totals.savings < 0) {
        return "Engine-identified cost increase: " + formatMoney(-amount) + " (" +
               engineSavingsNote(totals) + ")";
    }
    return "Engine-identified savings: none (hybrid equals traditional)";
}

// Roster grouped by cast band. Without a breakdown or any characters, it returns guidance instead.
// The press audience gets an empty planning-assumption line, so tier and union status are not
// shown to press.
std::string castRoster(const KitContext& context, KitAudience audience) {
    const Breakdown* breakdown = kitBreakdown(context);
    const ProjectPreferences& prefs = context.project.preferences;
    if (!breakdown || breakdown->characters.empty()) {
        return joinCompact(
            {"Cast roster not yet extracted from script.",
             audience == KitAudience::Press
                 ? ""
                 : "Planning assumption: " + titleFromSlug(toString(prefs.castTier)) +
                       " cast tier · " + unionStatusLabel(prefs.unionStatus) + ".",
             "Suggestion: run Script analysis, then list Lead / Supporting / Day "
             "players with billing order."});
    }
    // This array fixes the order of the roster sections. Characters whose band is not listed here
    // never appear.
    constexpr std::array<CastBand, 4> kBands{CastBand::Lead, CastBand::Supporting,
                                             CastBand::DayPlayer, CastBand::FeaturedExtra};
    std::vector<std::string> lines;
    for (const CastBand band : kBands) {
        // At most 6 leads and 10 of each other band, taken in breakdown order. Once the limit is
        // reached, further members of that band are skipped.
        const std::size_t limit = band == CastBand::Lead ? 6 : 10;
        std::vector<std::string> members;
        for (const Character& c : breakdown->characters) {
            if (c.castBand != band || members.size() == limit) continue;
            members.push_back("  • " + c.name + " — " + std::to_string(c.sceneCount) +
                              " scene(s), " + std::to_string(c.dialogueLines) +
                              " dialogue line(s)");
        }
        // Bands with no members get no heading, so an all-lead cast prints a single section.
        if (members.empty()) continue;
        // The heading comes from the band's string form, title-cased and then upper-cased.
        lines.push_back(toUpper(titleFromSlug(toString(band))));
        lines.insert(lines.end(), members.begin(), members.end());
    }
    return joinLines(lines);
}

// Lists at most 16 location groups in breakdown order, each with INT/EXT, scene count, page length
// and environment class. Missing data yields guidance text instead.
std::string locationList(const KitContext& context) {
    const Breakdown* breakdown = kitBreakdown(context);
    if (!breakdown || breakdown->locations.empty()) {
        return joinLines({"Locations not yet extracted.",
                          "Suggestion: run script analysis to auto-fill INT/EXT clusters, page "
                          "weight, and volume-amortization flags."});
    }
    std::vector<std::string> lines;
    for (const LocationGroup& loc : breakdown->locations) {
        if (lines.size() == 16) break;
        // Page length is stored in eighths and divided by 8 with one decimal, so 20 eighths print
        // as "~2.5 pp".
        std::string line = "• " + loc.name + " (" + std::string(toString(loc.intExt)) + ") — " +
                           std::to_string(loc.sceneIds.size()) + " scene(s), ~" +
                           fixedDecimals(loc.totalPageEighths / 8.0, 1) + " pp, " +
                           titleFromSlug(toString(loc.environmentClass));
        if (loc.volumeAmortizes) line += " · volume amortizes";
        lines.push_back(std::move(line));
    }
    return joinLines(lines);
}

// The priced shoot schedule (the budget's), with the plan's own estimate named beside it.
std::string scheduleLine(const KitContext& context) {
    // Returns an empty string when the plan or the budget is missing, so callers never get a
    // partial schedule. The priced days come from the budget's schedule and the plan's own
    // estimate sits in parentheses, so the two figures can differ.
    const MethodologyPlan* plan = kitPlan(context);
    const Budget* budget = kitBudget(context);
    if (!plan || !budget) return "";
    const PlanSummary& s = plan->summary;
    const BudgetSchedule& b = budget->schedule;
    return "Schedule: " + std::to_string(b.hybridPracticalDays) + " practical + " +
           std::to_string(b.hybridVolumeDays) + " volume day(s) · " +
           std::to_string(b.volumePrepDays) + " volume prep day(s) (the plan's estimate: ~" +
           std::to_string(s.practicalShootDays) + " practical + ~" +
           std::to_string(s.volumeShootDays) + " volume)";
}

// With a plan, joins the headline, split counts, schedule line with compression days, UE
// environment count, and incentives when the note is non-empty. Without a plan, returns guidance.
std::string methodologySummary(const KitContext& context) {
    const MethodologyPlan* plan = kitPlan(context);
    if (!plan) {
        return joinCompact({"Methodology plan not available.",
                            "Suggestion: run the full pipeline (Script → Methodology) to generate "
                            "a hybrid / volume plan narrative."});
    }
    const PlanSummary& s = plan->summary;
    return joinCompact({
        s.headline,
        "Split: " + methodCounts(s, " · "),
        scheduleLine(context) + " · " + std::to_string(s.scheduleCompressionDays) +
            " day(s) compression vs all-practical volume slate",
        "UE environments needed: " + std::to_string(s.ueEnvironmentsNeeded),
        s.incentiveNote.empty() ? "" : "Incentives: " + s.incentiveNote,
    });
}

// Press variant of the methodology summary. It has no headline, compression or incentives, only
// the split, schedule and environment count, and is empty when there is no plan.
std::string pressMethodologyNote(const KitContext& context) {
    const MethodologyPlan* plan = kitPlan(context);
    if (!plan) return "";
    const PlanSummary& s = plan->summary;
    return joinCompact({"Split: " + methodCounts(s, " · "), scheduleLine(context),
                        "UE environments needed: " + std::to_string(s.ueEnvironmentsNeeded)});
}

// Takes the top n departments by hybrid cost, descending. stable_sort keeps departments with equal
// hybrid cost in budget order. Each line shows traditional → hybrid and the signed difference;
// traditional 100,000 with hybrid 80,000 prints the U+2212 minus before 20,000.
std::string topDepartments(const Budget& budget, std::size_t n) {
    std::vector<const DepartmentSummary*> sorted;
    for (const DepartmentSummary& d : budget.departments) sorted.push_back(&d);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto* a, const auto* b) { return a->hybrid > b->hybrid; });
    if (sorted.size() > n) sorted.resize(n);
    std::vector<std::string> lines;
    for (const DepartmentSummary* d : sorted) {
        // A blank label falls back to the department enum's string.
        const std::string name = d->label.empty() ? std::string(toString(d->department)) : d->label;
        const auto difference = static_cast<double>(d->hybrid - d->traditional);
        // Equal amounts take the minus sign, so a zero difference prints as "−" before the
        // formatted zero.
        const std::string sign = d->hybrid <= d->traditional ? "\u2212" : "+";
        lines.push_back("• " + name + ": traditional " + formatMoney(d->traditional) +
                        " → hybrid " + formatMoney(d->hybrid) + " (" + sign +
                        formatMoney(std::abs(difference)) + ")");
    }
    return joinLines(lines);
}

// Three outcomes. With no budget but a ceiling, it shows the ceiling and a pipeline prompt. With
// no budget and no ceiling, it shows "Budget not set". With a budget, it builds the full topsheet,
// schedule and department list.
std::string budgetOverview(const KitContext& context) {
    const Budget* budget = kitBudget(context);
    const std::int64_t ceiling = context.project.budgetCeiling;
    if (!budget && ceiling != 0) {
        return joinLines({"Planning ceiling: " + formatMoney(ceiling) + ".", "",
                          "Run the pipeline for a dual-scenario topsheet (traditional vs optimized "
                          "hybrid), schedule, and department breakdown."});
    }
    if (!budget) {
        return joinLines({"Budget not set.", "",
                          "Suggestion: set a planning ceiling on the project, then run Script "
                          "analysis so the budget engine can build traditional vs hybrid "
                          "topsheets."});
    }
    const BudgetTotals& t = budget->totals;
    const BudgetSchedule& s = budget->schedule;
    std::vector<std::string> lines{
        "DUAL-SCENARIO TOPSHEET",
        "Traditional (all-practical baseline): " + formatMoney(t.traditional),
        "Optimized hybrid plan: " + formatMoney(t.hybrid), engineSavingsLine(t)};
    if (ceiling != 0) {
        // headroom is the ceiling minus the hybrid total. A ceiling of 2,000,000 against a hybrid
        // of 2,150,000 gives −150,000, printed as "hybrid over by" 150,000. Zero headroom counts
        // as under.
        const auto headroom = static_cast<double>(ceiling - t.hybrid);
        lines.push_back("Planning ceiling: " + formatMoney(ceiling) + " (" +
                        (headroom >= 0 ? "hybrid under by " : "hybrid over by ") +
                        formatMoney(std::abs(headroom)) + ")");
    }
    // The producer estimate appears only when the context holds one; lever reductions appear only
    // when positive.
    if (context.producerEstimateTotal) {
        lines.push_back("Producer working estimate: " +
                        formatMoney(*context.producerEstimateTotal));
    }
    if (context.costOptSavings > 0) {
        lines.push_back("Reductions of the applied levers: " + formatMoney(context.costOptSavings));
    }
    lines.insert(
        lines.end(),
        {"", "SCHEDULE", "Traditional shoot days: " + std::to_string(s.traditionalShootDays),
         "Hybrid: " + std::to_string(s.hybridPracticalDays) + " practical + " +
             std::to_string(s.hybridVolumeDays) + " volume day(s) · " +
             std::to_string(s.volumePrepDays) + " volume prep",
         "Company moves: traditional " + std::to_string(s.companyMovesTraditional) + " → hybrid " +
             std::to_string(s.companyMovesHybrid),
         "", "TOP DEPARTMENTS (hybrid)", topDepartments(*budget, 8)});
    // At most six assumptions are printed, in stored order.
    if (!budget->assumptions.empty()) {
        lines.insert(lines.end(), {"", "KEY ASSUMPTIONS"});
        for (std::size_t i = 0; i < budget->assumptions.size() && i < 6; ++i)
            lines.push_back("• " + budget->assumptions[i]);
    }
    return joinLines(lines);
}

// Three cases. With nothing applied and no catalog alternatives, it returns a generic prompt. With
// a catalog but nothing applied, it shows the posture and the approach at the slider's position.
// With applied ids, it lists the levers found in the catalog.
std::string costOptSummary(const KitContext& context) {
    const auto& cost = context.costOpt;
    // The posture is computed before the null check and stays empty without cost state. It is only
    // read in branches where cost state exists.
    const std::string posture =
        cost ? std::string(sliderPositionLabel(cost->sliderPosition)) : std::string();
    if (!cost || cost->appliedAlternativeIds.empty()) {
        if (!cost || !cost->catalog || cost->catalog->alternatives.empty()) {
            return "No cost-optimization levers applied. Run Cost Optimization after the pipeline "
                   "for quality-aware savings that feed investor and production narratives.";
        }
        // at() requires the slider position to be present among the approaches and throws
        // std::out_of_range if it is not.
        const CostApproach& approach = cost->catalog->approaches.at(cost->sliderPosition);
        return joinCompact({"Cost Optimization posture: " + posture + " (no levers applied yet).",
                            "Engine suggests “" + approach.headline + "” — ~" +
                                formatMoney(approach.estimatedCombinedSavings) +
                                " if recommended levers are accepted.",
                            "Open Cost Optimization to apply location, stage, equipment, VFX, or "
                            "shooting-day alternatives — accepted savings flow into kits "
                            "automatically."});
    }
    std::vector<std::string> levers;
    // Applied ids missing from the catalog are skipped. The lever count in the header counts found
    // levers only, so it can be lower than the number of applied ids.
    for (const std::string& id : cost->appliedAlternativeIds) {
        const CostAlternative* lever = findLever(*cost, id);
        if (!lever) continue;
        levers.push_back(
            "• " + lever->title + " — " + formatMoney(lever->estimatedSavings) +
            " (quality impact: " + std::string(qualityImpactLabel(lever->qualityImpact)) + ")\n  " +
            lever->explanation);
    }
    std::vector<std::string> lines{"Applied posture: " + posture + " · " +
                                   std::to_string(levers.size()) + " lever(s)"};
    if (context.costOptSavings > 0)
        lines.push_back("Reductions of the applied levers: " + formatMoney(context.costOptSavings));
    lines.push_back("ACCEPTED LEVERS");
    lines.insert(lines.end(), levers.begin(), levers.end());
    return joinCompact(lines);
}

// Keeps the first five non-disqualified matches in stored order, numbered by their position among
// the kept entries. The press audience drops the cost and any reason containing '$'.
std::string stageShortlist(const KitContext& context, KitAudience audience) {
    const std::vector<StageMatch>& stages = kitStages(context);
    if (stages.empty()) {
        return "No stage matches yet. Run Stages after methodology planning to shortlist LED "
               "volume facilities.";
    }
    std::vector<std::string> entries;
    for (const StageMatch& m : stages) {
        if (m.disqualified) continue;
        if (entries.size() == 5) break;
        const std::string place = m.option.city.empty() ? m.option.region : m.option.city;
        const bool press = audience == KitAudience::Press;
        const std::string cost = press ? "" : " · est. " + formatMoney(m.estTotalCost);
        std::vector<std::string> reasons;
        for (const std::string& r : m.reasons) {
            // At most two reasons per stage. For press, a reason containing '$' is skipped and
            // does not use up one of the two places.
            if (reasons.size() == 2) break;
            if (!press || r.find('$') == std::string::npos) reasons.push_back(r);
        }
        entries.push_back(std::to_string(entries.size() + 1) + ". " + m.option.name + " (" + place +
                          ") — fit " + std::to_string(m.fitScore) + "/100" + cost + "\n   " +
                          joinWith(reasons, "; "));
    }
    // Reached only when matches exist but every one of them was disqualified.
    if (entries.empty()) {
        return "Stage matches exist but all were disqualified for this project’s requirements — "
               "review Stages tab.";
    }
    return joinLines({joinWith(entries, "\n\n")});
}

// Tallies flags by display label across all scenes and prints the ten most frequent. Each flag
// occurrence adds one to its label. Returns an empty string without a breakdown or scenes, and a
// fixed sentence when no scene has a flag.
std::string complexitySignals(const KitContext& context) {
    const Breakdown* breakdown = kitBreakdown(context);
    if (!breakdown || breakdown->scenes.empty()) return "";
    KeyTally tally;
    bool any = false;
    for (const Scene& scene : breakdown->scenes) {
        for (const SceneFlag& f : scene.flags) {
            tally.count(std::string(flagDisplayLabel(f.flag)));
            any = true;
        }
    }
    if (!any) return "No major production flags detected in the breakdown.";
    std::vector<std::string> lines;
    for (const auto& [code, n] : tally.top(10))
        lines.push_back("• " + code + ": " + std::to_string(n) + " scene(s)");
    return joinLines(lines);
}

// Takes up to n anchors from plan scenes that have a non-blank rationale, in plan order, each
// tagged with the scene index and its effective methodology. Returns empty when there is no plan.
std::string creativeAnchors(const KitContext& context, std::size_t n, KitAudience audience) {
    const MethodologyPlan* plan = kitPlan(context);
    if (!plan) return "";
    std::vector<std::string> lines;
    for (const ScenePlan& scene : plan->scenes) {
        if (lines.size() == n) break;
        if (isBlank(scene.creativeRationale)) continue;
        std::string rationale = scene.creativeRationale;
        if (audience == KitAudience::Press) {
            // The creative reason only: its first sentence, without the planner's watch-outs.
            const std::size_t stop = rationale.find(". ");
            // resize keeps the full stop: "Volume sells the storm. Watch rain." becomes "Volume
            // sells the storm." A rationale without ". " is kept whole.
            if (stop != std::string::npos) rationale.resize(stop + 1);
        }
        lines.push_back("• Sc. " + std::to_string(scene.sceneIndex) + " (" +
                        std::string(toString(effectiveMethodology(scene))) + "): " + rationale);
    }
    return joinLines(lines);
}

// Returns the strategy's band name, or "TBD" without a strategy. marketAudience embeds this text
// in its comparables note.
std::string budgetBandText(const KitContext& context) {
    const Strategy* strategy = kitStrategy(context);
    return strategy ? std::string(toString(strategy->budgetBand)) : "TBD";
}

}  // namespace orvex::core
