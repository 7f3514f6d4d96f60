// Kit blocks of the market: taglines, market and audience, return on investment, risks,
// deliverables, campaign ideas and audience personas.
#include <algorithm>

#include "core/common/money.hpp"
#include "core/common/number_text.hpp"
#include "core/kits/kit_blocks.hpp"
#include "core/kits/kit_format.hpp"
#include "core/kits/kit_genres.hpp"

namespace orvex::core {

namespace {

// Formats one scenario as a single bullet line: its label, gross ultimates, the equity multiple
// printed with two decimals behind "×" (a multiple of 1.5 prints as "×1.50"), and the producer's
// net profit.
std::string scenarioLine(const RoiScenario& s) {
    // A scenario without an equity stack has no multiple to print.
    const std::string multiple =
        s.equityMultiple ? "×" + fixedDecimals(*s.equityMultiple, 2) : std::string("n/a");
    return "• " + s.label + ": gross ultimates " + formatMoney(s.grossUltimates) +
           " → equity multiple " + multiple + " · producer net " +
           formatMoney(s.netProfitToProducer);
}

// Builds a two-line bullet for one marketing phase. The share is stored as a fraction and
// multiplied by 100 before formatting with no decimals, so 0.35 becomes "~35%". The indented
// second line holds at most the first four actions, joined by semicolons.
std::string phaseEntry(const MarketingPhase& phase) {
    return "• " + phase.phase + " (" + phase.timing + ") — ~" + pct(phase.budgetShare * 100, 0) +
           " of marketing allocation\n  " + joinWith(firstItems(phase.actions, 4), "; ");
}

}  // namespace

// Uses the three genre-seeded taglines for the title, labelled primary, secondary and festival,
// and adds fixed usage guidance. Only the first line of the given logline text is quoted as a
// reference. Entries 0 to 2 are indexed directly, so the result of taglines must hold at least
// three entries.
KitBlock taglineBlock(const Project& project, std::string_view loglineBody) {
    const auto lines = taglines(project.genre, project.title);
    return {joinLines({"TAGLINES", "1. " + lines[0] + "  (primary — short)",
                       "2. " + lines[1] + "  (secondary)", "3. " + lines[2] + "  (festival / wire)",
                       "", "USAGE", "• Primary: one-sheet, trailer end card, social square",
                       "• Secondary: website hero, email subject variants",
                       "• Festival: press kit header, submission synopsis page", "",
                       "Logline reference:", std::string(firstLine(loglineBody)), "",
                       "— Genre-seeded drafts. Workshop against poster mock and trailer VO."}),
            SectionSource::Auto};
}

// Fills a fixed header first: the genre's primary audience, the budget band, the runtime and
// genre, and the home region. Comparable titles follow, then a windowing thesis whose depth
// depends on whether a strategy was computed.
KitBlock marketAudience(const KitContext& context) {
    const Project& project = context.project;
    const Strategy* strategy = kitStrategy(context);
    const std::string band = budgetBandText(context);
    std::vector<std::string> lines{
        "PRIMARY AUDIENCE",
        std::string(primaryAudience(project.genre)),
        "Budget band: " + band,
        "Format: " + runtimeLine(project) + " · " + kitGenreLine(project),
        "Home market: " + kitRegionLabel(project.homeRegion),
        "COMPARABLE POSITIONING"};
    // Adds one bullet per comparable title of the genre. An empty list leaves the heading followed
    // only by the budget-band note.
    for (const std::string_view title : comparableTitles(project.genre))
        lines.push_back("• " + std::string(title));
    // With no strategy the band text is "TBD" (see budgetBandText), so the note then refers to a
    // "TBD" band.
    lines.push_back("• Budget-band note: position comps near the “" + band +
                    "” band of this project — not studio tentpoles unless clearly aspirational.");
    lines.push_back("WINDOWING THESIS");
    // Without a strategy the block stops here with a generic windowing line and is marked as a
    // placeholder, so no distribution paths or positioning note are listed.
    if (!strategy) {
        lines.push_back(
            "Festival → specialty/streamer → ancillary (run Strategy for band-specific paths).");
        return {joinCompact(lines), SectionSource::Placeholder};
    }
    lines.push_back(
        "Festival-first discovery → specialty / streamer acquisition → long-tail AVOD/TVOD, "
        "calibrated to the “" +
        band + "” band.");
    // The "Recommended paths" heading is added lazily, when the first recommended path is met. If
    // no path is recommended, neither the heading nor any bullets appear.
    bool headed = false;
    for (const DistributionPath& path : strategy->distribution) {
        if (!path.recommended) continue;
        if (!headed) lines.push_back("\nRecommended paths:");
        headed = true;
        lines.push_back("• " + path.label + ": " + path.description);
    }
    // An empty positioning note is skipped rather than printed behind a bare label.
    if (!strategy->marketing.positioningNote.empty())
        lines.push_back("\nPositioning: " + strategy->marketing.positioningNote);
    return {joinCompact(lines), SectionSource::Auto};
}

// Without a strategy, returns a placeholder that asks for the full pipeline. Otherwise it prints
// the band, the modeled budget, the break-even ultimates, the capital stack and every scenario of
// the strategy's ROI model.
KitBlock roiNarrative(const KitContext& context) {
    const Strategy* strategy = kitStrategy(context);
    if (!strategy) {
        return {joinLines({"ROI model unavailable.",
                           "Suggestion: run the full pipeline so Strategy can compute break-even "
                           "ultimates, capital stack, and conservative / base / upside "
                           "scenarios."}),
                SectionSource::Placeholder};
    }
    // Every money figure below is read from this one model. Nothing is recomputed here.
    const RoiModel& roi = strategy->roi;
    std::vector<std::string> lines{
        "ROI NARRATIVE",
        "",
        "Budget band: " + std::string(toString(strategy->budgetBand)),
        "Modeled production budget (strategy input): " + formatMoney(roi.budgetTotal),
        "Break-even gross ultimates (equity whole): " + formatMoney(roi.breakEvenUltimate),
        "",
        "CAPITAL STACK (ASSUMPTIONS)",
        "• Equity: " + formatMoney(roi.stack.equity),
        "• Debt: " + formatMoney(roi.stack.debt),
        "• Soft money (rebates / incentives / grants): " + formatMoney(roi.stack.softMoney),
        "",
        "SCENARIOS"};
    // Scenarios print in stored order, one line each through scenarioLine. An empty list leaves
    // the SCENARIOS heading on its own.
    for (const RoiScenario& s : roi.scenarios) lines.push_back(scenarioLine(s));
    // The sensitivity note goes in verbatim between blank lines, followed by fixed investor text
    // and a reminder to swap in real deal terms.
    lines.insert(lines.end(),
                 {"", roi.sensitivityNote, "",
                  "Investor takeaway: hybrid methodology aims spend at screens that need it, "
                  "improving the odds that picture quality punches above the cash budget — which "
                  "supports acquisition pricing and ancillary life.",
                  "",
                  "— Replace stack splits and premiums with your actual deal terms before "
                  "investor circulation."});
    return {joinLines(lines), SectionSource::Auto};
}

// The breakdown is the gate: without it only a placeholder outline comes back. With it, five
// numbered risk sections are filled from the night percentage, the budget's company moves and
// totals, and the project's contingency. Distinct high-severity scene risks from the plan and the
// first line of the methodology summary are then appended.
KitBlock riskFactors(const KitContext& context) {
    const Breakdown* breakdown = kitBreakdown(context);
    if (!breakdown) {
        return {joinLines({"Outline creative, schedule, methodology, budget, and market risks with "
                           "mitigations.",
                           "Suggestion: run pipeline for night/exterior exposure, company moves, "
                           "and methodology risk language."}),
                SectionSource::Placeholder};
    }
    const Project& project = context.project;
    const Budget& budget = *kitBudget(context);
    // The fourth section's last line depends on costOptSavings. Any non-zero amount is printed as
    // lever savings; zero falls back to a pointer to the Cost Optimization catalog.
    std::vector<std::string> lines{
        "RISK FACTORS & MITIGATIONS",
        "1. Creative risk",
        "Tone and genre expectations for a " + kitGenreLineLower(project) +
            " must stay aligned with marketing promise. Mitigation: lock logline, tone reel, and "
            "one-sheet early; test with trusted peers.",
        "2. Schedule risk",
        "Night-weighted pages ~" + std::to_string(breakdown->stats.nightPct) +
            "%; exteriors and company moves drive weather and turnaround exposure. Mitigation: "
            "hybrid volume days for high-risk environments; protected performance floors; "
            "contingency " +
            numberText(project.preferences.contingencyPct) + "%.",
        "Company moves: traditional " + std::to_string(budget.schedule.companyMovesTraditional) +
            " → hybrid " + std::to_string(budget.schedule.companyMovesHybrid) + ".",
        "3. Methodology risk",
        "Over-reliance on LED volume without performance-space discipline can burn days. "
        "Mitigation: ORVEX-Studio plan with explicit practical floors, volume only where scores "
        "justify, stage shortlist with fit scores.",
        "4. Budget risk",
        "Rate-card drift and soft-money timing. Dual traditional (" +
            formatMoney(budget.totals.traditional) + ") vs hybrid (" +
            formatMoney(budget.totals.hybrid) + ") topsheet + producer estimate/actual ledger.",
        context.costOptSavings != 0
            ? "Cost-opt levers provide additional controllable savings (~" +
                  formatMoney(context.costOptSavings) + " from applied levers)."
            : "Cost Optimization catalog available for further controllable savings.",
        "5. Market risk",
        "Buyer appetite and comparable failure modes. Mitigation: festival-fit targeting, "
        "multiple distribution paths, honest comps in the market section."};
    // Each risk once, however many scenes carry it.
    std::vector<std::string> high;
    // Walks every plan scene and its risks in order, keeping high-severity entries until five
    // distinct ones are held. After that, later risks are skipped by the continue, but the loops
    // still run to the end.
    for (const ScenePlan& scene : kitPlan(context)->scenes) {
        for (const SceneRisk& r : scene.risks) {
            // Severity is compared against the exact string "high", so any other spelling or
            // letter case is not collected.
            if (r.severity != "high" || high.size() == 5) continue;
            std::string entry = "• " + r.risk + " → " + r.mitigation;
            // Duplicates are detected on the whole formatted entry. The same risk paired with a
            // different mitigation therefore counts as a separate entry.
            if (std::find(high.begin(), high.end(), entry) == high.end())
                high.push_back(std::move(entry));
        }
    }
    // The scene-level heading is added only when at least one high risk was collected.
    if (!high.empty()) {
        lines.push_back("\nSCENE-LEVEL HIGH RISKS (from plan)");
        lines.insert(lines.end(), high.begin(), high.end());
    }
    // Only the first line of the methodology summary closes the block; its later split and
    // schedule lines are left out.
    lines.push_back(std::string(firstLine(methodologySummary(context))));
    return {joinCompact(lines), SectionSource::Auto};
}

// Always lists fixed picture, sound, text, legal and marketing deliverables. A virtual production
// section is added when the plan or schedule calls for volume work.
KitBlock deliverablesChecklist(const KitContext& context) {
    const MethodologyPlan* plan = kitPlan(context);
    const int volumeDays = kitVolumeDays(context);
    // With no plan the environment count is zero, while volumeDays still comes from kitVolumeDays.
    const int environments = plan ? plan->summary.ueEnvironmentsNeeded : 0;
    std::vector<std::string> lines{"DELIVERABLES CHECKLIST",
                                   "PICTURE",
                                   "• Picture lock & mastering",
                                   "• IMF / DCP as required by buyer / festival",
                                   "• HDR and SDR versions as contracted",
                                   "• Trailers / teaser cuts (festival + sales)",
                                   "SOUND",
                                   "• M&E stems",
                                   "• 5.1 and/or Atmos mixes as contracted",
                                   "• Dialogue list / spotting notes",
                                   "TEXT & LOCALIZATION",
                                   "• Forced narrative & full subtitle packages",
                                   "• Closed captions",
                                   "LEGAL & QC",
                                   "• QC reports",
                                   "• Chain of title package",
                                   "• E&O certificate",
                                   "• Music cue sheets / licenses",
                                   "MARKETING ASSETS",
                                   "• Key art (main + variants)",
                                   "• EPK stills and unit photography",
                                   "• Electronic press kit text (from Press Kit)",
                                   "• Social cutdowns"};
    // The section appears when either count is positive. For example, 0 volume days with 2 UE
    // environments still adds it and prints "Volume shoot days planned: 0".
    if (volumeDays > 0 || environments > 0) {
        lines.insert(
            lines.end(),
            {"\nVIRTUAL PRODUCTION / VAD",
             "• Volume shoot days planned: " + std::to_string(volumeDays),
             "• UE environments: " + std::to_string(environments),
             "• nDisplay-ready assets / camera tracks for volume scenes (where applicable)",
             "• Methodology plan appendix for buyer technical diligence"});
    }
    lines.push_back("— Adjust to specific buyer/festival technical riders.");
    return {joinCompact(lines), sourceFor(plan != nullptr)};
}

// Five fixed ideas come first, with the genre worked into the first one. When a strategy exists,
// its allocation, positioning and phased plan follow. The measurement line closes the block in
// every case.
KitBlock campaignIdeas(const KitContext& context) {
    const Strategy* strategy = kitStrategy(context);
    std::vector<std::string> lines{
        "CAMPAIGN IDEAS",
        "1. Festival premiere campaign — wire story on hybrid methodology + " +
            kitGenreLineLower(context.project) + " craft",
        "2. Partnerships: brands / orgs adjacent to theme and region",
        "3. Process content: Previz / volume open-house / day-in-the-life of a "
        "methodology-driven production",
        "4. Talent & character seeding: short-form clips, Letterboxd lists, podcast circuit",
        "5. Release-week community / specialty screenings + Q&A"};
    if (strategy) {
        const MarketingPlan& marketing = strategy->marketing;
        lines.push_back("Marketing allocation seed: " + formatMoney(marketing.totalAllocation));
        lines.push_back(marketing.positioningNote);
        // All phases share one heading and are separated by blank lines. With no phases, the
        // heading is omitted as well.
        if (!marketing.phases.empty()) {
            std::vector<std::string> phases;
            for (const MarketingPhase& phase : marketing.phases)
                phases.push_back(phaseEntry(phase));
            lines.push_back("\nPHASED PLAN\n\n" + joinWith(phases, "\n\n"));
        }
    } else {
        lines.push_back("Marketing allocation: see Strategy tab after pipeline.");
    }
    lines.push_back(
        "Measurement: trailer completion, site traffic, festival coverage mentions, waitlist/email, "
        "screening sell-through.");
    // The source kind depends only on whether a strategy was found, not on how many phases it has.
    return {joinCompact(lines), sourceFor(strategy != nullptr)};
}

// Builds three personas and a "not for" group, all keyed by genre: the core persona from
// primaryAudience, and crossover, press and avoid texts from personaTexts. A runtime and format
// fit line closes the block, which is always marked auto.
KitBlock audiencePersonas(const Project& project) {
    const PersonaTexts persona = personaTexts(project.genre);
    return {
        joinLines({"Persona A — Core", std::string(primaryAudience(project.genre)), "",
                   "Persona B — Crossover", std::string(persona.crossover), "",
                   "Persona C — Press & industry", std::string(persona.press), "", "Not for",
                   std::string(persona.avoid), "",
                   "Runtime/format fit: " + runtimeLine(project) + " · " + kitGenreLine(project)}),
        SectionSource::Auto};
}

}  // namespace orvex::core
