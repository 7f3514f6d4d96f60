/*
 * Builds the five distribution paths and the marketing plan of the strategy. Each path has a fixed
 * cost, timeline and text. Its recommended flag is decided from the budget band, whether the main
 * genre is a genre film, and the hybrid savings. Recommended paths are then moved to the front.
 * The marketing plan scales one allocation from the hybrid total by band and splits it over five
 * fixed phases whose shares add to 1.
 */
#include "core/economics/strategy_release.hpp"

#include <algorithm>

#include "core/common/money.hpp"
#include "core/common/rounding.hpp"

namespace orvex::core {

namespace {

// Aggregate initialisation: the brace order must match DistributionPath's field order. Each path
// starts with exactly one fit reason.
DistributionPath path(std::string key, std::string label, std::string description,
                      std::int64_t upfrontCost, int timelineMonths, std::string revenueCharacter,
                      bool recommended, std::string reason) {
    return {std::move(key), std::move(label),   std::move(description),
            upfrontCost,    timelineMonths,     std::move(revenueCharacter),
            recommended,    {std::move(reason)}};
}

// The service deal is argued from the money the volume saved; without a saving it would need
// new money, and says so.
std::string serviceDealReason(std::int64_t savings) {
    // Only a strictly positive saving is argued as funding. Zero and negative savings take the
    // text below.
    if (savings > 0) {
        return "Hybrid methodology savings (" + formatMoney(static_cast<double>(savings)) +
               ") can fund the P&A corridor without new dilution — the strategic use of the money "
               "the volume saved.";
    }
    // A negative saving is negated before formatting. For example, −50,000 is written as
    // formatMoney(50,000) "more than shooting traditionally".
    const std::string plan =
        savings < 0 ? "The hybrid plan costs " + formatMoney(static_cast<double>(-savings)) +
                          " more than shooting traditionally"
                    : "The hybrid plan costs the same as shooting traditionally";
    return plan +
           ", so there are no methodology savings to fund the P&A corridor — producer-funded "
           "P&A would need new money.";
}

}  // namespace

std::vector<DistributionPath> distributionPaths(const Project& project, BudgetBand band,
                                                std::int64_t savings) {
    const bool micro = band == BudgetBand::Micro;
    const bool genreFilm = isGenreFilm(project.genre);
    std::vector<DistributionPath> paths;
    paths.reserve(5);
    // Recommended in every band except Micro, and its reason text switches on the same flag.
    paths.push_back(path(
        "sales-agent-theatrical", "Sales agent → territory sales + boutique theatrical",
        "Rep the film off a festival premiere; sell territories, license a US boutique theatrical "
        "+ streaming window.",
        45000, 14,
        "Minimum guarantees arrive lumpy over 6–18 months; overages rare but real on breakouts.",
        !micro,
        micro ? "Sales expenses can eat a micro budget’s recoupment corridor — usually better "
                "self-serviced."
              : "Standard path for festival-premiere indies at this band; VP-forward production "
                "story is a genuine sales hook in 2026."));
    // Recommended only for a genre film above Micro. Its reason depends on the genre alone, not
    // the band.
    paths.push_back(path(
        "streamer-original", "Streamer acquisition (global or major-territory)",
        "Single-buyer license or negative pickup off premiere heat or a strong package.", 15000, 8,
        "One check, cost-plus (typically budget +15–30%); clean but ends the upside.",
        genreFilm && !micro,
        genreFilm ? "Genre films with clean hooks remain the most acquired indie category; the "
                    "hybrid-VP cost story strengthens cost-plus math."
                  : "Non-genre acquisitions concentrate on breakout premieres — treat as upside, "
                    "not plan-of-record."));
    // Recommended only in the Micro band, the exact mirror of the sales-agent flag.
    paths.push_back(path(
        "aggregator-self", "Aggregator self-distribution (TVOD/SVOD placement)",
        "Direct placement on major platforms via aggregator; producer keeps control and data.",
        8000, 5, "Long-tail royalties; success is a marketing function you fund yourself.", micro,
        "Keeps 100% of a small pie; viable when the audience is identifiable and reachable "
        "directly."));
    // Recommended only for a genre film in exactly the Low band.
    paths.push_back(path(
        "avod-tvod-stack", "Windowed AVOD/TVOD stack",
        "Sequenced: event/eventized screenings → TVOD → AVOD (ad-supported) with platform-native "
        "marketing.",
        20000, 10,
        "AVOD CPMs compound slowly; 2026 ad-supported tiers reward genre rewatchability.",
        genreFilm && band == BudgetBand::Low,
        "Genre + low budget is the AVOD sweet spot; catalog value persists for years."));
    // Needs Mid or Elevated and a positive saving. The reason is still written for zero or
    // negative savings.
    paths.push_back(path(
        "hybrid-service-deal", "Hybrid service deal (distributor services + producer P&A)",
        "Producer funds capped P&A; distributor provides pipes at a service fee; producer keeps "
        "ownership.",
        120000, 12, "Producer carries release risk for a much larger share of gross.",
        (band == BudgetBand::Mid || band == BudgetBand::Elevated) && savings > 0,
        serviceDealReason(savings)));
    // Recommended paths move ahead while both groups keep their push order. For example, a Low
    // horror film gives sales agent, streamer, AVOD/TVOD, then aggregator and service deal. A
    // Micro horror film puts the aggregator first and keeps the other four in order.
    std::stable_partition(paths.begin(), paths.end(),
                          [](const DistributionPath& p) { return p.recommended; });
    return paths;
}

MarketingPlan marketingPlan(const Project&, BudgetBand band, std::int64_t hybridTotal) {
    // Example: a hybrid total of 1,000,000 is Low, so 0.06 × 1,000,000 = 60,000. MidLow, Mid and
    // Elevated all use 7%.
    const double share = band == BudgetBand::Micro ? 0.05 : band == BudgetBand::Low ? 0.06 : 0.07;
    MarketingPlan plan;
    plan.totalAllocation =
        static_cast<std::int64_t>(roundHalfUp(static_cast<double>(hybridTotal) * share));
    // Shares are fractions of totalAllocation and add to exactly 1.0 (0.10 + 0.15 + 0.20 + 0.35 +
    // 0.20). Changing one needs another to change.
    plan.phases = {
        {"Development & prep",
         "Now → camera",
         0.10,
         {"Positioning + title lock",
          "One-sheet of the hybrid-VP production story (press loves process in 2026)",
          "Seed social handles; capture previz-to-volume material as content"}},
        {"Production",
         "Shoot",
         0.15,
         {"Unit stills + BTS on volume days (the wall photographs like a headline)",
          "Two 60–90s process featurettes cut for vertical",
          "EPK interviews while cast is under contract"}},
        {"Post & festival submission",
         "Wrap → premiere",
         0.20,
         {"Key art + teaser from selects", "Festival submission wave per tier plan",
          "Trade-press exclusive on the methodology (budget transparency angle)"}},
        {"Premiere & sales",
         "Festival window",
         0.35,
         {"Publicist for premiere cycle", "Buyer screenings + screener security",
          "Review-quote cards; audience-award mobilization"}},
        {"Release",
         "Distribution window",
         0.20,
         {"Platform-native creative per chosen path",
          "Filmmaker Q&A tour (virtual + anchor cities)",
          "Long-tail: process breakdowns to filmmaking audiences — evergreen discovery"}},
    };
    plan.positioningNote =
        "Lead with the story, sell with the method: at the " + quotedBand(band) +
        " band, the credible 2026 differentiator is that this film looks a tier above its budget "
        "because the methodology plan put the money on screen. Every marketing phase carries one "
        "process-forward asset for exactly that reason.";
    return plan;
}

}  // namespace orvex::core
