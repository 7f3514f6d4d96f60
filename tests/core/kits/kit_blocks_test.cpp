/*
 * Tests the text blocks that fill a kit, each compared as a whole string or searched for an
 * expected run of lines. Most tests start from kitContextWith, whose analysis result they edit
 * through context.result before building the block. Clearing that result, or leaving project
 * fields empty, switches a block to its prompt text. The block's source records which path was
 * taken: Auto for text drafted from data, Placeholder for a prompt to the user. Pure helpers such
 * as topDepartments and engineSavingsLine are fed hand-built budgets and totals directly.
 */
#include "core/kits/kit_blocks.hpp"

#include <gtest/gtest.h>

#include "core/kits/kit_format.hpp"
#include "kit_fixture.hpp"

namespace orvex::core {
namespace {

using testing::kitContextWith;
using testing::stageMatch;

// Each act prints this line when none of its scenes leaves any synopsis text.
constexpr const char* kNoActSynopsis =
    "(No action synopses extracted for this act — expand from the script.)";

TEST(KitBlocks, SynopsisActsOverlapForVeryShortScripts) {
    // Acts overlap when there are few scenes. One synopsis fills both setup and climax. Two give
    // setup both and climax the second, while rising action is left empty. Whitespace inside a
    // synopsis collapses and its ends are trimmed, so "  A \n one. " reads "A one.". Empty
    // synopses add nothing, so two empties leave every act on the fallback line.
    const struct {
        std::vector<std::string> synopses;
        std::string setup, rising, climax;
    } cases[] = {
        {{"Mara opens the ledger."},
         "Mara opens the ledger.",
         kNoActSynopsis,
         "Mara opens the ledger."},
        {{"First.", "Second."}, "First. Second.", kNoActSynopsis, "Second."},
        {{"  A \n one. ", "", "C.", "D."}, "A one.", "C.", "D."},
        {{"", ""}, kNoActSynopsis, kNoActSynopsis, kNoActSynopsis},
    };
    for (const auto& c : cases) {
        const KitBlock block = synopsisBlock(kitContextWith(c.synopses));
        EXPECT_EQ(block.source, SectionSource::Auto);
        // The principal character MARA and the 3-page scale come from the fixture, as this
        // expected text shows.
        const std::string expected = "Principal characters: MARA.\nSETUP\n" + c.setup +
                                     "\nRISING ACTION\n" + c.rising + "\nCLIMAX & RESOLUTION\n" +
                                     c.climax + "\nScale: 3 script pages";
        EXPECT_NE(block.body.find(expected), std::string::npos) << block.body;
    }
    // With no result at all, the block is a Placeholder whose first line asks for a synopsis named
    // after the title.
    KitContext none;
    none.project.title = "Ledger";
    const KitBlock placeholder = synopsisBlock(none);
    EXPECT_EQ(placeholder.source, SectionSource::Placeholder);
    EXPECT_EQ(firstLine(placeholder.body),
              "Write a one-page synopsis for Ledger: setup → catalyst → rising action → midpoint "
              "turn → climax → resolution.");
}

// Western has no rows of its own, so every line, tagline included, comes from the fallback rows,
// with the tagline built on the title. Horror has a full set of rows. Crime has its own audience,
// comps and taglines, but its crossover persona falls back.
TEST(KitBlocks, GenresOutsideTheTablesTakeTheFallBackRows) {
    const struct {
        const char* genre;
        const char* audience;
        const char* crossover;
        const char* firstComp;
        const char* primaryTagline;
    } cases[] = {
        {"western", "Specialty and streamer audiences aligned to the film’s genre and tone.",
         "Crossover: adjacent-genre fans and social discoverers via trailer + key art.",
         "• Select 3–5 recent titles in the same genre and budget band",
         "1. Ledger: one story. No escape.  (primary — short)"},
        {"horror",
         "Core horror (16–34 core, 18–44 total); strong ancillary, international genre buyers, "
         "social virality.",
         "Crossover: elevated-horror festival goers and collector/physical-media fans.",
         "• Talk to Me — micro/elevated horror breakout model",
         "1. Some doors should stay shut.  (primary — short)"},
        // Has its own audience, comps and taglines but no persona row.
        {"crime", "Crime / noir audiences across specialty theatrical and streamer crime hubs.",
         "Crossover: adjacent-genre fans and social discoverers via trailer + key art.",
         "• Hell or High Water — regional crime specialty",
         "1. Everyone’s owed something.  (primary — short)"},
    };
    for (const auto& c : cases) {
        KitContext context;
        context.project.title = "Ledger";
        context.project.genre = c.genre;
        // Sub-genres are cleared so that only the main genre picks the rows.
        context.project.subGenres.clear();
        const KitBlock market = marketAudience(context);
        // The market block stays a Placeholder even when a genre row matches, and its budget band
        // prints TBD.
        EXPECT_EQ(market.source, SectionSource::Placeholder);
        EXPECT_NE(
            market.body.find(std::string("PRIMARY AUDIENCE\n") + c.audience + "\nBudget band: TBD"),
            std::string::npos)
            << market.body;
        EXPECT_NE(market.body.find(std::string("COMPARABLE POSITIONING\n") + c.firstComp),
                  std::string::npos)
            << market.body;
        EXPECT_NE(market.body.find("• Budget-band note: position comps near the “TBD” band"),
                  std::string::npos);
        const KitBlock personas = audiencePersonas(context.project);
        EXPECT_NE(personas.body.find(std::string("Persona B — Crossover\n") + c.crossover),
                  std::string::npos)
            << personas.body;
        // Only the logline's first line is quoted under "Logline reference", followed by a blank
        // line.
        const KitBlock tags = taglineBlock(context.project, "Logline line one.\nMore.");
        EXPECT_NE(tags.body.find(c.primaryTagline), std::string::npos) << tags.body;
        EXPECT_NE(tags.body.find("Logline reference:\nLogline line one.\n\n"), std::string::npos);
    }
    Project western;
    western.genre = "western";
    western.subGenres.clear();
    // With otherwise default project fields, the personas block ends with the runtime/format line,
    // which names the genre title-cased.
    EXPECT_EQ(audiencePersonas(western).body.substr(audiencePersonas(western).body.rfind('\n') + 1),
              "Runtime/format fit: 98-minute Feature · Western");
}

TEST(KitBlocks, DepartmentDifferencesCarryTheirSign) {
    const struct {
        std::int64_t traditional, hybrid;
        const char* line;
    } cases[] = {
        {100, 150, "• Camera: traditional $100 → hybrid $150 (+$50)"},
        {100, 100, "• Camera: traditional $100 → hybrid $100 (\u2212$0)"},
        {2000, 500, "• Camera: traditional $2,000 → hybrid $500 (\u2212$1,500)"},
    };
    for (const auto& c : cases) {
        Budget budget;
        budget.departments.push_back({.department = Department::AtlStory,
                                      .label = "Camera",
                                      .traditional = c.traditional,
                                      .hybrid = c.hybrid,
                                      .delta = c.hybrid - c.traditional,
                                      .deltaDrivers = {}});
        // A single department yields its line with no trailing newline.
        EXPECT_EQ(topDepartments(budget, 8), c.line);
    }
    Budget three;
    for (std::int64_t hybrid : {10, 30, 20})
        three.departments.push_back({.department = Department::AtlStory,
                                     .label = "",
                                     .traditional = 0,
                                     .hybrid = hybrid,
                                     .delta = hybrid,
                                     .deltaDrivers = {}});
    // With deltas 10, 30 and 20 and a limit of 2, the largest two come out first, each on its own
    // line. An empty label prints the department's code instead.
    EXPECT_EQ(topDepartments(three, 2),
              "• ATL_STORY: traditional $0 → hybrid $30 (+$30)\n"
              "• ATL_STORY: traditional $0 → hybrid $20 (+$20)");
}

TEST(KitBlocks, StageShortlistAndLeadStageSkipDisqualifiedStages) {
    // This is what is printed when stages exist but every one is left out.
    const std::string allOut =
        "Stage matches exist but all were disqualified for this project’s requirements — review "
        "Stages tab.";
    const struct {
        std::vector<StageMatch> stages;
        std::string shortlist;
        std::string lead;  // empty: no lead stage block
    } cases[] = {
        {{stageMatch("A", 40, true), stageMatch("B", 30, true)}, allOut, ""},
        {{stageMatch("A", 40, true), stageMatch("B", 70, false)},
         "1. B (Austin) — fit 70/100 · est. $125,000\n   ✓ Wall fits; △ Far from home",
         "LEAD STAGE MATCH\nB — fit 70/100 · $125,000"},
        {{},
         "No stage matches yet. Run Stages after methodology planning to shortlist LED volume "
         "facilities.",
         ""},
    };
    for (const auto& c : cases) {
        KitContext context = kitContextWith({"A scene."});
        // A fresh shared vector replaces the fixture's stage list for this case.
        context.result->stages = std::make_shared<std::vector<StageMatch>>(c.stages);
        EXPECT_EQ(stageShortlist(context), c.shortlist);
        const std::string highlights = productionHighlights(context).body;
        if (c.lead.empty()) {
            EXPECT_EQ(highlights.find("LEAD STAGE MATCH"), std::string::npos) << highlights;
        } else {
            // The lead stage block closes the highlights after a blank line.
            EXPECT_TRUE(highlights.ends_with("\n\n" + c.lead)) << highlights;
        }
    }
}

// A risk carried by several scenes is listed once.
TEST(KitBlocks, SceneRisksAreListedOnceEach) {
    KitContext context = kitContextWith({"A scene.", "B scene.", "C scene."});
    // The plan is copied into a new shared_ptr, edited there, and then swapped into the result.
    auto plan = std::make_shared<MethodologyPlan>(*context.result->plan);
    const SceneRisk stunt{"STUNT", "high", "Stunt on a wet deck", "Rehearse dry; pads"};
    const SceneRisk fire{"FIRE_NEAR_WALL", "high", "Open flame", "Fire marshal"};
    // Stunt appears on all three scenes and fire on the second. The output lists stunt once, then
    // fire, in first-seen order.
    plan->scenes[0].risks = {stunt};
    plan->scenes[1].risks = {stunt, fire};
    plan->scenes[2].risks = {stunt};
    context.result->plan = plan;
    const std::string body = riskFactors(context).body;
    EXPECT_NE(body.find("SCENE-LEVEL HIGH RISKS (from plan)\n• Stunt on a wet deck → Rehearse dry; "
                        "pads\n• Open flame → Fire marshal\n"),
              std::string::npos)
        << body;
}

// Savings are named for their sign: an increase is never a saving.
TEST(KitBlocks, EngineSavingsInWordsFollowTheirSign) {
    const struct {
        BudgetTotals totals;
        const char* note;
        const char* line;
    } cases[] = {
        {{1'000'000, 900'000, 100'000, 10},
         "10.0% engine savings",
         "Engine-identified savings: $100,000 (10.0%)"},
        {{2'037'171, 2'172'822, -135'651, -6.7},
         "hybrid 6.7% above traditional",
         "Engine-identified cost increase: $135,651 (hybrid 6.7% above traditional)"},
        {{900'000, 900'000, 0, 0},
         "no engine savings",
         "Engine-identified savings: none (hybrid equals traditional)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engineSavingsNote(c.totals), c.note);
        EXPECT_EQ(engineSavingsLine(c.totals), c.line);
    }
}

TEST(KitBlocks, StaleLeverIdsCountOnlyInTheHighlights) {
    CostCatalog catalog;
    CostAlternative lever;
    lever.id = "alt_a";
    lever.title = "Swap location";
    lever.explanation = "Closer to base.";
    lever.estimatedSavings = 5000;
    catalog.alternatives.push_back(lever);
    const struct {
        std::int64_t savings;
        std::string summary;
        std::string highlight;
    } cases[] = {
        {5000,
         "Applied posture: Balanced · 1 lever(s)\nReductions of the applied levers: $5,000\n"
         "ACCEPTED LEVERS\n• Swap location — $5,000 (quality impact: Low)\n  Closer to base.",
         "• Cost optimization: 2 lever(s) · $5,000 of reductions"},
        {0,
         "Applied posture: Balanced · 1 lever(s)\nACCEPTED LEVERS\n• Swap location — $5,000 "
         "(quality impact: Low)\n  Closer to base.",
         "• Cost optimization: 2 lever(s) · Balanced posture"},
    };
    for (const auto& c : cases) {
        KitContext context = kitContextWith({"A scene."});
        // alt_gone is not in the catalog. The summary counts only alt_a as 1 lever, while the
        // highlights count both applied ids as 2.
        context.costOpt = CostOptimizationState{.sliderPosition = SliderPosition::Balanced,
                                                .appliedAlternativeIds = {"alt_gone", "alt_a"},
                                                .catalog = catalog};
        // When the savings are nonzero, the summary adds a reductions line and the highlight shows
        // the amount. When they are zero, the reductions line is gone and the highlight names the
        // posture instead.
        context.costOptSavings = c.savings;
        EXPECT_EQ(costOptSummary(context), c.summary);
        EXPECT_NE(productionHighlights(context).body.find(c.highlight), std::string::npos);
    }
}

TEST(KitBlocks, CostSummaryWithoutAppliedLevers) {
    KitContext context = kitContextWith({"A scene."});
    // With no cost-optimization state, the summary is the fixed prompt to run it.
    EXPECT_EQ(costOptSummary(context),
              "No cost-optimization levers applied. Run Cost Optimization after the pipeline for "
              "quality-aware savings that feed investor and production narratives.");
    CostCatalog catalog;
    catalog.alternatives.push_back(CostAlternative{});
    catalog.approaches.costConscious.headline = "Lean";
    catalog.approaches.costConscious.estimatedCombinedSavings = 42000;
    // A posture with no applied ids names the posture, then the matching approach's headline and
    // its combined savings.
    context.costOpt = CostOptimizationState{.sliderPosition = SliderPosition::CostConscious,
                                            .appliedAlternativeIds = {},
                                            .catalog = catalog};
    EXPECT_EQ(costOptSummary(context),
              "Cost Optimization posture: Cost-Conscious (no levers applied yet).\n"
              "Engine suggests “Lean” — ~$42,000 if recommended levers are accepted.\n"
              "Open Cost Optimization to apply location, stage, equipment, VFX, or shooting-day "
              "alternatives — accepted savings flow into kits automatically.");
}

TEST(KitBlocks, ProducerEstimateLineFollowsPresenceNotValue) {
    const struct {
        std::optional<std::int64_t> estimate;
        const char* line;  // null: no line
    } cases[] = {
        {std::nullopt, nullptr},
        {0, "Producer working estimate: $0"},
        {1234567, "Producer working estimate: $1,234,567"},
    };
    for (const auto& c : cases) {
        KitContext context = kitContextWith({"A scene."});
        context.producerEstimateTotal = c.estimate;
        const std::string body = budgetOverview(context);
        if (c.line) {
            EXPECT_NE(body.find(std::string("\n") + c.line + "\n"), std::string::npos) << body;
        } else {
            EXPECT_EQ(body.find("Producer working estimate"), std::string::npos) << body;
        }
    }
}

TEST(KitBlocks, BudgetOverviewCeilingVerdict) {
    KitContext context = kitContextWith({"A scene."});
    // Against the fixture's $900 hybrid, a ceiling of 800 reads "over by $100". An equal ceiling
    // reads "under by $0".
    context.project.budgetCeiling = 800;
    EXPECT_NE(budgetOverview(context).find("Planning ceiling: $800 (hybrid over by $100)"),
              std::string::npos);
    context.project.budgetCeiling = 900;
    EXPECT_NE(budgetOverview(context).find("Planning ceiling: $900 (hybrid under by $0)"),
              std::string::npos);
    // With no result, only the ceiling sentence and the prompt to run the pipeline remain.
    context.result.reset();
    EXPECT_EQ(budgetOverview(context),
              "Planning ceiling: $900.\n\nRun the pipeline for a dual-scenario topsheet "
              "(traditional vs optimized hybrid), schedule, and department breakdown.");
}

TEST(KitBlocks, LoglineComesFromTheProjectThenTheBreakdown) {
    const std::string sentence =
        "In Harbour Office, Mara is caught in a 98-minute feature drama / thriller that trades "
        "spectacle for character pressure.";
    const std::string note =
        "\n\n— Auto-drafted from script breakdown. Tighten protagonist, goal, and obstacle "
        "before press release.";
    const std::string drafted =
        sentence + " Pulls the ledger from the flooded archive while the tide rises." + note;
    const struct {
        std::optional<std::string> logline;
        std::vector<std::string> synopses;  // empty: no result
        std::string body;
        SectionSource source;
    } cases[] = {
        {"  A keeper hides a ledger  from the sea. ",
         {},
         "A keeper hides a ledger  from the sea.",
         SectionSource::Auto},
        {"  ",
         {"Pulls the ledger from the  flooded archive while the tide rises."},
         drafted,
         SectionSource::Auto},
        {std::nullopt,
         {"Short.", "Pulls the ledger from the flooded archive while the tide rises.."},
         drafted,
         SectionSource::Auto},
        // A synopsis too short to carry a sentence is left out.
        {std::nullopt, {"Mara waits."}, sentence + note, SectionSource::Auto},
        // Screenplay capitals read as names, never glued to the protagonist's name; only the
        // opening sentence is taken.
        {std::nullopt,
         {"MARA VOSS (38), salt-hardened, fights the WHEEL of the FBI launch. Lightning flashes."},
         sentence + " Mara Voss (38), salt-hardened, fights the Wheel of the FBI launch." + note,
         SectionSource::Auto},
        {std::nullopt,
         {},
         "One or two sentences: who wants what, why now, and what stands in the way — for "
         "Ledger.\n\nSuggestion: add a logline on the project, or run script analysis so kits "
         "can draft from scene synopses and cast.",
         SectionSource::Placeholder},
    };
    for (const auto& c : cases) {
        KitContext context = kitContextWith(c.synopses);
        // An empty synopsis list stands for no result, which leads to the Placeholder prompt.
        if (c.synopses.empty()) context.result.reset();
        context.project.logline = c.logline;
        const KitBlock block = loglineBlock(context);
        EXPECT_EQ(block.body, c.body);
        EXPECT_EQ(block.source, c.source);
    }
}

TEST(KitBlocks, RoiScenariosPrintTheirMultipleOrSayThereIsNone) {
    KitContext context = kitContextWith({"A scene."});
    // With no strategy, the ROI block is a Placeholder.
    EXPECT_EQ(roiNarrative(context).source, SectionSource::Placeholder);
    auto strategy = std::make_shared<Strategy>();
    strategy->budgetBand = BudgetBand::MidLow;
    RoiScenario base;
    base.label = "Base";
    base.grossUltimates = 1500000;
    base.equityMultiple = 1.255;
    base.netProfitToProducer = 20000;
    RoiScenario noEquity = base;
    noEquity.label = "Upside";
    noEquity.equityMultiple.reset();  // no equity in the stack
    strategy->roi.scenarios = {base, noEquity};
    context.result->strategy = strategy;
    // MidLow prints as "mid-low". The multiple prints with two decimals, so 1.255 shows ×1.25. A
    // scenario with no multiple prints n/a.
    const KitBlock roi = roiNarrative(context);
    EXPECT_EQ(roi.source, SectionSource::Auto);
    EXPECT_NE(roi.body.find("Budget band: mid-low\n"), std::string::npos) << roi.body;
    EXPECT_NE(
        roi.body.find("SCENARIOS\n• Base: gross ultimates $1,500,000 → equity multiple ×1.25 · "
                      "producer net $20,000\n• Upside: gross ultimates $1,500,000 → equity "
                      "multiple n/a · producer net $20,000\n"),
        std::string::npos)
        << roi.body;
}

}  // namespace
}  // namespace orvex::core
