/*
 * Turns the budget totals and the cost-optimization state into ready-made display records for the
 * Budget and Optimize pages. economicsView is the entry point: it fills the savings card only when
 * a displayed budget is passed and the optimize view only when the state holds a catalog.
 * optimizeView takes the approach for the current slider position, filters and orders the levers
 * by tone fit and suggestion, and flags each one as applied or recommended by id lookup. Money
 * texts come from formatMoney, and the applied total comes from appliedSavings.
 */
#include "core/economics/economics_view.hpp"

#include <algorithm>
#include <cmath>

#include "core/common/json.hpp"
#include "core/common/member_count.hpp"
#include "core/common/money.hpp"
#include "core/common/number_text.hpp"
#include "core/economics/cost_apply.hpp"

namespace orvex::core {

namespace {

// Exact string match by linear search.
bool contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Copies the lever and adds its labels and money text. The applied flag comes from the state's
// applied ids and the recommended flag from the posture's suggested ids.
LeverView leverView(const CostAlternative& lever, const CostOptimizationState& cost,
                    const std::vector<std::string>& suggested) {
    return {lever,
            std::string(costCategoryLabel(lever.category)),
            std::string(qualityImpactLabel(lever.qualityImpact)),
            formatMoney(static_cast<double>(lever.estimatedSavings)),
            contains(cost.appliedAlternativeIds, lever.id),
            contains(suggested, lever.id)};
}

}  // namespace

SavingsCard savingsCard(const BudgetTotals& totals) {
    // The share uses the magnitude so both signs read as a positive percent. For example, savings
    // of -5000 with savingsPct -5.3 gives figure "$5,000", sub "5.3% above traditional" and
    // increase true.
    const std::string share = fixedOneDecimal(std::fabs(totals.savingsPct)) + "%";
    if (totals.savings < 0) {
        return {"Hybrid costs more", formatMoney(static_cast<double>(-totals.savings)),
                share + " above traditional", share, true};
    }
    // Even at zero savings, the share text is still formatted from savingsPct.
    if (totals.savings == 0) {
        return {"Engine + opt savings", formatMoney(0), "Hybrid equals traditional", share, false};
    }
    return {"Engine + opt savings", formatMoney(static_cast<double>(totals.savings)),
            share + " of traditional", share, false};
}

OptimizeView optimizeView(const CostOptimizationState& cost) {
    OptimizeView view;
    for (const SliderPosition p : kSliderPositions)
        view.postures.push_back({p, std::string(sliderPositionLabel(p))});
    view.postureLabel = std::string(sliderPositionLabel(cost.sliderPosition));
    // Without a catalog only the posture choices and the label are filled, and the lists and money
    // texts stay empty.
    if (!cost.catalog) return view;
    const CostCatalog& catalog = *cost.catalog;
    const CostApproach& approach = catalog.approaches.at(cost.sliderPosition);

    // Keeps, in catalog order, only the levers whose toneFit lists the current position.
    std::vector<const CostAlternative*> smart;
    for (const CostAlternative& lever : catalog.alternatives) {
        if (std::find(lever.toneFit.begin(), lever.toneFit.end(), cost.sliderPosition) !=
            lever.toneFit.end())
            smart.push_back(&lever);
    }
    // Suggested levers sort ahead of the rest, and within each group higher priority comes first.
    // Because the sort is stable, equal priorities keep catalog order.
    std::stable_sort(smart.begin(), smart.end(), [&](const auto* a, const auto* b) {
        const bool sa = contains(approach.suggestedIds, a->id);
        const bool sb = contains(approach.suggestedIds, b->id);
        if (sa != sb) return sa;
        return a->priority > b->priority;
    });
    for (const CostAlternative* lever : smart)
        view.smart.push_back(leverView(*lever, cost, approach.suggestedIds));
    // Walking the catalog rather than the applied ids drops ids the catalog does not hold and
    // gives catalog order.
    for (const CostAlternative& lever : catalog.alternatives) {
        if (contains(cost.appliedAlternativeIds, lever.id))
            view.applied.push_back(leverView(lever, cost, approach.suggestedIds));
    }
    view.appliedSavings = appliedSavings(catalog.alternatives, cost.appliedAlternativeIds);
    view.appliedSavingsText = formatMoney(static_cast<double>(view.appliedSavings));
    // Taken straight from the approach, so it follows the posture's suggestion, not what is
    // applied.
    view.combinedSavingsText = formatMoney(static_cast<double>(approach.estimatedCombinedSavings));
    return view;
}

EconomicsView economicsView(const Budget* displayed, const CostOptimizationState& cost) {
    EconomicsView view;
    // displayed may be null, and then no savings card is made.
    if (displayed) view.savings = savingsCard(displayed->totals);
    if (cost.catalog) view.optimize = optimizeView(cost);
    return view;
}

ORVEX_CHECK_FIELDS(SavingsCard, ORVEX_FIELDS_SavingsCard);
ORVEX_RECORD_JSON(SavingsCard, ORVEX_FIELDS_SavingsCard)
ORVEX_CHECK_FIELDS(LeverView, ORVEX_FIELDS_LeverView);
ORVEX_RECORD_JSON(LeverView, ORVEX_FIELDS_LeverView)
ORVEX_CHECK_FIELDS(PostureChoice, ORVEX_FIELDS_PostureChoice);
ORVEX_RECORD_JSON(PostureChoice, ORVEX_FIELDS_PostureChoice)
ORVEX_CHECK_FIELDS(OptimizeView, ORVEX_FIELDS_OptimizeView);
ORVEX_RECORD_JSON(OptimizeView, ORVEX_FIELDS_OptimizeView)
ORVEX_CHECK_FIELDS(EconomicsView, ORVEX_FIELDS_EconomicsView);
ORVEX_RECORD_JSON(EconomicsView, ORVEX_FIELDS_EconomicsView)

}  // namespace orvex::core
