// Kit blocks of the story and the production narrative: logline, synopsis, director's vision,
// visual style, production highlights and notes.
#include <algorithm>
#include <cmath>
#include <set>

#include "core/analysis/labels.hpp"
#include "core/common/case_mapping.hpp"
#include "core/common/money.hpp"
#include "core/common/number_text.hpp"
#include "core/common/utf8.hpp"
#include "core/kits/kit_blocks.hpp"
#include "core/kits/kit_format.hpp"

namespace orvex::core {

namespace {

// Tries the first location's name, then the first scene's location, then a stock phrase. It reads
// scenes.front(), so scenes must be non-empty; loglineBlock checks this before calling.
std::string loglinePlace(const Breakdown& breakdown) {
    if (!breakdown.locations.empty() && !breakdown.locations.front().name.empty())
        return breakdown.locations.front().name;
    if (!breakdown.scenes.front().location.empty()) return breakdown.scenes.front().location;
    return "a pressure-cooker world";
}

// Words a screenplay writes in capitals that stay that way in prose.
bool isKeptAcronym(std::string_view word) {
    // Exact, case-sensitive match on the whole word; only all-capital words reach this check.
    static constexpr std::string_view kAcronyms[] = {"FBI", "CIA", "TV",   "DNA",  "ICU", "USA",
                                                     "UK",  "US",  "NYPD", "LAPD", "CEO", "GPS",
                                                     "SUV", "ATM", "OK",   "DJ",   "ER",  "VIP"};
    return std::find(std::begin(kAcronyms), std::end(kAcronyms), word) != std::end(kAcronyms);
}

// ASCII letters and every byte of a multi-byte UTF-8 character count as word bytes. Digits,
// apostrophes and hyphens split words, so "O'BRIEN" is handled as "O" and "BRIEN".
bool isWordByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Screenplay capitals as prose: every all-capital word of two letters or more (a character's
// introduction, "MIRA VOSS") in title case ("Mira Voss"), common acronyms kept.
std::string proseCase(std::string_view text) {
    // Scans runs of word bytes and copies every non-word byte through unchanged, one at a time.
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i;
        while (j < text.size() && isWordByte(text[j])) ++j;
        if (j == i) {
            out += text[i++];
            continue;
        }
        const std::string_view word = text.substr(i, j - i);
        const std::string lower = toLower(word);
        // A word counts as capitals when it has two or more code points, upper-casing leaves it
        // unchanged and lower-casing changes it. "MIRA" becomes "Mira", while the single-letter
        // "O" and the already mixed "Mira" are kept as they are.
        const bool capitals = codePointCount(word) >= 2 && toUpper(word) == word && lower != word;
        if (capitals && !isKeptAcronym(word)) {
            // The first code point is kept as is and the rest is lowered. Slicing by code point
            // keeps a multi-byte first letter intact.
            const std::string_view first = firstCodePoints(word, 1);
            out += first;
            out += toLower(word.substr(first.size()));
        } else {
            out += word;
        }
        i = j;
    }
    return out;
}

// "Mira and Daniel" or "Mira": the first two lead or supporting characters in prose case.
std::string protagonistsInProse(const Breakdown& breakdown, bool& plural) {
    // plural is true for zero or two names and false for exactly one. Zero names gives "the
    // protagonists", which matches the plural verb.
    std::vector<std::string> names;
    for (const Character& c : breakdown.characters) {
        if (names.size() == 2) break;
        if (c.castBand == CastBand::Lead || c.castBand == CastBand::Supporting)
            names.push_back(proseCase(c.name));
    }
    plural = names.size() != 1;
    if (names.empty()) return "the protagonists";
    return joinWith(names, " and ");
}

// The opening sentence of the first long synopsis, in prose case and ending in a full stop;
// empty when the synopses are too short to carry one.
std::string openingSentence(const Breakdown& breakdown) {
    // Picks the first scene whose synopsis has more than 50 code points, or else the first scene,
    // so scenes must be non-empty.
    const auto longOne =
        std::find_if(breakdown.scenes.begin(), breakdown.scenes.end(),
                     [](const Scene& s) { return codePointCount(s.synopsis) > 50; });
    const Scene& source = longOne != breakdown.scenes.end() ? *longOne : breakdown.scenes.front();
    std::string text = trimmed(collapseWhitespace(source.synopsis));
    // Cuts at the first ". " and strips trailing periods, including an ellipsis. Text of 20 code
    // points or fewer is dropped, which also guards back() on empty text. A full stop is added
    // unless the text ends in '!' or '?'.
    const std::size_t stop = text.find(". ");
    if (stop != std::string::npos) text.resize(stop + 1);
    while (!text.empty() && text.back() == '.') text.pop_back();
    if (codePointCount(text) <= 20) return "";
    if (text.back() != '!' && text.back() != '?') text += '.';
    return proseCase(text);
}

// The act's heading, then the first five non-blank synopses of scenes [from, to).
std::string actBlock(const std::vector<Scene>& scenes, std::string_view heading, std::size_t from,
                     std::size_t to) {
    // Reads scenes from "from" up to "to", capped at the vector's size and at five non-blank
    // synopses. An empty range or all-blank synopses yields the fallback sentence.
    std::vector<std::string> synopses;
    for (std::size_t i = from; i < to && i < scenes.size() && synopses.size() < 5; ++i) {
        if (!isBlank(scenes[i].synopsis))
            synopses.push_back(trimmed(collapseWhitespace(scenes[i].synopsis)));
    }
    const std::string text =
        synopses.empty() ? "(No action synopses extracted for this act — expand from the script.)"
                         : joinWith(synopses, " ");
    return std::string(heading) + "\n" + text;
}

// Unlike loglinePlace, there is no fallback to scene locations here; missing data goes straight to
// the stock phrase.
std::string firstLocationName(const KitContext& context) {
    const Breakdown* breakdown = kitBreakdown(context);
    if (breakdown && !breakdown->locations.empty() && !breakdown->locations.front().name.empty())
        return breakdown->locations.front().name;
    return "the film’s primary world";
}

// Distinct environment-class labels in first-seen order, comma-joined.
std::string environmentMix(const Breakdown& breakdown) {
    std::vector<std::string> seen;
    for (const Scene& scene : breakdown.scenes) {
        std::string label = titleFromSlug(toString(scene.environmentClass));
        if (std::find(seen.begin(), seen.end(), label) == seen.end())
            seen.push_back(std::move(label));
    }
    return joinWith(seen, ", ");
}

// Camera moves and shot sizes share one tally, so the top six can mix both kinds. Each key is
// title-cased and shown with its count.
std::string coverageLanguage(const Breakdown& breakdown) {
    KeyTally tally;
    for (const Scene& scene : breakdown.scenes) {
        for (const Shot& shot : scene.suggestedShots) {
            tally.count(shot.move);
            tally.count(std::string(toString(shot.size)));
        }
    }
    std::vector<std::string> parts;
    for (const auto& [key, n] : tally.top(6))
        parts.push_back(titleFromSlug(key) + " (" + std::to_string(n) + ")");
    return joinWith(parts, " · ");
}

// Thresholds are checked in order, so night wins over interiors: 45% night with 70% INT still
// gives the night palette.
std::string lookThesis(const BreakdownStats& stats) {
    if (stats.nightPct >= 40) {
        return "Night-forward palette: deep shadows, selective practicals, cool ambient spill with "
               "warm human sources.";
    }
    if (stats.intPct >= 60) {
        return "Interior-weighted: controlled practicals, motivated windows, tactile production "
               "design.";
    }
    return "Exterior-capable: natural light discipline, weather continuity plan, graphic "
           "horizons.";
}

}  // namespace

// Uses the project's own non-blank logline, trimmed. Otherwise it drafts one from the breakdown;
// without scenes it returns a placeholder prompt.
KitBlock loglineBlock(const KitContext& context) {
    const Project& project = context.project;
    if (project.logline && !isBlank(*project.logline))
        return {trimmed(*project.logline), SectionSource::Auto};
    const Breakdown* breakdown = kitBreakdown(context);
    if (breakdown && !breakdown->scenes.empty()) {
        bool plural = true;
        const std::string names = protagonistsInProse(*breakdown, plural);
        const std::string opening = openingSentence(*breakdown);
        // A lone lead "MIRA VOSS" at "HARBOR DOCK" gives "In Harbor Dock, Mira Voss is caught in a
        // …", followed by the opening sentence when one survives.
        return {joinLines({"In " + proseCase(loglinePlace(*breakdown)) + ", " + names +
                               (plural ? " are" : " is") + " caught in a " +
                               toLower(runtimeLine(project)) + " " + kitGenreLineLower(project) +
                               " that trades spectacle for character pressure." +
                               (opening.empty() ? "" : " " + opening),
                           "",
                           "— Auto-drafted from script breakdown. Tighten protagonist, goal, and "
                           "obstacle before press release."}),
                SectionSource::Auto};
    }
    return {joinLines({"One or two sentences: who wants what, why now, and what stands in the way "
                       "— for " +
                           project.title + ".",
                       "",
                       "Suggestion: add a logline on the project, or run script analysis so kits "
                       "can draft from scene synopses and cast."}),
            SectionSource::Placeholder};
}

// Splits scenes into three acts by index, shows up to five synopses per act, lists up to three
// leads, and adds scale stats.
KitBlock synopsisBlock(const KitContext& context) {
    const Project& project = context.project;
    const Breakdown* breakdown = kitBreakdown(context);
    if (!breakdown || breakdown->scenes.empty()) {
        return {joinLines({"Write a one-page synopsis for " + project.title +
                               ": setup → catalyst → rising action → midpoint turn → climax → "
                               "resolution.",
                           "",
                           "Suggestion: run script analysis to seed this section from scene "
                           "headings and action synopses."}),
                SectionSource::Placeholder};
    }
    const std::vector<Scene>& scenes = breakdown->scenes;
    const std::size_t n = scenes.size();
    // With one or two scenes the acts overlap: act one always spans two scenes.
    const auto actOneEnd = std::max<std::size_t>(2, static_cast<std::size_t>(std::floor(n * 0.25)));
    const auto actThreeStart = static_cast<std::size_t>(std::floor(n * 0.75));
    std::vector<std::string> leads;
    // Lead names are printed as stored, not in prose case, up to three in breakdown order.
    for (const Character& c : breakdown->characters)
        if (c.castBand == CastBand::Lead && leads.size() < 3) leads.push_back(c.name);
    const BreakdownStats& stats = breakdown->stats;
    return {
        joinCompact({
            project.title + " — " + runtimeLine(project) + " " + kitGenreLine(project) + ".",
            leads.empty() ? "" : "Principal characters: " + joinWith(leads, ", ") + ".",
            actBlock(scenes, "SETUP", 0, actOneEnd),
            actBlock(scenes, "RISING ACTION", actOneEnd, actThreeStart),
            actBlock(scenes, "CLIMAX & RESOLUTION", actThreeStart, n),
            "Scale: " + std::to_string(breakdown->pageCount) + " script pages · " +
                std::to_string(stats.totalScenes) + " scenes · " + std::to_string(stats.intPct) +
                "% INT · " + std::to_string(stats.nightPct) + "% night-weighted.",
            "— Auto-assembled from breakdown synopses. Rewrite into continuous press prose "
            "(present tense, third person) before external release.",
        }),
        SectionSource::Auto};
}

// Without a plan, returns a placeholder of prompts that still names the genre and the first
// location. With a plan, writes a narrative citing the methodology tally and up to three creative
// anchors.
KitBlock directorsVision(const KitContext& context) {
    const Project& project = context.project;
    const std::string world = firstLocationName(context);
    const MethodologyPlan* plan = kitPlan(context);
    if (!plan) {
        return {joinLines({"Why this story now? What is the emotional contract with the audience "
                           "for " +
                               project.title + "?",
                           "",
                           "The engine of the film is a " + kitGenreLineLower(project) +
                               " story set against " + world +
                               ". Expand: personal stake, visual thesis, performance priority.",
                           "",
                           "We intend a lean production that protects performance and uses hybrid "
                           "virtual production only where it earns the frame.",
                           "",
                           "Suggestion: run Methodology so director’s vision can cite scene-level "
                           "creative rationales."}),
                SectionSource::Placeholder};
    }
    // The statement goes to press: the anchors' first sentences, not the planner's remarks.
    const std::string anchors = creativeAnchors(context, 3, KitAudience::Press);
    return {joinCompact({
                "Director’s vision — " + project.title,
                "This " + runtimeLine(project) + " " + kitGenreLineLower(project) + " lives in " +
                    world +
                    " and the environments that orbit it. The audience contract is emotional "
                    "clarity first: every frame should answer what the characters want and what "
                    "it costs them.",
                "We shoot with intentional methodology — " + methodTally(*plan) +
                    " — so craft resources concentrate where the story needs scale, atmosphere, "
                    "or controlled impossibility, without turning the production into a "
                    "technology demo.",
                anchors.empty() ? "" : "\nCreative anchors from the plan:",
                anchors,
                "Tone: naturalistic performance, motivated light, restrained coverage that still "
                "leaves room for bold graphic frames in key set pieces.",
                "— Seeded from methodology plan. Replace with the director’s first-person voice "
                "before press release.",
            }),
            SectionSource::Auto};
}

// Requires only a breakdown to proceed. The stage shortlist is appended when stage matches exist,
// and the audience controls its costs and '$' reasons.
KitBlock visualStyle(const KitContext& context, KitAudience audience) {
    const Project& project = context.project;
    const Breakdown* breakdown = kitBreakdown(context);
    if (!breakdown) {
        return {joinLines({"Visual style for this " + kitGenreLineLower(project) +
                               ": lenses, color science, references, and camera language.",
                           "",
                           "Suggestion: run the pipeline for INT/night stats, environment "
                           "classes, and methodology mix to seed this section."}),
                SectionSource::Placeholder};
    }
    const BreakdownStats& stats = breakdown->stats;
    // An empty coverage tally turns its line into an empty string.
    const std::string coverage = coverageLanguage(*breakdown);
    const bool hasStages = !kitStages(context).empty();
    return {joinCompact({
                "Tone: " + kitGenreLine(project) + " · " + runtimeLine(project),
                "World mix: " + std::to_string(stats.intPct) + "% INT · " +
                    std::to_string(stats.nightPct) + "% night-weighted pages",
                "Environments: " + environmentMix(*breakdown),
                "Methodology emphasis: " + methodTally(*kitPlan(context)),
                coverage.empty() ? "" : "Coverage language (from suggested shots): " + coverage,
                "LOOK THESIS",
                lookThesis(stats),
                "Camera: large-format feel preferred; naturalistic motivated light; "
                "performance-first coverage with deliberate graphic inserts on story peaks.",
                "VISUAL REFERENCES (edit)",
                "• [Film/photographer 1] — for light / color",
                "• [Film/photographer 2] — for framing / pace",
                "• [Still reference] — for production design texture",
                "PREVIZ & KEY ART",
                "Use ORVEX-Studio Previz (sensor + lens math, volume mock, performance-space "
                "overlays) as the temporary visual bible for tech days and temp key art until "
                "principal photography stills exist.",
                hasStages ? "\nStage shortlist for volume look development:" : "",
                hasStages ? stageShortlist(context, audience) : "",
            }),
            SectionSource::Auto};
}

// The press audience hides the dual budget, the cast tier and union status, and the
// cost-optimization line, and drops the stage cost. The breakdown is the only gate checked here.
KitBlock productionHighlights(const KitContext& context, KitAudience audience) {
    const Breakdown* breakdown = kitBreakdown(context);
    if (!breakdown) {
        return {joinLines({"Production highlights will list scale, methodology, schedule "
                           "compression, stage plan, and cost-optimization story.",
                           "Suggestion: complete Script → Methodology → Budget → Stages → Cost "
                           "Optimization for a full highlight reel."}),
                SectionSource::Placeholder};
    }
    const Project& project = context.project;
    const ProjectPreferences& prefs = project.preferences;
    const PlanSummary& plan = kitPlan(context)->summary;
    const BudgetTotals& totals = kitBudget(context)->totals;
    const BudgetSchedule& schedule = kitBudget(context)->schedule;
    const bool press = audience == KitAudience::Press;
    std::vector<std::string> lines{
        "PRODUCTION HIGHLIGHTS", "",
        "• " + std::to_string(breakdown->pageCount) + "-page " + kitGenreLineLower(project) +
            " · " + std::to_string(breakdown->stats.totalScenes) + " scenes · " +
            std::to_string(breakdown->stats.flaggedScenes) + " production-flagged"};
    if (!press) {
        lines.push_back("• Dual budget: traditional " + formatMoney(totals.traditional) +
                        " vs hybrid " + formatMoney(totals.hybrid) + " (" +
                        engineSavingsNote(totals) + ")");
    }
    lines.insert(lines.end(),
                 {"• Methodology: " + methodCounts(plan, " / "),
                  "• Schedule compression: " + std::to_string(plan.scheduleCompressionDays) +
                      " day(s) vs shooting the volume slate practically",
                  "• UE environments: " + std::to_string(plan.ueEnvironmentsNeeded) +
                      " · volume shoot days: " + std::to_string(schedule.hybridVolumeDays),
                  "• Base: " + kitRegionLabel(project.homeRegion) +
                      " · stage regions: " + kitRegionList(project.acceptableStageRegions)});
    if (!press) {
        lines.push_back("• Cast tier " + titleFromSlug(toString(prefs.castTier)) + " · " +
                        unionStatusLabel(prefs.unionStatus) + " · virtual appetite " +
                        std::to_string(prefs.virtualAppetite) + "/100");
    }
    if (!press && context.costOpt && !context.costOpt->appliedAlternativeIds.empty()) {
        // Counts the applied ids as stored, found in the catalog or not.
        const std::string levers = "• Cost optimization: " +
                                   std::to_string(context.costOpt->appliedAlternativeIds.size()) +
                                   " lever(s) · ";
        lines.push_back(
            context.costOptSavings != 0
                ? levers + formatMoney(context.costOptSavings) + " of reductions"
                : levers + std::string(sliderPositionLabel(context.costOpt->sliderPosition)) +
                      " posture");
    }
    const std::string signals = complexitySignals(context);
    if (!signals.empty()) lines.insert(lines.end(), {"", "COMPLEXITY SIGNALS", signals});
    // Only the first non-disqualified stage is shown, because the loop breaks after adding it.
    for (const StageMatch& m : kitStages(context)) {
        if (m.disqualified) continue;
        lines.insert(lines.end(), {"", "LEAD STAGE MATCH",
                                   m.option.name + " — fit " + std::to_string(m.fitScore) + "/100" +
                                       (press ? "" : " · " + formatMoney(m.estTotalCost))});
        break;
    }
    return {joinLines(lines), SectionSource::Auto};
}

// Preferences always appear. Press sees only region, appetite and AI assist. Without a breakdown,
// the block ends as a placeholder.
KitBlock productionNotes(const KitContext& context, KitAudience audience) {
    const Project& project = context.project;
    const ProjectPreferences& prefs = project.preferences;
    const bool press = audience == KitAudience::Press;
    std::vector<std::string> lines{
        "PRODUCTION NOTES", "", "Home region: " + kitRegionLabel(project.homeRegion),
        "Acceptable stage regions: " + kitRegionList(project.acceptableStageRegions)};
    if (press) {
        lines.push_back("Virtual appetite: " + std::to_string(prefs.virtualAppetite) +
                        "/100 · AI assist: " + (prefs.allowAiAssist ? "allowed" : "off"));
    } else {
        lines.insert(lines.end(),
                     {"Union posture: " + unionStatusLabel(prefs.unionStatus) +
                          " · Cast tier: " + titleFromSlug(toString(prefs.castTier)),
                      "Virtual appetite: " + std::to_string(prefs.virtualAppetite) +
                          "/100 · AI assist: " + (prefs.allowAiAssist ? "allowed" : "off"),
                      "Shoot day length: " + std::to_string(prefs.shootDayHours) +
                          "h · Contingency: " + numberText(prefs.contingencyPct) + "%"});
    }
    const Breakdown* breakdown = kitBreakdown(context);
    if (!breakdown) {
        lines.insert(lines.end(), {"",
                                   "Pipeline not run — notes limited to project preferences. "
                                   "Run Script analysis for page counts, methodology, and "
                                   "cost-opt narrative."});
        return {joinLines(lines), SectionSource::Placeholder};
    }
    const BreakdownStats& stats = breakdown->stats;
    lines.insert(lines.end(),
                 {"",
                  "Script: ~" + std::to_string(breakdown->pageCount) + " pp · " +
                      std::to_string(stats.totalScenes) + " scenes · " +
                      std::to_string(stats.flaggedScenes) + " flagged · dialogue density ~" +
                      std::to_string(stats.dialoguePct) + "%",
                  ""});
    // Press gets the short methodology note; others get the full summary followed by the
    // cost-optimization summary.
    if (press) {
        lines.push_back(pressMethodologyNote(context));
    } else {
        lines.insert(lines.end(), {methodologySummary(context), "", costOptSummary(context)});
    }
    return {joinLines(lines), SectionSource::Auto};
}

}  // namespace orvex::core
