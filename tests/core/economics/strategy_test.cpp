/*
 * Checks the strategy engine end to end: budget-band thresholds, festival scoring and ranking with
 * the note built from the ranking, distribution path order and reasons, the marketing allocation,
 * the recoupment waterfall, the break-even search, the three ROI scenarios, and the assembled
 * Strategy record with its JSON round trip. Small helpers build a minimal Project and look
 * festival profiles up by exact name, so each case states only the inputs that differ. Many
 * expected figures are sums worked by hand from the engine's weights and rates, and the comments
 * beside them show the working. Changing a weight, rate or threshold in the engine means redoing
 * those sums here.
 */
#include "core/economics/strategy.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/common/money.hpp"
#include "core/economics/strategy_festivals.hpp"
#include "core/economics/strategy_release.hpp"
#include "core/economics/strategy_roi.hpp"

namespace orvex::core {
namespace {

// A fixed clock makes generatedAt deterministic, so the whole-record test can compare the exact
// timestamp string.
const FixedClock kClock(1782907200000);  // 2026-07-01T12:00:00Z

// The defaults, 98 minutes and "feature", sit inside the runtime range that the 70- and 160-minute
// cases show draws no deduction. Festival scores therefore move only with what a case sets.
Project project(std::string genre, std::vector<std::string> subGenres = {}, int runtime = 98,
                std::string format = "feature") {
    Project p;
    // The fixed id is what the whole-record test expects back as projectId.
    p.id = "prj_strategy";
    p.genre = std::move(genre);
    p.subGenres = std::move(subGenres);
    p.targetRuntimeMin = runtime;
    p.format = std::move(format);
    return p;
}

// Looks a profile up by exact name in festivalProfiles(). A misspelled name in a case throws
// invalid_argument and fails the test, instead of scoring some other festival.
const FestivalProfile& festival(std::string_view name) {
    for (const FestivalProfile& f : festivalProfiles())
        if (f.name == name) return f;
    throw std::invalid_argument("no festival " + std::string(name));
}

// Keeps the ranked order, so a whole-vector comparison checks both which festivals appear and
// where.
std::vector<std::string> festivalNames(const std::vector<FestivalFit>& list) {
    std::vector<std::string> names;
    for (const FestivalFit& f : list) names.push_back(f.name);
    return names;
}

// ---------------------------------------------------------------------------------------------
// Band

TEST(StrategyBand, ThresholdsBelongToTheUpperBand) {
    // Each band boundary is tested from both sides. The last dollar stays in the lower band and
    // the threshold itself opens the upper band, e.g. 349,999 is micro and 350,000 is low.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "micro"},       {349'999, "micro"},     {350'000, "low"},
        {1'199'999, "low"}, {1'200'000, "mid-low"}, {2'999'999, "mid-low"},
        {3'000'000, "mid"}, {7'999'999, "mid"},     {8'000'000, "elevated"},
    };
    // The amount is streamed into the failure message, so a failing row names itself.
    for (const auto& [amount, band] : cases) {
        EXPECT_EQ(toString(budgetBandFor(amount)), band) << amount;
    }
}

// ---------------------------------------------------------------------------------------------
// Festivals

const std::string kInBandLow = "Budget band \"low\" sits inside its typical selection range.";
// This reason appears in every case whose sum carries the −6, so the A-tier text and deduction
// travel together.
const std::string kAList = "A-list acceptance rates run 1–3% — treat as a swing, not a plan.";

// One scoring case. It holds the hand-computed score after clamping and the reasons in emitted
// order, with the profile's note left out.
struct FestivalCase {
    const char* name;
    Project project;
    BudgetBand band;
    const char* festival;
    int score;
    std::vector<std::string> reasonsBeforeNote;
};

// The sums read in the case comments are: base 45, plus the profile's genre points, +12 for a
// typical band or −15 for an atypical one, −10 for a feature runtime outside the comfortable
// range, and −6 for A tier. A non-positive affinity costs a further 8.
TEST(FestivalFitTest, AffinityBandRuntimeAndTier) {
    const FestivalCase cases[] = {
        // 45 + 10 (thriller) + 12 = 67; the text names the main genre.
        {"sub-genre affinity",
         project("drama", {"thriller"}),
         BudgetBand::Low,
         "Fantastic Fest",
         67,
         {"Programs drama selectively.", kInBandLow}},
        // 45 + 20 + 12 − 6 = 71.
        {"strong affinity",
         project("drama"),
         BudgetBand::Low,
         "Sundance",
         71,
         {"Strong drama affinity in recent programming.", kInBandLow, kAList}},
        // 45 − 8 + 12 − 6 = 43.
        {"no affinity",
         project("comedy"),
         BudgetBand::Elevated,
         "Cannes (Un Certain Regard / Quinzaine)",
         43,
         {"comedy is not a core strand here.",
          "Budget band \"elevated\" sits inside its typical selection range.", kAList}},
        // 45 + 16 − 15 = 46: SXSW does not select from mid.
        {"atypical band",
         project("comedy"),
         BudgetBand::Mid,
         "SXSW",
         46,
         {"Strong comedy affinity in recent programming.",
          "Budget band \"mid\" is atypical for this festival’s slate."}},
        // The regional anchors have no genre entries: no text, no deduction. 45 + 12 = 57.
        {"regional anchors",
         project("comedy"),
         BudgetBand::Micro,
         "Regional anchors (Austin, Denver, Mill Valley, Savannah…)",
         57,
         {"Budget band \"micro\" sits inside its typical selection range."}},
        // 71 − 10 for a 65-minute feature.
        {"short feature",
         project("drama", {}, 65),
         BudgetBand::Low,
         "Sundance",
         61,
         {"Strong drama affinity in recent programming.", kInBandLow,
          "Runtime sits outside comfortable feature-programming range.", kAList}},
        {"long feature",
         project("drama", {}, 161),
         BudgetBand::Low,
         "Sundance",
         61,
         {"Strong drama affinity in recent programming.", kInBandLow,
          "Runtime sits outside comfortable feature-programming range.", kAList}},
        {"70 minutes",
         project("drama", {}, 70),
         BudgetBand::Low,
         "Sundance",
         71,
         {"Strong drama affinity in recent programming.", kInBandLow, kAList}},
        {"160 minutes",
         project("drama", {}, 160),
         BudgetBand::Low,
         "Sundance",
         71,
         {"Strong drama affinity in recent programming.", kInBandLow, kAList}},
        {"short film",
         project("drama", {}, 20, "short"),
         BudgetBand::Low,
         "Sundance",
         71,
         {"Strong drama affinity in recent programming.", kInBandLow, kAList}},
    };
    // For every case, the fit is scored against the named profile and compared field by field.
    for (const FestivalCase& c : cases) {
        const FestivalProfile& profile = festival(c.festival);
        const FestivalFit fit = scoreFestival(profile, c.project, c.band);
        EXPECT_EQ(fit.fitScore, c.score) << c.name;
        std::vector<std::string> expected = c.reasonsBeforeNote;
        // The profile's own note is always the last reason, so it is appended here rather than
        // repeated in every case.
        expected.emplace_back(profile.note);
        EXPECT_EQ(fit.fitReasons, expected) << c.name;
        EXPECT_EQ(fit.name, profile.name) << c.name;
        // Name and submission fee are copied from the profile unchanged. This is what the fee
        // total in the strategy note sums.
        EXPECT_EQ(fit.submissionFee, profile.submissionFee) << c.name;
    }
}

// A synthetic profile pushes the raw sum past both ends, to show the result is clamped rather than
// reported raw.
TEST(FestivalFitTest, ScoresAreClampedToFiveAndNinetyFive) {
    // A 60-point affinity is enough to take the total above 95 on its own.
    constexpr std::array<GenrePoints, 1> huge{{{"drama", 60}}};
    constexpr std::array<GenrePoints, 1> hostile{{{"drama", -40}}};
    // Only Low is listed as typical, so scoring at Mid below draws the −15 atypical-band
    // deduction.
    constexpr std::array<BudgetBand, 1> low{BudgetBand::Low};
    // Built in aggregate field order. Only the tier, genre points, band list and note feed the
    // sums checked here.
    FestivalProfile profile{
        "Test", FestivalTier::A, {1, 2}, 3, PremiereRequirement::World, 10, huge, low, "Note."};
    // 45 + 60 + 12 − 6 = 111.
    EXPECT_EQ(scoreFestival(profile, project("drama"), BudgetBand::Low).fitScore, 95);
    // 45 − 40 − 8 − 15 − 10 − 6 = −34: an affinity that is not positive also loses the 8.
    profile.genreFit = hostile;
    // A 65-minute feature at Mid adds both the runtime and the band deductions on top of the
    // hostile affinity.
    const FestivalFit low5 = scoreFestival(profile, project("drama", {}, 65), BudgetBand::Mid);
    EXPECT_EQ(low5.fitScore, 5);
    // A negative affinity still yields the "not a core strand" text, and it is the first reason.
    EXPECT_EQ(low5.fitReasons.front(), "drama is not a core strand here.");
}

// Drama with a thriller sub-genre at the low band, scored by hand:
// Sundance 71, Cannes 44, TIFF 67, Venice 40, Berlinale 65, SXSW 65, Tribeca 67,
// Fantastic Fest 67, Sitges 67, Busan 69, IFFR 69, regional anchors 57.
TEST(FestivalRanking, SortedByFitWithTiesInListOrderAndTheNote) {
    // The main genre is drama with a thriller sub-genre. The hand scores in the comment above fix
    // the expected order.
    const Project p = project("drama", {"thriller"});
    // Every profile is scored at the low band and sorted by fitScore, highest first.
    const auto ranked = rankFestivals(p, BudgetBand::Low);
    // Equal scores keep the profile list's order: the two 69s and the four 67s appear as listed,
    // so the sort must be stable.
    EXPECT_EQ(
        festivalNames(ranked),
        (std::vector<std::string>{"Sundance", "Busan (New Currents / A Window on Asian Cinema)",
                                  "IFFR Rotterdam", "TIFF", "Tribeca", "Fantastic Fest", "Sitges",
                                  "Berlinale (Panorama/Forum)", "SXSW",
                                  "Regional anchors (Austin, Denver, Mill Valley, "
                                  "Savannah…)",
                                  "Cannes (Un Certain Regard / Quinzaine)", "Venice (Orizzonti)"}));
    std::vector<int> scores;
    for (const FestivalFit& f : ranked) scores.push_back(f.fitScore);
    // The scores are checked separately, so a wrong order and a wrong score give distinct
    // failures.
    EXPECT_EQ(scores, (std::vector<int>{71, 69, 69, 67, 67, 67, 67, 65, 65, 57, 44, 40}));
    // Targets (≥ 55): all but Cannes and Venice; the world-premiere ones are Sundance and SXSW.
    EXPECT_EQ(festivalStrategyNote(ranked, p),
              "Protect the world premiere for Sundance or SXSW; submit the genre/specialist "
              "circuit in the same wave with later festival dates so an A-list pass costs no "
              "calendar. Regional anchors backfill Q3–Q4 for quotes and audience awards. Budget "
              "~$815 in submission fees across the target list.");
}

// Builds a FestivalFit with only the fields the strategy note reads: name, score, premiere
// requirement and fee.
FestivalFit target(std::string name, int score, PremiereRequirement premiere, std::int64_t fee) {
    FestivalFit f;
    f.name = std::move(name);
    f.fitScore = score;
    f.premiereRequirement = premiere;
    f.submissionFee = fee;
    return f;
}

// Targets are fits scoring at least 55, so "Three" at 54 and "Four" at 40 are ignored even though
// they demand a world premiere. With no world-premiere target left, the note falls back to "the
// strongest A/B target". The fee total is 900 + 650 = $1,550.
TEST(FestivalRanking, NoteWithoutWorldPremiereTargetsAndForDocumentaries) {
    using P = PremiereRequirement;
    const std::vector<FestivalFit> ranked{
        target("One", 80, P::International, 900), target("Two", 55, P::Regional, 650),
        target("Three", 54, P::World, 100), target("Four", 40, P::World, 100)};
    // A documentary switches the circuit wording from genre/specialist to genre/doc.
    EXPECT_EQ(festivalStrategyNote(ranked, project("documentary")),
              "Protect the world premiere for the strongest A/B target; submit the genre/doc "
              "circuit in the same wave with later festival dates so an A-list pass costs no "
              "calendar. Regional anchors backfill Q3–Q4 for quotes and audience awards. Budget "
              "~$1,550 in submission fees across the target list.");
    // Three world-premiere targets, all above 55.
    const std::vector<FestivalFit> three{target("A", 90, P::World, 0), target("B", 80, P::World, 0),
                                         target("C", 70, P::World, 0)};
    // Only the first two are named in the "for … or …;" phrase; the third is left out.
    EXPECT_NE(festivalStrategyNote(three, project("drama")).find("for A or B;"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Distribution and marketing

struct PathCase {
    // The full expected key order, with the recommended keys listed in the order they appear.
    const char* genre;
    BudgetBand band;
    std::vector<std::string> order;
    std::vector<std::string> recommended;
};

// Recommended paths come first and keep their base order among themselves, and the rest follow in
// base order. At micro only the aggregator is recommended for drama and horror alike, while
// low-band horror recommends three paths and low-band drama just one.
TEST(DistributionPathsTest, RecommendedFirstInBaseOrder) {
    const std::string sales = "sales-agent-theatrical", streamer = "streamer-original",
                      aggregator = "aggregator-self", avod = "avod-tvod-stack",
                      service = "hybrid-service-deal";
    const PathCase cases[] = {
        {"drama", BudgetBand::Micro, {aggregator, sales, streamer, avod, service}, {aggregator}},
        {"horror", BudgetBand::Micro, {aggregator, sales, streamer, avod, service}, {aggregator}},
        {"horror",
         BudgetBand::Low,
         {sales, streamer, avod, aggregator, service},
         {sales, streamer, avod}},
        {"drama", BudgetBand::Low, {sales, streamer, aggregator, avod, service}, {sales}},
        {"drama", BudgetBand::Mid, {sales, service, streamer, aggregator, avod}, {sales, service}},
        {"thriller",
         BudgetBand::Elevated,
         {sales, streamer, service, aggregator, avod},
         {sales, streamer, service}},
    };
    for (const PathCase& c : cases) {
        // A saving of 1 is positive, which is what lets the service deal count as recommended at
        // Mid (see ServiceDealNeedsASaving).
        const auto paths = distributionPaths(project(c.genre), c.band, 1);
        std::vector<std::string> order;
        std::vector<std::string> recommended;
        for (const DistributionPath& p : paths) {
            order.push_back(p.key);
            if (p.recommended) recommended.push_back(p.key);
            // Each path carries exactly one reason here, so the reasons test can read
            // fitReasons[0] directly.
            EXPECT_EQ(p.fitReasons.size(), 1u) << p.key;
        }
        // Genre and band are streamed into the failure message, so a failing row identifies
        // itself.
        EXPECT_EQ(order, c.order) << c.genre << " " << toString(c.band);
        EXPECT_EQ(recommended, c.recommended) << c.genre << " " << toString(c.band);
    }
}

TEST(DistributionPathsTest, ReasonsFollowBandGenreAndSavings) {
    const auto micro = distributionPaths(project("drama"), BudgetBand::Micro, 1'234'567);
    // At micro the aggregator is ranked first, so index 1 is the sales path. The ASSERT stops the
    // test before reading fields from the wrong path.
    const DistributionPath& sales = micro[1];
    ASSERT_EQ(sales.key, "sales-agent-theatrical");
    EXPECT_EQ(sales.label, "Sales agent → territory sales + boutique theatrical");
    // Upfront cost and timeline are fixed per path and do not depend on the budget passed in.
    EXPECT_EQ(sales.upfrontCost, 45000);
    EXPECT_EQ(sales.timelineMonths, 14);
    // At micro the sales-path reason warns about sales expenses instead of giving the standard
    // text.
    EXPECT_EQ(sales.fitReasons[0],
              "Sales expenses can eat a micro budget’s recoupment corridor — usually better "
              "self-serviced.");
    // Index 2 is the streamer path. Drama counts as non-genre, hence the "treat as upside" reason.
    EXPECT_EQ(micro[2].fitReasons[0],
              "Non-genre acquisitions concentrate on breakout premieres — treat as upside, not "
              "plan-of-record.");
    // The savings figure is printed as money with thousands separators inside the service-deal
    // reason.
    EXPECT_EQ(micro[4].fitReasons[0],
              "Hybrid methodology savings ($1,234,567) can fund the P&A corridor without new "
              "dilution — the strategic use of the money the volume saved.");
    // Negative savings leave the sales and streamer reasons untouched. At Mid, horror gets the
    // standard band text and the genre acquisition text.
    const auto negative = distributionPaths(project("horror"), BudgetBand::Mid, -25'000);
    EXPECT_EQ(negative[0].fitReasons[0],
              "Standard path for festival-premiere indies at this band; VP-forward production "
              "story is a genuine sales hook in 2026.");
    EXPECT_EQ(negative[1].fitReasons[0],
              "Genre films with clean hooks remain the most acquired indie category; the "
              "hybrid-VP cost story strengthens cost-plus math.");
}

// The service deal is justified by the money the volume saved: without a saving it is not
// recommended, and its reason never calls a cost increase a saving.
TEST(DistributionPathsTest, ServiceDealNeedsASaving) {
    // Each savings sign is paired with whether the deal is recommended and its exact reason.
    const struct {
        std::int64_t savings;
        bool recommended;
        const char* reason;
    } cases[] = {
        {18'873, true,
         "Hybrid methodology savings ($18,873) can fund the P&A corridor without new dilution — "
         "the strategic use of the money the volume saved."},
        {0, false,
         "The hybrid plan costs the same as shooting traditionally, so there are no methodology "
         "savings to fund the P&A corridor — producer-funded P&A would need new money."},
        {-18'873, false,
         "The hybrid plan costs $18,873 more than shooting traditionally, so there are no "
         "methodology savings to fund the P&A corridor — producer-funded P&A would need new "
         "money."},
    };
    // The rule is checked at both Mid and Elevated, the bands where the service deal otherwise
    // ranks among the recommended.
    for (const auto& c : cases) {
        for (BudgetBand band : {BudgetBand::Mid, BudgetBand::Elevated}) {
            const auto paths = distributionPaths(project("drama"), band, c.savings);
            // The deal is found by key, because its position moves with whether it is recommended.
            const auto deal = std::find_if(paths.begin(), paths.end(), [](const auto& p) {
                return p.key == "hybrid-service-deal";
            });
            // ASSERT rather than EXPECT, since the next lines dereference the iterator.
            ASSERT_NE(deal, paths.end());
            EXPECT_EQ(deal->recommended, c.recommended) << c.savings;
            // A negative saving is printed as a positive amount in "costs $18,873 more" wording,
            // never as a saving.
            EXPECT_EQ(deal->fitReasons[0], c.reason) << c.savings;
        }
    }
}

TEST(MarketingPlanTest, AllocationShareByBandAndFixedPhases) {
    // The allocation is a band-dependent share of the hybrid total: micro 5%, low 6%, mid-low and
    // elevated 7%. A zero total allocates nothing.
    const std::tuple<std::int64_t, std::int64_t> cases[] = {
        {300'000, 15'000},     // micro 5%
        {333'333, 16'667},     // 16,666.65 rounds up
        {1'000'000, 60'000},   // low 6%
        {2'000'000, 140'000},  // mid-low 7%
        {9'000'000, 630'000},  // elevated 7%
        {0, 0},
    };
    for (const auto& [hybrid, allocation] : cases) {
        // The band is derived from the same hybrid total, so the share applied always matches the
        // amount's band.
        const BudgetBand band = budgetBandFor(hybrid);
        const MarketingPlan plan = marketingPlan(project("drama"), band, hybrid);
        EXPECT_EQ(plan.totalAllocation, allocation) << hybrid;
        // Every band's note embeds the quoted band name in the same phrase.
        EXPECT_NE(plan.positioningNote.find("at the " + quotedBand(band) + " band,"),
                  std::string::npos);
    }
    // The phase layout is checked once, at the low band.
    const MarketingPlan plan = marketingPlan(project("drama"), BudgetBand::Low, 1'000'000);
    std::vector<std::string> phases;
    double shares = 0;
    for (const MarketingPhase& p : plan.phases) {
        phases.push_back(p.phase + " | " + p.timing);
        shares += p.budgetShare;
        // Each phase lists three actions.
        EXPECT_EQ(p.actions.size(), 3u);
    }
    EXPECT_EQ(phases, (std::vector<std::string>{
                          "Development & prep | Now → camera", "Production | Shoot",
                          "Post & festival submission | Wrap → premiere",
                          "Premiere & sales | Festival window", "Release | Distribution window"}));
    // The phase shares cover the whole allocation. A double comparison absorbs rounding in the
    // shares.
    EXPECT_DOUBLE_EQ(shares, 1.0);
    EXPECT_EQ(plan.positioningNote,
              "Lead with the story, sell with the method: at the \"low\" band, the credible 2026 "
              "differentiator is that this film looks a tier above its budget because the "
              "methodology plan put the money on screen. Every marketing phase carries one "
              "process-forward asset for exactly that reason.");
}

// ---------------------------------------------------------------------------------------------
// Waterfall, break-even and scenarios

std::vector<double> amountsOf(const WaterfallResult& w) {
    // Collects the step amounts in order, so whole waterfalls compare as one vector.
    std::vector<double> out;
    for (const WaterfallStep& s : w.steps) out.push_back(s.amount);
    return out;
}

// At a 3,000,000 gross, CAM takes 1% (30,000) and commission takes 15% of gross (450,000).
// Expenses are capped at 60,000 and debt takes 280,000. Equity gets 600,000 plus a 20% premium of
// 120,000, and the remaining 1,460,000 splits evenly.
TEST(WaterfallTest, StepsInOrderWithRemainingAfterEach) {
    // Budget 1,000,000: equity 600,000, debt 250,000 (280,000 with interest).
    const WaterfallResult w = recoupmentWaterfall(3'000'000, 1'000'000);
    std::vector<std::string> stages;
    std::vector<double> remaining;
    for (const WaterfallStep& s : w.steps) {
        stages.push_back(s.stage);
        remaining.push_back(s.remaining);
    }
    EXPECT_EQ(stages,
              (std::vector<std::string>{
                  "CAM fee (1%)", "Sales commission (15%)", "Sales expenses (capped)",
                  "Senior debt + interest", "Equity recoupment (100%)", "Equity premium (to 120%)",
                  "Net profits — investor pool (50%)", "Net profits — producer (50%)"}));
    EXPECT_EQ(amountsOf(w), (std::vector<double>{30'000, 450'000, 60'000, 280'000, 600'000, 120'000,
                                                 730'000, 730'000}));
    // Each step's remaining amount is the previous one minus that step's amount, and the last step
    // leaves 0.
    EXPECT_EQ(remaining, (std::vector<double>{2'970'000, 2'520'000, 2'460'000, 2'180'000, 1'580'000,
                                              1'460'000, 730'000, 0}));
    // equityReturned is recoupment plus premium plus the investor pool: 600,000 + 120,000 +
    // 730,000.
    EXPECT_EQ(w.equityReturned, 1'450'000);
    EXPECT_EQ(w.producerNet, 730'000);
}

// One waterfall run: the gross, all eight step amounts, and the two totals.
struct WaterfallCase {
    const char* name;
    double gross;
    std::vector<double> amounts;
    double equityReturned;
    double producerNet;
};

// Commission is 15% of the gross, not of what CAM leaves: 7,500 of 50,000, and 75,000 of 500,000.
TEST(WaterfallTest, SmallGrossesAndTheOddDollar) {
    const WaterfallCase cases[] = {
        // 500 + 7,500 leave 42,000 for the capped expenses; nothing reaches the debt.
        {"below the sales expenses", 50'000, {500, 7'500, 42'000, 0, 0, 0, 0, 0}, 0, 0},
        {"zero gross", 0, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
        // 360,000 after expenses: debt 280,000, equity gets the last 80,000.
        {"partial equity", 500'000, {5'000, 75'000, 60'000, 280'000, 80'000, 0, 0, 0}, 80'000, 0},
        // 1,460,001 after the premium: the investor pool takes round(730,000.5) = 730,001 and
        // the producer exactly what is left.
        {"odd dollar",
         3'000'001,
         {30'000, 450'000, 60'000, 280'000, 600'000, 120'000, 730'001, 730'000},
         1'450'001,
         730'000},
    };
    for (const WaterfallCase& c : cases) {
        // The budget is 1,000,000 in every case, so debt is 280,000 and equity 600,000 throughout.
        const WaterfallResult w = recoupmentWaterfall(c.gross, 1'000'000);
        EXPECT_EQ(amountsOf(w), c.amounts) << c.name;
        EXPECT_EQ(w.equityReturned, c.equityReturned) << c.name;
        EXPECT_EQ(w.producerNet, c.producerNet) << c.name;
        // Whatever the gross, the last step leaves nothing, so every dollar is either assigned or
        // never existed.
        EXPECT_EQ(w.steps.back().remaining, 0) << c.name;
    }
}

// The 340,000 in the inequality is the 60,000 expense cap plus the 280,000 of debt with interest.
// The target is one dollar short of full equity.
TEST(BreakEvenTest, SmallestGrossThatRecoupsEquity) {
    // Budget 1,000,000: the equity step reaches 599,999 once
    // G − round(G/100) − round(0.15 G) − 340,000 ≥ 599,999, first at G = 1,119,046.
    EXPECT_EQ(solveBreakEven(1'000'000), 1'119'046);
    // kEquityRecoupmentStep indexes the equity step in the amounts array.
    EXPECT_EQ(waterfallAmounts(1'119'046, 1'000'000)[kEquityRecoupmentStep], 599'999);
    // One dollar less falls short, which proves the answer is the smallest such gross.
    EXPECT_LT(waterfallAmounts(1'119'045, 1'000'000)[kEquityRecoupmentStep], 599'999);
    // Budget 1,500,000: 899,999 after 420,000 of debt, first at G = 1,642,856.
    EXPECT_EQ(solveBreakEven(1'500'000), 1'642'856);
    // A zero budget has nothing to recoup, so break-even is 0.
    EXPECT_EQ(solveBreakEven(0), 0);
}

// Below about $14,400 the sales expenses alone exceed 6 × budget: the search widens its range
// and still answers the smallest gross at which equity recoups.
TEST(BreakEvenTest, SmallBudgetsStillRecoup) {
    // 14,000 sits below the roughly 14,400 point where the search must widen, and 20,000 sits
    // above it.
    for (const double budget : {2'500.0, 10'000.0, 14'000.0, 20'000.0}) {
        const auto be = static_cast<double>(solveBreakEven(budget));
        // The same one-dollar slack as the exact cases above.
        const double target = budget * kEquityShare - 1;
        // Expenses come before equity, so any gross that recoups must already have cleared the
        // sales expense cap.
        EXPECT_GT(be, kSalesExpensesCap) << budget;
        EXPECT_GE(waterfallAmounts(be, budget)[kEquityRecoupmentStep], target) << budget;
        // Minimality holds for small budgets too: one dollar less no longer reaches the target.
        EXPECT_LT(waterfallAmounts(be - 1, budget)[kEquityRecoupmentStep], target) << budget;
    }
}

// Hybrid 1,000,000 at the low band (multiple 1.15) for a drama, savings 500,000.
TEST(RoiModelTest, ThreeScenariosStackAndSensitivity) {
    // Arguments are the hybrid total, band, genre and methodology savings. Savings feed only the
    // sensitivity note.
    const RoiModel m = roiModel(1'000'000, BudgetBand::Low, "drama", 500'000);
    EXPECT_EQ(m.budgetTotal, 1'000'000);
    // The capital stack is 60% equity, 25% debt and 15% soft money of the budget.
    EXPECT_EQ(m.stack, (CapitalStack{600'000, 250'000, 150'000}));
    ASSERT_EQ(m.scenarios.size(), 3u);
    struct Expect {
        const char* key;
        std::int64_t gross;
        std::int64_t equityReturned;
        double multiple;
        std::int64_t producer;
    };
    // Gross = H × multiple × (multiple × factor): 1.3225 H before the scenario's own factor.
    // Conservative 727,375: 270,995 reaches equity. Base 1,322,500: 600,000 + 120,000 + half of
    // the 50,900 left. Upside 2,777,250: 600,000 + 120,000 + half of 1,272,889, the odd dollar
    // to the investors.
    const Expect expected[] = {{"conservative", 727'375, 270'995, 0.45, 0},
                               {"base", 1'322'500, 745'450, 1.24, 25'450},
                               {"upside", 2'777'250, 1'356'445, 2.26, 636'444}};
    // Scenarios come in a fixed order: conservative, base, upside.
    for (std::size_t i = 0; i < 3; ++i) {
        const RoiScenario& s = m.scenarios[i];
        EXPECT_EQ(s.key, expected[i].key);
        EXPECT_EQ(s.grossUltimates, expected[i].gross) << s.key;
        EXPECT_EQ(s.equityReturned, expected[i].equityReturned) << s.key;
        ASSERT_TRUE(s.equityMultiple.has_value()) << s.key;
        // The multiple is equity returned over 600,000, rounded to two places, e.g. 745,450 /
        // 600,000 = 1.2424 gives 1.24.
        EXPECT_DOUBLE_EQ(*s.equityMultiple, expected[i].multiple) << s.key;
        EXPECT_EQ(s.netProfitToProducer, expected[i].producer) << s.key;
        // Each scenario keeps its full eight-step waterfall.
        EXPECT_EQ(s.waterfall.size(), 8u);
    }
    EXPECT_EQ(m.scenarios[0].label, "Conservative — no festival breakout, catalog value only");
    EXPECT_EQ(m.scenarios[1].label, "Base — solid premiere, standard territory sales");
    EXPECT_EQ(m.scenarios[2].label,
              "Upside — competitive premiere, streamer or breakout theatrical");
    // Break-even is solved on the hybrid total, matching solveBreakEven(1,000,000).
    EXPECT_EQ(m.breakEvenUltimate, 1'119'046);
    // 1,642,856 − 1,119,046 = 523,810.
    EXPECT_EQ(m.sensitivityNote,
              "Every dollar of methodology savings is a dollar less the waterfall must climb: the "
              "hybrid plan’s $500,000 reduction lowers break-even ultimates by ~$523,810 versus "
              "shooting the same script traditionally — the single strongest slide in the "
              "investor deck.");
    // A genre film grosses 25% more in every scenario.
    const RoiModel genre = roiModel(1'000'000, BudgetBand::Low, "horror", 0);
    // 1,322,500 × 1.25 = 1,653,125 for the base scenario.
    EXPECT_EQ(genre.scenarios[1].grossUltimates, 1'653'125);
}

// Savings lower break-even, a cost increase raises it; the note says which, and only a real
// saving is "the strongest slide".
TEST(RoiModelTest, SensitivityNoteFollowsTheSignOfSavings) {
    // Each savings value is paired with the exact note expected for it.
    const struct {
        std::int64_t savings;
        const char* note;
    } cases[] = {
        // 1,642,856 − 1,119,046 = 523,810.
        {500'000,
         "Every dollar of methodology savings is a dollar less the waterfall must climb: the "
         "hybrid plan’s $500,000 reduction lowers break-even ultimates by ~$523,810 versus "
         "shooting the same script traditionally — the single strongest slide in the investor "
         "deck."},
        {0,
         "The hybrid plan costs the same as shooting the same script traditionally, so break-even "
         "ultimates do not move — make the investor case on what the method puts on screen, not "
         "on savings."},
        // Break-even of 1,000,000 against 1,500,000: 523,810 the other way.
        {-500'000,
         "Every dollar the methodology adds is a dollar more the waterfall must climb: the hybrid "
         "plan costs $500,000 more than shooting the same script traditionally and raises "
         "break-even ultimates by ~$523,810 — make the investor case on what the method puts on "
         "screen, not on savings."},
    };
    for (const auto& c : cases) {
        // The traditional cost is hybrid plus savings. A negative saving therefore gets a
        // 1,500,000 hybrid, so the pair stays 1,000,000 against 1,500,000.
        const std::int64_t hybrid = c.savings < 0 ? 1'500'000 : 1'000'000;
        const RoiModel m = roiModel(hybrid, BudgetBand::Low, "drama", c.savings);
        EXPECT_EQ(m.sensitivityNote, c.note) << c.savings;
    }
}

// A total at or below zero gives an empty model: zero stack, zero break-even, no scenarios.
TEST(RoiModelTest, NoBudgetToModelAtZeroOrBelow) {
    // Both literals are long long, so the braced list deduces one element type.
    for (const std::int64_t total : {0LL, -40'000LL}) {
        const RoiModel m = roiModel(total, BudgetBand::Micro, "drama", 0);
        EXPECT_EQ(m.stack, (CapitalStack{0, 0, 0}));
        EXPECT_EQ(m.breakEvenUltimate, 0);
        EXPECT_TRUE(m.scenarios.empty());
        // The total is formatted as money even when negative, inside the fixed prompt text.
        EXPECT_EQ(m.sensitivityNote, "The plan has no budget to model: the estimate total is " +
                                         formatMoney(static_cast<double>(total)) +
                                         ". Enter department estimates on the Budget page to see "
                                         "break-even and returns.");
    }
}

// ---------------------------------------------------------------------------------------------
// The whole record

TEST(BuildStrategyTest, AssemblesTheRecordFromHybridTotalAndSavings) {
    // The figures repeat the ROI test's, so the break-even expected below is the same 1,119,046.
    Budget budget;
    budget.totals.traditional = 1'500'000;
    budget.totals.hybrid = 1'000'000;
    budget.totals.savings = 500'000;
    const Strategy s = buildStrategy(project("drama", {"thriller"}), budget, kClock);
    EXPECT_EQ(s.engineVersion, "sb-1.2.0");
    EXPECT_EQ(s.projectId, "prj_strategy");
    EXPECT_EQ(s.generatedAt, "2026-07-01T12:00:00.000Z");
    // A 1,000,000 hybrid total falls between 1,200,000 and 350,000, so the band is low.
    EXPECT_EQ(s.budgetBand, BudgetBand::Low);
    EXPECT_EQ(s.festivals.front().name, "Sundance");
    // The note names the two world-premiere targets, since both score at least 55.
    EXPECT_NE(s.festivalStrategyNote.find("Sundance or SXSW"), std::string::npos);
    EXPECT_EQ(s.distribution.front().key, "sales-agent-theatrical");
    // 6% of the 1,000,000 hybrid total.
    EXPECT_EQ(s.marketing.totalAllocation, 60'000);
    EXPECT_EQ(s.roi.breakEvenUltimate, 1'119'046);

    // Converts the record to Json, so the key order and the enum encodings can be checked.
    const Json j = s;
    std::vector<std::string> keys;
    // The test requires the keys to come out in this order.
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"engineVersion", "projectId", "generatedAt",
                                              "budgetBand", "festivals", "festivalStrategyNote",
                                              "distribution", "marketing", "roi"}));
    // Enums serialize as their lowercase or tier strings, and the premiere requirement as "world".
    EXPECT_EQ(j["budgetBand"], "low");
    EXPECT_EQ(j["festivals"][0]["tier"], "A");
    EXPECT_EQ(j["festivals"][0]["premiereRequirement"], "world");
    EXPECT_EQ(j["roi"]["scenarios"][1]["equityMultiple"], 1.24);
    // Reading the Json back yields a Strategy equal to the original, so every field survives the
    // round trip.
    EXPECT_EQ(j.get<Strategy>(), s);
}

}  // namespace
}  // namespace orvex::core
