/*
 * Models returns on the hybrid budget. It splits the budget into a capital stack and runs three
 * gross-ultimates scenarios through a fixed eight-step recoupment waterfall. It also solves for
 * the gross at which equity is recouped. waterfallAmounts is the one source of step amounts:
 * recoupmentWaterfall labels them and tracks what remains, and solveBreakEven probes the same
 * function by bisection. roiModel solves break-even again at hybrid plus savings to phrase how the
 * hybrid plan moves it.
 */
#include "core/economics/strategy_roi.hpp"

#include <algorithm>
#include <string>

#include "core/common/money.hpp"
#include "core/common/number_text.hpp"
#include "core/common/rounding.hpp"

namespace orvex::core {

namespace {

// Bisection narrows the range by 2^48. Starting from 6 × budget, that is far below a dollar even
// for budgets in the billions.
constexpr int kBreakEvenHalvings = 48;
constexpr double kBreakEvenCeilingMultiple = 6;
// Bounds the widening loop, so a budget that never recoups cannot spin forever.
constexpr int kMaxCeilingDoublings = 64;

// A function-local static, so the labels with their percentages are formatted once. The order must
// match the indices waterfallAmounts fills.
const std::array<std::string, kWaterfallSteps>& stepNames() {
    static const std::array<std::string, kWaterfallSteps> names{
        "CAM fee (" + numberText(kCamFeePct) + "%)",
        "Sales commission (" + numberText(kSalesCommissionPct) + "%)",
        "Sales expenses (capped)",
        "Senior debt + interest",
        "Equity recoupment (100%)",
        "Equity premium (to " + numberText(100 + kEquityPremiumPct) + "%)",
        "Net profits — investor pool (" + numberText(kInvestorNetShare * 100) + "%)",
        "Net profits — producer (" + numberText((1 - kInvestorNetShare) * 100) + "%)",
    };
    return names;
}

// Mid and Elevated reach the 1.25 after the switch by breaking out of it.
double bandMultiple(BudgetBand band) {
    switch (band) {
        case BudgetBand::Micro:
            return 1.1;
        case BudgetBand::Low:
            return 1.15;
        case BudgetBand::MidLow:
            return 1.2;
        case BudgetBand::Mid:
        case BudgetBand::Elevated:
            break;
    }
    return 1.25;
}

struct ScenarioSpec {
    const char* key;
    const char* label;
    double factor;  // of the band multiple; the scenario factor is the multiple times this
};

// The band multiple is applied twice, once as is and once scaled by this factor. For example, the
// base scenario of a non-genre Low film has gross = h × 1.15 × (1.15 × 1) = 1.3225 h.
constexpr std::array<ScenarioSpec, 3> kScenarios{{
    {"conservative", "Conservative — no festival breakout, catalog value only", 0.55},
    {"base", "Base — solid premiere, standard territory sales", 1},
    {"upside", "Upside — competitive premiere, streamer or breakout theatrical", 2.1},
}};

// Rounds half up first, so the cast only drops an already-zero fraction.
std::int64_t whole(double x) {
    return static_cast<std::int64_t>(roundHalfUp(x));
}

std::string dollars(std::int64_t amount) {
    return formatMoney(static_cast<double>(amount));
}

// How the hybrid plan moves break-even against shooting the script traditionally: a saving
// lowers it, a cost increase raises it, and neither is sold as the other.
std::string sensitivityNote(std::int64_t savings, std::int64_t delta) {
    // delta is positive here, because a higher traditional cost needs a higher break-even.
    if (savings > 0) {
        return "Every dollar of methodology savings is a dollar less the waterfall must climb: "
               "the hybrid plan’s " +
               dollars(savings) + " reduction lowers break-even ultimates by ~" + dollars(delta) +
               " versus shooting the same script traditionally — the single strongest slide in "
               "the investor deck.";
    }
    // delta is negative here, so it is negated for the text.
    if (savings < 0) {
        return "Every dollar the methodology adds is a dollar more the waterfall must climb: the "
               "hybrid plan costs " +
               dollars(-savings) +
               " more than shooting the same script traditionally and raises "
               "break-even ultimates by ~" +
               dollars(-delta) +
               " — make the investor case on what the method puts on screen, not on savings.";
    }
    return "The hybrid plan costs the same as shooting the same script traditionally, so "
           "break-even ultimates do not move — make the investor case on what the method puts on "
           "screen, not on savings.";
}

}  // namespace

// Each claim is rounded, floored at zero and capped by what remains. Steps therefore pay strictly
// in order, and every step after the gross runs out gets 0. The investor pool is a share of what
// is left after the premium, and the producer step takes whatever remains after that.
std::array<double, kWaterfallSteps> waterfallAmounts(double gross, double budget) {
    const double equity = roundHalfUp(budget * kEquityShare);
    const double debt = roundHalfUp(budget * kSeniorDebtShare);
    std::array<double, kWaterfallSteps> amounts{};
    double remaining = gross;
    const auto take = [&remaining](double claim) {
        const double amount = std::min(remaining, std::max(0.0, roundHalfUp(claim)));
        remaining -= amount;
        return amount;
    };
    // The percentage constants are whole percents, hence the division by 100.
    amounts[0] = take(gross * kCamFeePct / 100);
    amounts[1] = take(gross * kSalesCommissionPct / 100);
    amounts[2] = take(kSalesExpensesCap);
    // Interest is charged on the rounded debt principal, not on the raw budget share.
    amounts[3] = take(debt * (1 + kSeniorDebtInterest));
    amounts[4] = take(equity);
    amounts[5] = take(equity * kEquityPremiumPct / 100);
    amounts[6] = take(remaining * kInvestorNetShare);
    amounts[7] = take(remaining);
    return amounts;
}

// remaining is recomputed from gross so each step records what is left after it. equityReturned
// counts recoupment, premium and the investor net pool.
WaterfallResult recoupmentWaterfall(double gross, double budget) {
    const auto amounts = waterfallAmounts(gross, budget);
    const auto& names = stepNames();
    WaterfallResult result;
    result.steps.reserve(kWaterfallSteps);
    double remaining = gross;
    for (std::size_t i = 0; i < kWaterfallSteps; ++i) {
        remaining -= amounts[i];
        result.steps.push_back({names[i], amounts[i], remaining});
    }
    result.equityReturned = amounts[4] + amounts[5] + amounts[6];
    result.producerNet = amounts[7];
    return result;
}

// Break-even is the smallest gross at which the equity-recoupment step receives the equity claim.
// The −1 absorbs the gap between the rounded equity claim and the raw budget × share.
std::int64_t solveBreakEven(double budget) {
    const double target = budget * kEquityShare - 1;
    const auto recoups = [&](double gross) {
        return waterfallAmounts(gross, budget)[kEquityRecoupmentStep] >= target;
    };
    double lo = 0;
    double hi = kBreakEvenCeilingMultiple * budget;
    // On a small budget the fixed sales expenses push recoupment past 6 × budget: widen the
    // range until its top recoups, so the answer always pays equity back.
    for (int i = 0; i < kMaxCeilingDoublings && !recoups(hi); ++i) {
        lo = hi;
        hi *= 2;
    }
    // Each halving keeps hi on the recouping side and lo on the side that does not recoup, as set
    // up by the widening loop. Returning hi errs toward a gross that pays equity back.
    for (int i = 0; i < kBreakEvenHalvings; ++i) {
        const double mid = (lo + hi) / 2;
        if (recoups(mid)) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return whole(hi);
}

RoiModel roiModel(std::int64_t hybridTotal, BudgetBand band, std::string_view genre,
                  std::int64_t savings) {
    const double h = static_cast<double>(hybridTotal);
    RoiModel model;
    model.budgetTotal = hybridTotal;
    if (hybridTotal <= 0) {
        // A zero or negative estimate total funds nothing: there is no waterfall to run.
        model.sensitivityNote =
            "The plan has no budget to model: the estimate total is " + dollars(hybridTotal) +
            ". Enter department estimates on the Budget page to see break-even and returns.";
        return model;
    }
    // Each part is rounded on its own, so the three may not add exactly to the hybrid total.
    model.stack = {whole(h * kEquityShare), whole(h * kSeniorDebtShare),
                   whole(h * kSoftMoneyShare)};
    // Only the main genre is tested; a genre film's gross is lifted by 25% in every scenario.
    const double genreFactor = isGenreFilm(genre) ? 1.25 : 1;
    const double multiple = bandMultiple(band);
    for (const ScenarioSpec& spec : kScenarios) {
        RoiScenario s;
        s.key = spec.key;
        s.label = spec.label;
        s.grossUltimates = whole(h * multiple * (multiple * spec.factor) * genreFactor);
        // The scenario's rounded gross feeds the waterfall, while the unrounded hybrid total sizes
        // the equity and debt claims.
        WaterfallResult w = recoupmentWaterfall(static_cast<double>(s.grossUltimates), h);
        s.waterfall = std::move(w.steps);
        s.equityReturned = whole(w.equityReturned);
        // With zero equity the multiple stays empty and is written as null. Example: 1,500,000
        // returned on 1,000,000 equity gives 150, rounded and divided by 100 to 1.5.
        if (model.stack.equity != 0) {
            s.equityMultiple =
                roundHalfUp(w.equityReturned / static_cast<double>(model.stack.equity) * 100) / 100;
        }
        s.netProfitToProducer = whole(w.producerNet);
        model.scenarios.push_back(std::move(s));
    }
    model.breakEvenUltimate = solveBreakEven(h);
    // Break-even at the traditional cost (hybrid plus savings) minus the hybrid break-even. The
    // note reads the sign of savings, not of delta, to pick its wording.
    const std::int64_t delta = whole(static_cast<double>(solveBreakEven(h + savings)) -
                                     static_cast<double>(model.breakEvenUltimate));
    model.sensitivityNote = sensitivityNote(savings, delta);
    return model;
}

}  // namespace orvex::core
