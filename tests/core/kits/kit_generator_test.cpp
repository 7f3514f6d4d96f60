/*
 * Checks generateKit, kitKinds and mergeKitEdits from the outside. It covers the sections and
 * sources each kit kind produces with and without a pipeline result, the press kit leaving out
 * money while the investor kit keeps it, and every printed count of volume days coming from the
 * budget's priced schedule. It also covers how a regenerated kit keeps a user's edits. Contexts
 * come from the shared fixture; a test that needs a different plan or budget copies the object,
 * changes the copy and points the result at it.
 */
#include "core/kits/kit_generator.hpp"

#include <gtest/gtest.h>

#include <regex>

#include "core/common/utf8.hpp"
#include "kit_fixture.hpp"

namespace orvex::core {
namespace {

using testing::kitContextWith;

// Short aliases keep each row of the expected-section tables on one line.
constexpr auto A = SectionSource::Auto;
constexpr auto P = SectionSource::Placeholder;

// The expected id, title and source of one section when the context has no pipeline result.
struct SectionShape {
    const char* id;
    const char* title;
    SectionSource withoutResult;
};

// Without a pipeline result every kind still comes out whole; the result-dependent sections are
// prompts.
TEST(KitGenerator, EveryKindGeneratesWithoutAResult) {
    // Sections are compared by index, so a reordered, added or removed section fails. Without a
    // result, only the press title card and the marketing taglines and personas are Auto; they are
    // built from project fields alone.
    const struct {
        KitKind kind;
        const char* label;
        std::vector<SectionShape> sections;
    } cases[] = {
        {KitKind::Press,
         "Press Kit",
         {{"title_card", "Title & positioning", A},
          {"logline", "Logline", P},
          {"synopsis", "Synopsis", P},
          {"directors_statement", "Director’s vision", P},
          {"cast_crew", "Cast & crew", P},
          {"visual_style", "Visual style & references", P},
          {"locations", "Locations & world", P},
          {"production_highlights", "Production highlights", P},
          {"production_notes", "Production notes", P}}},
        {KitKind::Investor,
         "Investor Kit",
         {{"exec_summary", "Executive summary", P},
          {"budget_overview", "Budget overview", P},
          {"methodology_advantage", "Methodology advantage", P},
          {"roi_potential", "ROI potential", P},
          {"market_audience", "Market & audience", P},
          {"team", "Team", P},
          {"production_highlights", "Production highlights", P},
          {"risk_factors", "Risk factors & mitigations", P}}},
        {KitKind::Distribution,
         "Distribution Kit",
         {{"target_markets", "Target markets", P},
          {"festival_strategy", "Festival strategy", P},
          {"sales_strategy", "Sales strategy", P},
          {"sales_angles", "Sales angles for buyers", P},
          {"deliverables", "Deliverables", P},
          {"marketing_support", "Marketing support for sales", P}}},
        {KitKind::Marketing,
         "Marketing Kit",
         {{"key_art", "Key art direction", P},
          {"taglines", "Taglines", A},
          {"audience_personas", "Audience personas", A},
          {"social_angles", "Social media angles", P},
          {"campaign_ideas", "Campaign ideas", P},
          {"visual_system", "Visual system & references", P},
          {"message_house", "Message house", P}}},
    };
    // The fixed clock makes generatedAt deterministic; its millisecond value must print as the ISO
    // string checked below.
    const FixedClock clock(1782907200000);
    KitContext context;
    context.project.title = "Ledger";
    for (const auto& c : cases) {
        const Kit kit = generateKit(c.kind, context, clock);
        EXPECT_EQ(kit.kind, c.kind);
        EXPECT_EQ(kit.label, c.label);
        EXPECT_EQ(kit.projectTitle, "Ledger");
        EXPECT_EQ(kit.generatedAt, "2026-07-01T12:00:00.000Z");
        EXPECT_EQ(kit.engineVersion, "mk-2.0.0");
        ASSERT_EQ(kit.sections.size(), c.sections.size()) << c.label;
        for (std::size_t i = 0; i < kit.sections.size(); ++i) {
            const KitSection& s = kit.sections[i];
            EXPECT_EQ(s.id, c.sections[i].id);
            EXPECT_EQ(s.title, c.sections[i].title);
            EXPECT_EQ(s.source, c.sections[i].withoutResult) << s.id;
            // Every body is non-empty even as a placeholder, and equals its own trimJs form, so no
            // section starts or ends with whitespace.
            EXPECT_FALSE(s.body.empty()) << s.id;
            EXPECT_EQ(s.body, std::string(trimJs(s.body))) << s.id;
        }
        // With a result every section is filled from the project data, but for the strategy's.
        const Kit filled = generateKit(c.kind, kitContextWith({"A scene."}), clock);
        for (const KitSection& s : filled.sections) {
            // These six stay placeholders even with a result, because the fixture's result carries
            // no strategy.
            const bool strategyBound = s.id == "roi_potential" || s.id == "market_audience" ||
                                       s.id == "target_markets" || s.id == "festival_strategy" ||
                                       s.id == "sales_strategy" || s.id == "campaign_ideas";
            EXPECT_EQ(s.source, strategyBound ? P : A) << s.id;
        }
    }
}

TEST(KitGenerator, ALoglineIsUsedWordForWordWithoutAResult) {
    KitContext context;
    context.project.title = "Ledger";
    context.project.logline = "A keeper hides a ledger from the sea.\nShe pays for it.";
    const Kit press = generateKit(KitKind::Press, context, FixedClock(0));
    // Section 1 of the press kit is the logline. With no result it is copied exactly, newline
    // included, and marked Auto. The title card quotes only its first line as the positioning.
    EXPECT_EQ(press.sections[1].body, "A keeper hides a ledger from the sea.\nShe pays for it.");
    EXPECT_EQ(press.sections[1].source, A);
    EXPECT_TRUE(press.sections[0].body.ends_with(
        "One-line positioning:\nA keeper hides a ledger from the sea."));
}

// A context with every financial fact a kit could print: a ceiling, a priced budget, applied
// levers, a stage shortlist with its spend, a non-default union and a contingency.
KitContext financialContext() {
    KitContext context = kitContextWith(
        {"Pulls the ledger from the flooded archive while the tide rises.", "The tide turns."});
    // Each fact here is one the press kit must hide: the ceiling, the contingency, the applied
    // lever and its savings, the stage's dollar rate, and the planner remarks in the headline and
    // rationale. The investor kit prints the ceiling as $2,400,000 and the savings as $12,345.
    context.project.budgetCeiling = 2'400'000;
    context.project.preferences.contingencyPct = 12;
    auto stages = std::make_shared<std::vector<StageMatch>>();
    stages->push_back(testing::stageMatch("Hill Country Volume", 88, false));
    stages->back().reasons = {"✓ Wall fits", "✓ $8,500/day: projected $60,000 vs $70,500 budgeted"};
    context.result->stages = stages;
    CostOptimizationState cost;
    cost.appliedAlternativeIds = {"loc_cluster_block"};
    context.costOpt = cost;
    context.costOptSavings = 12'345;
    context.producerEstimateTotal = 950;
    // The plan is copied and the result pointed at the copy before the headline and rationale are
    // changed.
    auto plan = std::make_shared<MethodologyPlan>(*context.result->plan);
    plan->summary.headline =
        "Plan splits 2 scenes — ~1 practical day(s) + ~1 volume day(s). 1 scene(s) are "
        "close/coin-flip calls flagged for director review.";
    plan->scenes[0].creativeRationale =
        "Water the actors touch must be real. Watch-out: workspace preference leans virtual.";
    context.result->plan = plan;
    return context;
}

// The press kit goes to festivals and press: no money, no ceiling, no union, contingency,
// incentives or planner remarks. The investor kit keeps the financials.
TEST(KitGenerator, PressKitCarriesNoFinancials) {
    const FixedClock clock(1782907200000);
    const KitContext context = financialContext();
    const Kit press = generateKit(KitKind::Press, context, clock);
    for (const KitSection& section : press.sections) {
        // Each word marks a financial fact or a planner remark. Finding any of them in any press
        // section fails and prints that section's id and whole body.
        for (const char* word :
             {"$", "ceiling", "Contingency", "SAG", "Union", "union", "Incentives", "coin-flip",
              "Watch-out", "Cost Optimization", "budget"}) {
            EXPECT_EQ(section.body.find(word), std::string::npos)
                << section.id << " carries \"" << word << "\":\n"
                << section.body;
        }
    }
    const Kit investor = generateKit(KitKind::Investor, context, clock);
    std::string all;
    for (const KitSection& section : investor.sections) all += section.body;
    // The same context's investor kit must still print the ceiling, the union name and the
    // savings. This keeps the press check from passing just because the data never reached the
    // generator.
    for (const char* fact : {"$2,400,000", "SAG-AFTRA Modified Low Budget", "$12,345"})
        EXPECT_NE(all.find(fact), std::string::npos) << fact;
}

// Every number of volume days a kit prints is the budget's priced schedule; the plan's own
// estimate appears only where it is named as such.
TEST(KitGenerator, VolumeDaysFollowThePricedSchedule) {
    KitContext context = kitContextWith({"Pulls the ledger from the flooded archive.", "Out."});
    auto plan = std::make_shared<MethodologyPlan>(*context.result->plan);
    // The plan estimates 5 volume days and the budget schedules 7, so any 5 printed as a
    // volume-day count means a section read the plan instead of the priced schedule.
    plan->summary.volumeShootDays = 5;
    plan->summary.practicalShootDays = 9;
    plan->summary.ueEnvironmentsNeeded = 2;
    context.result->plan = plan;
    auto budget = std::make_shared<Budget>(*context.result->budget);
    budget->schedule.hybridVolumeDays = 7;
    budget->schedule.hybridPracticalDays = 10;
    budget->schedule.volumePrepDays = 2;
    context.result->budget = budget;
    // Two phrasings are caught. Prose such as "7 volume day" or "7 volume shoot day" puts the
    // number in group 1, and a label such as "Volume shoot days planned: 7" puts it in group 2.
    const std::regex days(
        R"((\d+) volume (?:shoot )?day|[Vv]olume shoot days(?: planned)?: (\d+))");
    const std::string estimate = "(the plan's estimate: ~9 practical + ~5 volume)";
    int seen = 0;
    for (const KitKindInfo& info : kitKinds()) {
        for (const KitSection& section : generateKit(info.kind, context, FixedClock(0)).sections) {
            std::string body = section.body;
            // The plan's own figures may appear only in this named estimate, so every copy of it
            // is cut from the body before matching.
            for (std::size_t at; (at = body.find(estimate)) != std::string::npos;)
                body.erase(at, estimate.size());
            for (auto it = std::sregex_iterator(body.begin(), body.end(), days);
                 it != std::sregex_iterator(); ++it, ++seen) {
                // Whichever alternative matched gives the number, and every match must be the
                // budget's 7.
                const std::string n = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
                EXPECT_EQ(n, "7") << section.id << ": " << it->str();
            }
        }
    }
    // Requiring at least four matches across all kinds makes the test fail if a change of wording
    // leaves the regex matching nothing.
    EXPECT_GE(seen, 4);
}

TEST(KitGenerator, KindTableInCardOrder) {
    const auto kinds = kitKinds();
    ASSERT_EQ(kinds.size(), 4u);
    const KitKind order[] = {KitKind::Press, KitKind::Investor, KitKind::Distribution,
                             KitKind::Marketing};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(kinds[i].kind, order[i]);
        // Each kind's accent string equals its toString name.
        EXPECT_EQ(kinds[i].accent, toString(order[i]));
    }
    EXPECT_EQ(kitKindInfo(KitKind::Investor).description,
              "Executive summary, budget overview, ROI narrative, market & audience, risk "
              "factors.");
}

// Builds a bare kit of the given kind; the generatedAt marker tells the fresh kit from the
// previous one after a merge.
Kit kitWith(KitKind kind, std::vector<KitSection> sections) {
    Kit kit;
    kit.kind = kind;
    kit.label = "L";
    kit.generatedAt = "fresh";
    kit.sections = std::move(sections);
    return kit;
}

TEST(KitGenerator, MergeKeepsOnlyNonBlankUserEdits) {
    const Kit fresh = kitWith(KitKind::Press, {{"a", "A", "fresh a", A},
                                               {"b", "B", "fresh b", P},
                                               {"c", "C", "fresh c", A},
                                               {"d", "D", "fresh d", A}});
    // Previous holds one of each case. It has a User edit with new text (kept, under the fresh
    // title) and a User edit that is only whitespace (dropped for the fresh body). It also has an
    // Auto body (replaced) and a User edit whose id the fresh kit lacks (discarded).
    Kit previous = kitWith(KitKind::Press, {{"a", "Old A", "edited a", SectionSource::User},
                                            {"b", "B", " \n ", SectionSource::User},
                                            {"c", "C", "old auto c", A},
                                            {"gone", "G", "edited gone", SectionSource::User}});
    previous.generatedAt = "old";
    const Kit merged = mergeKitEdits(fresh, previous);
    // Metadata, section order, ids and titles come from the fresh kit; only the bodies and sources
    // of non-blank User sections carry over.
    EXPECT_EQ(merged.generatedAt, "fresh");
    const std::vector<std::pair<std::string, SectionSource>> expected{
        {"edited a", SectionSource::User}, {"fresh b", P}, {"fresh c", A}, {"fresh d", A}};
    ASSERT_EQ(merged.sections.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(merged.sections[i].id, fresh.sections[i].id);
        EXPECT_EQ(merged.sections[i].title, fresh.sections[i].title);
        EXPECT_EQ(merged.sections[i].body, expected[i].first);
        EXPECT_EQ(merged.sections[i].source, expected[i].second);
    }
    Kit otherKind = previous;
    otherKind.kind = KitKind::Investor;
    // A previous kit of another kind, or none at all, leaves the fresh kit unchanged, compared
    // through the JSON form of the whole kit.
    EXPECT_EQ(Json(mergeKitEdits(fresh, otherKind)), Json(fresh));
    EXPECT_EQ(Json(mergeKitEdits(fresh, std::nullopt)), Json(fresh));
}

}  // namespace
}  // namespace orvex::core
