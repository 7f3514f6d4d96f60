// Sections of the distribution and marketing kits.
#include <algorithm>

#include "core/common/money.hpp"
#include "core/kits/kit_format.hpp"
#include "core/kits/kit_genres.hpp"
#include "core/kits/kit_sections.hpp"

namespace orvex::core {

namespace {

// The domestic, international and package lines come from project fields, the budget band and the
// genre's primary audience. The strategy contributes only the optional positioning note.
std::string targetMarkets(const KitContext& context, const KitBlock& logline) {
    const Project& p = context.project;
    const Strategy* strategy = kitStrategy(context);
    // The note is used only when a strategy exists and its note is non-empty; otherwise the last
    // element is an empty string.
    const bool positioning = strategy && !strategy->marketing.positioningNote.empty();
    return joinCompact({
        "DOMESTIC",
        "Specialty theatrical + major streamer acquisition (band: " + budgetBandText(context) + ")",
        "Audience: " + std::string(primaryAudience(p.genre)),
        "INTERNATIONAL",
        "Base: " + kitRegionLabel(p.homeRegion) +
            " with sales-agent outreach to aligned territories for " + kitGenreLineLower(p) + ".",
        "Priority: English-language genre/specialty markets first; expand via festival heat.",
        "PACKAGE",
        "Runtime / format: " + runtimeLine(p),
        "Logline: " + std::string(firstLine(logline.body)),
        positioning ? "\nPositioning: " + strategy->marketing.positioningNote : "",
    });
}

// Takes the strategy pointer directly. A null strategy yields a two-line prompt to run Strategy
// instead of a festival list.
std::string festivalStrategy(const Strategy* strategy) {
    if (!strategy) {
        return joinLines({"Festival strategy not available.",
                          "Suggestion: run Strategy via the pipeline for fit-scored festival "
                          "targets and premiere notes."});
    }
    std::vector<std::string> lines{strategy->festivalStrategyNote, "", "TARGET FESTIVALS"};
    // At most twelve festivals are listed, in the strategy's own order. With 15 festivals the last
    // three are dropped; with 5, all five appear.
    for (std::size_t i = 0; i < strategy->festivals.size() && i < 12; ++i) {
        const FestivalFit& f = strategy->festivals[i];
        // Each entry is a bullet line with tier, fit score out of 100, premiere requirement and
        // fee, plus an indented second line of fit reasons from firstItems(f.fitReasons, 2) joined
        // with "; ".
        lines.push_back("• " + f.name + " — Tier " + std::string(toString(f.tier)) + ", fit " +
                        std::to_string(f.fitScore) + "/100, premiere " +
                        std::string(toString(f.premiereRequirement)) + ", fee ~" +
                        formatMoney(f.submissionFee) + "\n  " +
                        joinWith(firstItems(f.fitReasons, 2), "; "));
    }
    // The premiere advice is fixed text appended after the list, behind a blank line.
    lines.insert(lines.end(), {"",
                               "Premiere strategy: protect the highest-fit premiere "
                               "requirement; sequence regional and genre sidebars for heat "
                               "without cannibalizing world premiere value."});
    return joinLines(lines);
}

// A null strategy gives a two-line prompt. Otherwise each distribution path, in strategy order,
// becomes one text block.
std::string salesStrategy(const Strategy* strategy) {
    if (!strategy) {
        return joinLines({"Sales paths not available.",
                          "Suggestion: run pipeline Strategy for recommended distribution routes "
                          "with cost and timeline."});
    }
    // An empty distribution list leaves blocks empty, so nothing is listed.
    std::vector<std::string> blocks;
    for (const DistributionPath& path : strategy->distribution) {
        std::string block;
        // Each path gets five lines: its label, prefixed by the recommended marker when flagged;
        // the description; upfront cost with timeline in months; revenue character; and fit
        // reasons from firstItems(path.fitReasons, 3).
        for (const std::string& line :
             {(path.recommended ? "\u2605 RECOMMENDED — " : "") + path.label, path.description,
              "Upfront cost: " + formatMoney(path.upfrontCost) + " · Timeline: ~" +
                  std::to_string(path.timelineMonths) + " months",
              "Revenue character: " + path.revenueCharacter,
              "Fit: " + joinWith(firstItems(path.fitReasons, 3), "; ")}) {
            // Every line ends in a newline, so joining blocks with "\n" leaves a blank line
            // between consecutive paths.
            block += line + "\n";
        }
        blocks.push_back(std::move(block));
    }
    return joinLines({joinWith(blocks, "\n")});
}

// The budget-dependent hooks fall back to bracketed edit prompts when no budget exists; the other
// hooks come from project fields alone.
std::string salesAngles(const KitContext& context) {
    const Project& p = context.project;
    const Budget* budget = kitBudget(context);
    return joinCompact({
        "HOOKS",
        "• Genre: " + kitGenreLine(p) + " with clear audience lane",
        "• Runtime package: " + runtimeLine(p) + " — buyer-friendly length",
        budget ? "• Craft story: hybrid VP used surgically — " + kitPlan(context)->summary.headline
               : "• Craft story: [methodology differentiator]",
        budget ? "• Economics: hybrid topsheet " + formatMoney(budget->totals.hybrid) +
                     " vs traditional " + formatMoney(budget->totals.traditional) + " (" +
                     engineSavingsNote(budget->totals) + ")"
               : "• Economics: [attach dual topsheet]",
        "• Cast strategy: " + titleFromSlug(toString(p.preferences.castTier)) +
            " — attach names as locked",
        "• Timeliness: [cultural moment / news peg — edit]",
        "• Platform fit: [streamer brand / specialty circuit — edit]",
        "ONE-PAGER TALK TRACK",
        "\"" + p.title + " is a " + runtimeLine(p) + " " + kitGenreLineLower(p) +
            " that looks a tier above its budget because the plan put money on screen — not on "
            "blanket technology.\"",
    });
}

// The first four location names (none without a result).
std::vector<std::string> worldNames(const KitContext& context) {
    // Stays empty when there is no breakdown, which the callers turn into TBD or generic wording.
    std::vector<std::string> names;
    if (const Breakdown* b = kitBreakdown(context)) {
        for (std::size_t i = 0; i < b->locations.size() && i < 4; ++i)
            names.push_back(b->locations[i].name);
    }
    return names;
}

// The first lead character's name, else the first character's; empty without characters.
std::string heroName(const KitContext& context) {
    // A null breakdown and an empty character list both return "". Callers test for that to drop
    // the hero line or to say principal cast.
    const Breakdown* b = kitBreakdown(context);
    if (!b || b->characters.empty()) return "";
    for (const Character& c : b->characters)
        if (c.castBand == CastBand::Lead) return c.name;
    return b->characters.front().name;
}

// The look thesis and camera lines of the visual style section.
std::string paletteLine(const KitBlock& visual) {
    // Any block that is not auto, whether placeholder or user-edited, gets the fixed palette
    // prompt. The thesis is scraped only from generated text.
    if (visual.source != SectionSource::Auto)
        return "Palette: [edit — e.g. cold teal / warm practicals / desaturated storms]";
    const std::string_view body = visual.body;
    // "LOOK THESIS" is eleven characters long, hence the skip of 11 past the match.
    const auto start = body.find("LOOK THESIS");
    std::string between;
    if (start != std::string_view::npos) {
        const std::string_view rest = body.substr(start + 11);
        // Text runs up to "VISUAL REFERENCES", or to the end when that heading is absent, since
        // find then returns npos and substr takes the rest. Example: "LOOK THESIS\n Cold, wet
        // streets\nVISUAL REFERENCES…" yields "Cold, wet streets" once trimmed.
        between = trimmed(rest.substr(0, rest.find("VISUAL REFERENCES")));
    }
    // A missing LOOK THESIS heading, or nothing but white space between the two headings, falls
    // back to the generic sentence.
    return between.empty() ? "Palette from visual style section." : between;
}

// Up to four location names are joined with " · ". With no breakdown, the world line asks for the
// breakdown to be run and the hero line becomes an empty element.
std::string keyArt(const KitContext& context) {
    const std::vector<std::string> world = worldNames(context);
    const std::string hero = heroName(context);
    return joinCompact({
        "PRIMARY IMAGE THESIS",
        "Single iconic frame that sells emotion before plot — character pressure against world.",
        "World cues: " + (world.empty() ? "locations TBD — run breakdown" : joinWith(world, " · ")),
        paletteLine(visualStyle(context)),
        "COMPOSITION",
        "• Negative space for title treatment and billing block",
        "• Character eyes above optical center; environment readable at mobile size",
        "• Safe margins for streamer crop and festival poster variants",
        "TYPOGRAPHY",
        "• Title treatment: [custom lockup — edit]",
        "• Supporting: clean grotesque for billing; avoid clutter",
        "TEMP ART PIPELINE",
        "Use Previz stills (volume mock + performance space) as temp key art until unit "
        "photography.",
        hero.empty() ? "" : "Hero character focus: " + hero,
        "VARIANTS",
        "• Main one-sheet · social 1:1 · story 9:16 · banner 16:9 · festival simple text lock",
    });
}

// Volume days, hero and first location each change only their own lines. For example, 3 volume
// days appends " (3 volume day(s) planned)", while 0 appends nothing.
std::string socialAngles(const KitContext& context) {
    const std::vector<std::string> world = worldNames(context);
    const std::string hero = heroName(context);
    // Read once and reused, because both the pillar line and its count text depend on it.
    const int volumeDays = kitVolumeDays(context);
    return joinLines({
        "PLATFORMS",
        "Instagram · TikTok · X · Letterboxd (festival) · YouTube (trailers / process)",
        "",
        "CONTENT PILLARS",
        "• Behind-the-craft: hybrid VP / Unreal on set" +
            (volumeDays > 0 ? " (" + std::to_string(volumeDays) + " volume day(s) planned)"
                            : std::string()),
        "• Character micro-moments — lead with " + (hero.empty() ? "principal cast" : hero),
        "• World building: " + (world.empty() ? "primary location" : world.front()) +
            " and supporting environments",
        "• Process: day-in-the-life of a methodology-driven indie",
        "• Community: festival dispatches, Q&A clips, creator collabs",
        "",
        "CADENCE",
        "Prep (world + team) → Production (process + teases) → Festival (heat) → Release "
        "(conversion)",
        "",
        "SAMPLE POSTS",
        "1. “How we planned " + context.project.title +
            " to look bigger than its budget” — carousel of methodology split",
        "2. Mood board from " + (world.empty() ? "the world" : world.front()) +
            " — 5 stills, 1 tagline",
        "3. 15s Previz vs final (when available) — craft credibility",
    });
}

// Only a real saving is a savings narrative; otherwise the proof is what the money buys.
std::string topsheetProofPoint(const BudgetTotals& totals) {
    // The test is on savings, not savingsPct. A positive amount prints the percentage through pct;
    // zero or negative savings take the note branch.
    if (totals.savings > 0)
        return "• Dual topsheet savings narrative: " + pct(totals.savingsPct) +
               " engine-identified";
    return "• Dual topsheet: " + engineSavingsNote(totals) +
           " — lead with what the method puts on screen";
}

// Each proof point falls back to its own bracketed prompt: the budget line needs a budget, and the
// environment and volume-day line needs a methodology plan.
std::string messageHouse(const KitContext& context, const KitBlock& logline) {
    const Project& p = context.project;
    const Budget* budget = kitBudget(context);
    const MethodologyPlan* plan = kitPlan(context);
    return joinCompact({
        "CORE PROMISE",
        std::string(firstLine(logline.body)),
        "SUPPORTING MESSAGES",
        "1. Genre clarity: " + kitGenreLine(p) + " without apology",
        "2. Craft credibility: hybrid production puts money on screen",
        "3. Human stakes: character pressure over tech spectacle",
        "PROOF POINTS",
        budget ? topsheetProofPoint(budget->totals) : "• [Attach budget proof]",
        plan ? "• " + std::to_string(plan->summary.ueEnvironmentsNeeded) + " UE environment(s) · " +
                   std::to_string(kitVolumeDays(context)) + " volume day(s)"
             : "• [Attach methodology proof]",
        "• " + runtimeLine(p) + " package",
        "AVOID",
        "• Overclaiming studio-scale VFX",
        "• Spoiling central turns in early trailers",
        "• Tone mismatch between key art and actual cut",
    });
}

}  // namespace

// The first three sections count as filled when a strategy exists, whatever hasResult says. Sales
// angles and marketing support follow hasResult, and deliverables is a three-argument KitBlock
// call.
std::vector<KitSection> distributionKitSections(const KitContext& context) {
    const bool filled = hasResult(context);
    const Strategy* strategy = kitStrategy(context);
    const bool planned = strategy != nullptr;
    return {
        kitSection("target_markets", "Target markets",
                   targetMarkets(context, loglineBlock(context)), planned),
        kitSection("festival_strategy", "Festival strategy", festivalStrategy(strategy), planned),
        kitSection("sales_strategy", "Sales strategy", salesStrategy(strategy), planned),
        kitSection("sales_angles", "Sales angles for buyers", salesAngles(context), filled),
        kitSection("deliverables", "Deliverables", deliverablesChecklist(context)),
        kitSection("marketing_support", "Marketing support for sales",
                   joinLines({campaignIdeas(context).body, "",
                              "Buyer-facing assets: Press Kit + Marketing Kit key art direction + "
                              "Previz stills as temp visual package."}),
                   filled),
    };
}

// The logline block is built once and shared by the taglines section and the message house.
std::vector<KitSection> marketingKitSections(const KitContext& context) {
    const bool filled = hasResult(context);
    const KitBlock logline = loglineBlock(context);
    // Key art, social angles and message house pass hasResult as filled. Taglines, personas,
    // campaign ideas and visual system are three-argument KitBlock calls.
    return {
        kitSection("key_art", "Key art direction", keyArt(context), filled),
        kitSection("taglines", "Taglines", taglineBlock(context.project, logline.body)),
        kitSection("audience_personas", "Audience personas", audiencePersonas(context.project)),
        kitSection("social_angles", "Social media angles", socialAngles(context), filled),
        kitSection("campaign_ideas", "Campaign ideas", campaignIdeas(context)),
        kitSection("visual_system", "Visual system & references", visualStyle(context)),
        kitSection("message_house", "Message house", messageHouse(context, logline), filled),
    };
}

}  // namespace orvex::core
