// Sections of the press and investor kits.
#include "core/analysis/labels.hpp"
#include "core/common/money.hpp"
#include "core/kits/kit_format.hpp"
#include "core/kits/kit_sections.hpp"

namespace orvex::core {

namespace {

// The title card is passed as filled whatever the pipeline state, since it draws only on project
// fields and the logline block. Only the first line of the logline body serves as the positioning.
std::string titleCard(const KitContext& context, const KitBlock& logline) {
    const Project& p = context.project;
    return joinCompact({p.title, kitGenreLine(p) + " · " + runtimeLine(p),
                        "Region: " + kitRegionLabel(p.homeRegion),
                        "One-line positioning:", std::string(firstLine(logline.body))});
}

// The crew lines are fixed [TBD] prompts. Only the VP / ICVFX supervisor line varies: it mentions
// planned volume days when kitVolumeDays is above zero and reads "n/a or TBD" otherwise.
std::string castAndCrew(const KitContext& context) {
    const bool volumeDays = kitVolumeDays(context) > 0;
    return joinLines({"CAST", castRoster(context, KitAudience::Press), "",
                      "KEY CREW (complete before press release)", "Director: [TBD]",
                      "Producer(s): [TBD]", "Writer(s): [TBD]", "Director of Photography: [TBD]",
                      "Production Designer: [TBD]", "Editor: [TBD]", "Composer: [TBD]",
                      volumeDays ? "VP / ICVFX Supervisor: [TBD — volume days planned]"
                                 : "VP / ICVFX Supervisor: [n/a or TBD]",
                      "Publicist: [TBD]"});
}

// Opens with a sentence made from the title, runtime and lower-case genre line, then the logline's
// first paragraph. An OPPORTUNITY block follows, and its content depends on whether a budget
// exists.
std::string executiveSummary(const KitContext& context, const KitBlock& logline) {
    const Project& p = context.project;
    const Budget* budget = kitBudget(context);
    // A ceiling of 0 is treated as unset and prints "ceiling TBD" instead of a zero amount.
    const std::string capital =
        p.budgetCeiling != 0 ? "planning ceiling " + formatMoney(p.budgetCeiling) : "ceiling TBD";
    std::vector<std::string> lines{
        p.title + " is a " + runtimeLine(p) + " " + kitGenreLineLower(p) + ".",
        std::string(firstParagraph(logline.body)), "OPPORTUNITY",
        "Capital posture: " + capital + " · base " + kitRegionLabel(p.homeRegion) +
            " · cast tier " + titleFromSlug(toString(p.preferences.castTier)) + " · " +
            unionStatusLabel(p.preferences.unionStatus) + "."};
    // With a budget, the summary quotes both topsheet totals with the engineSavingsNote, then the
    // methodology plan's headline. Without a budget it asks the producer to run the pipeline.
    if (budget) {
        const BudgetTotals& t = budget->totals;
        lines.push_back(
            "The production plan uses scene-level methodology intelligence (practical / volume / "
            "hybrid / AI-assist) so capital is aimed at frames that need it — not blanket virtual "
            "production. Dual topsheet: traditional " +
            formatMoney(t.traditional) + " vs hybrid " + formatMoney(t.hybrid) + " (" +
            engineSavingsNote(t) + ").");
        lines.push_back(kitPlan(context)->summary.headline);
    } else {
        lines.push_back(
            "Run the pipeline to attach dual-scenario budget and methodology proof to this "
            "summary.");
    }
    // Only a positive saving from accepted levers adds a line. The leading newline sets that line
    // apart as its own paragraph.
    if (context.costOptSavings > 0) {
        lines.push_back("\nProducer-accepted cost optimization currently contributes ~" +
                        formatMoney(context.costOptSavings) + " in savings from levers.");
    }
    return joinCompact(lines);
}

// Stacks the methodology summary, three fixed investor bullets, the cost-optimization summary and
// the stage shortlist, using empty strings as blank separator lines.
std::string methodologyAdvantage(const KitContext& context) {
    return joinLines({methodologySummary(context), "", "WHY INVESTORS SHOULD CARE",
                      "• Screen quality can punch above cash budget when high-cost environments "
                      "are executed on volume/hybrid only where justified.",
                      "• Schedule compression reduces carrying costs on cast and overhead.",
                      "• Transparent dual-scenario topsheet supports diligence and bond "
                      "conversations.",
                      "", costOptSummary(context), "", "STAGE SHORTLIST", stageShortlist(context)});
}

// The leadership lines are bio prompts. The cast strategy line shows the cast tier slug in title
// form and the union status label, followed by the cast roster built with its default audience.
std::string team(const KitContext& context) {
    return joinLines({"LEADERSHIP (complete bios before investor meetings)",
                      "Producer(s): [bios, prior credits, relevant domain expertise]",
                      "Director: [bio, visual samples, festival history]", "Writer(s): [bio]",
                      "Key department heads: [DP, PD, Editor — attach reels]", "", "CAST STRATEGY",
                      titleFromSlug(toString(context.project.preferences.castTier)) + " tier · " +
                          unionStatusLabel(context.project.preferences.unionStatus),
                      "", castRoster(context)});
}

}  // namespace

// Section order here is the press kit's order. filled is whether the context holds a pipeline
// result. Three-argument calls use the KitBlock overload, which takes no filled flag.
std::vector<KitSection> pressKitSections(const KitContext& context) {
    const bool filled = hasResult(context);
    // The logline block is built once and shared by the title card and the logline section, so
    // both quote the same text.
    const KitBlock logline = loglineBlock(context);
    return {
        kitSection("title_card", "Title & positioning", titleCard(context, logline), true),
        kitSection("logline", "Logline", logline),
        kitSection("synopsis", "Synopsis", synopsisBlock(context)),
        kitSection("directors_statement", "Director’s vision", directorsVision(context)),
        kitSection("cast_crew", "Cast & crew", castAndCrew(context), filled),
        kitSection("visual_style", "Visual style & references",
                   visualStyle(context, KitAudience::Press)),
        kitSection("locations", "Locations & world", locationList(context), filled),
        kitSection("production_highlights", "Production highlights",
                   productionHighlights(context, KitAudience::Press)),
        kitSection("production_notes", "Production notes",
                   productionNotes(context, KitAudience::Press)),
    };
}

// In the investor kit, executive summary, budget overview, methodology advantage and team pass
// hasResult as filled. ROI, market, highlights and risks are three-argument calls, so their
// builders return KitBlocks.
std::vector<KitSection> investorKitSections(const KitContext& context) {
    const bool filled = hasResult(context);
    return {
        kitSection("exec_summary", "Executive summary",
                   executiveSummary(context, loglineBlock(context)), filled),
        kitSection("budget_overview", "Budget overview", budgetOverview(context), filled),
        kitSection("methodology_advantage", "Methodology advantage", methodologyAdvantage(context),
                   filled),
        kitSection("roi_potential", "ROI potential", roiNarrative(context)),
        kitSection("market_audience", "Market & audience", marketAudience(context)),
        kitSection("team", "Team", team(context), filled),
        kitSection("production_highlights", "Production highlights", productionHighlights(context)),
        kitSection("risk_factors", "Risk factors & mitigations", riskFactors(context)),
    };
}

}  // namespace orvex::core
