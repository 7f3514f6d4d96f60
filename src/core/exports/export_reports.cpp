// The three plain-text reports: strategy and ROI, methodology plan, cost optimization.
#include <cstdio>

#include "core/analysis/labels.hpp"
#include "core/common/case_mapping.hpp"
#include "core/common/money.hpp"
#include "core/common/rounding.hpp"
#include "core/common/time_format.hpp"
#include "core/exports/export_formats.hpp"

namespace orvex::core {

namespace {

std::string money(double amount) {
    return formatMoney(amount);
}

// Puts newlines only between lines, so there is no trailing newline; empty strings become blank
// lines.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.push_back('\n');
        out += lines[i];
    }
    return out;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

// The report's opening lines: name, project, UTC time stamp and engine.
void appendHeading(std::vector<std::string>& lines, std::string_view name, const ExportInputs& in,
                   std::string_view engine) {
    // The time stamp is UTC, unlike the packet's local time. An empty engine leaves out the Engine
    // line, which is how the cost summary drops it.
    lines.emplace_back(name);
    lines.push_back("Project: " + exportTitle(*in.project));
    lines.push_back("Generated: " + isoTimestamp(in.moment.utcMs));
    if (!engine.empty()) lines.push_back("Engine: " + std::string(engine));
}

void appendCapital(std::vector<std::string>& lines, const ExportInputs& in) {
    const Strategy& s = *in.strategy;
    const ProducerTotals& t = in.totals;
    lines.emplace_back("CAPITAL SNAPSHOT");
    lines.push_back("  Traditional (engine): " + money(in.budget->totals.traditional));
    lines.push_back("  Hybrid topsheet (incl. cost-opt): " + money(in.budget->totals.hybrid));
    lines.push_back("  Reductions of the applied levers: " + money(in.appliedSavings));
    lines.push_back("  Producer Estimate: " + money(t.estimateTotal));
    // Shows "not entered" when no actual was entered, even if actualTotal holds 0.
    lines.push_back("  Producer Actual: " +
                    (t.actualEntered > 0 ? money(t.actualTotal) : std::string("not entered")));
    lines.push_back("  Break-even ultimates: " + money(s.roi.breakEvenUltimate));
    lines.push_back("  Equity: " + money(s.roi.stack.equity) + " · Debt: " +
                    money(s.roi.stack.debt) + " · Soft: " + money(s.roi.stack.softMoney));
    // The closing blank line separates this block from the strategy body that follows.
    lines.emplace_back();
}

void appendStrategyBody(std::vector<std::string>& lines, const Strategy& s) {
    lines.emplace_back("FESTIVAL STRATEGY");
    lines.push_back(s.festivalStrategyNote);
    lines.emplace_back();
    // Lists every festival, unlike the packet, which caps its list at ten.
    for (const FestivalFit& f : s.festivals) {
        lines.push_back("  · " + f.name + " | Tier " + std::string(toString(f.tier)) + " | fit " +
                        std::to_string(f.fitScore) + " | fee " + money(f.submissionFee) +
                        " | premiere " + std::string(toString(f.premiereRequirement)));
    }
    lines.emplace_back();

    lines.emplace_back("DISTRIBUTION PATHS");
    for (const DistributionPath& p : s.distribution) {
        // Non-recommended paths get six spaces, the width of "[REC] ", so all labels line up.
        lines.push_back(std::string("  ") + (p.recommended ? "[REC] " : "      ") + p.label +
                        " — upfront " + money(p.upfrontCost) + ", " +
                        std::to_string(p.timelineMonths) + " mo — " + p.description);
    }
    lines.emplace_back();

    lines.emplace_back("MARKETING");
    lines.push_back("  Allocation: " + money(s.marketing.totalAllocation));
    lines.push_back("  " + s.marketing.positioningNote);
    for (const MarketingPhase& phase : s.marketing.phases) {
        // budgetShare is a fraction: 0.25 gives roundHalfUpInt(25), printed as "25%".
        lines.push_back("  · " + phase.phase + " (" +
                        std::to_string(roundHalfUpInt(phase.budgetShare * 100)) + "% · " +
                        phase.timing + "): " + join(phase.actions, "; "));
    }
    lines.emplace_back();

    lines.emplace_back("ROI WATERFALL");
    lines.push_back(s.roi.sensitivityNote);
    lines.emplace_back();
    for (const RoiScenario& scenario : s.roi.scenarios) {
        // The label is uppercased, and the multiple prints as "—" when the scenario has none.
        lines.push_back("  " + toUpper(scenario.label) + " — gross " +
                        money(scenario.grossUltimates) + " → equity ×" +
                        equityMultipleText(scenario.equityMultiple) + " · producer net " +
                        money(scenario.netProfitToProducer));
        for (const WaterfallStep& step : scenario.waterfall) {
            lines.push_back("      " + step.stage + ": " + money(step.amount) + " (remaining " +
                            money(step.remaining) + ")");
        }
        lines.emplace_back();
    }
}

}  // namespace

// Two decimals via printf rounding, so 2.5 prints as "2.50"; no value gives "—".
std::string equityMultipleText(const std::optional<double>& multiple) {
    if (!multiple) return "—";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", *multiple);
    return buf;
}

// Heading, budget band, capital snapshot, festival, distribution, marketing and ROI blocks, then a
// sign-off line, all joined by newlines.
std::string strategyReportText(const ExportInputs& in) {
    const Strategy& s = *in.strategy;
    std::vector<std::string> lines;
    appendHeading(lines, "ORVEX-STUDIO STRATEGY & ROI REPORT", in, s.engineVersion);
    lines.push_back("Budget band: " + std::string(toString(s.budgetBand)));
    lines.emplace_back();
    appendCapital(lines, in);
    appendStrategyBody(lines, s);
    lines.emplace_back("— ORVEX-Studio");
    return joinLines(lines);
}

std::string methodologyPlanText(const ExportInputs& in) {
    const MethodologyPlan& plan = *in.plan;
    std::vector<std::string> lines;
    appendHeading(lines, "ORVEX-STUDIO METHODOLOGY PLAN", in, plan.engineVersion);
    lines.emplace_back();
    lines.push_back(plan.summary.headline);
    lines.emplace_back();
    const auto& c = plan.summary.counts;
    // Per-method scene counts from the plan summary, in a fixed order: practical, volume, hybrid,
    // AI assist.
    lines.push_back("COUNTS: Practical " + std::to_string(c.practical) + " · Volume " +
                    std::to_string(c.volume) + " · Hybrid " + std::to_string(c.hybrid) + " · AI " +
                    std::to_string(c.aiAssist));
    lines.emplace_back();
    for (const ScenePlan& scene : plan.scenes) {
        lines.push_back("--- SC " + std::to_string(scene.sceneIndex) + " · " + scene.heading);
        // The method shown comes from effectiveMethodology, and "(override)" is appended when the
        // scene has userOverride set.
        lines.push_back(
            "Method: " + std::string(methodologyShortLabel(effectiveMethodology(scene))) +
            (scene.userOverride ? " (override)" : ""));
        // Confidence is a fraction: 0.875 becomes 87.5, which rounds half up to "88%".
        lines.push_back("Confidence: " + std::to_string(roundHalfUpInt(scene.confidence * 100)) +
                        "%");
        lines.push_back("Creative: " + scene.creativeRationale);
        lines.push_back("Cost: " + scene.costRationale);
        lines.push_back(
            "Runner-up: " + std::string(methodologyShortLabel(scene.runnerUp.methodology)) + " — " +
            scene.runnerUp.tradeoff);
        lines.emplace_back();
    }
    return joinLines(lines);
}

std::string costOptimizationText(const ExportInputs& in) {
    std::vector<std::string> lines;
    // An empty engine name, so this report has no Engine line.
    appendHeading(lines, "ORVEX-STUDIO COST OPTIMIZATION SUMMARY", in, "");
    lines.push_back("Slider: " + std::string(sliderPositionLabel(in.cost->sliderPosition)));
    lines.push_back("Reductions of the applied levers: " + money(in.appliedSavings));
    lines.emplace_back();
    // in.cost is dereferenced both here and in the slider line above.
    const auto levers = appliedLevers(*in.cost);
    for (const CostAlternative* lever : levers) {
        lines.push_back("✓ " + lever->title);
        lines.push_back("  Category: " + std::string(costCategoryLabel(lever->category)) +
                        " · Impact: " + std::string(qualityImpactLabel(lever->qualityImpact)) +
                        " · Save " + money(lever->estimatedSavings));
        lines.push_back("  " + lever->explanation);
        lines.emplace_back();
    }
    // The placeholder line stands in for the empty lever list.
    if (levers.empty()) lines.emplace_back("(No alternatives currently applied.)");
    return joinLines(lines);
}

}  // namespace orvex::core
