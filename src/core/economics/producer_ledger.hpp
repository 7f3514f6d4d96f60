#pragma once
// The producer's own ledger beside the engine budget: an estimate and an actual per department.
// Estimates start as the displayed hybrid figures and follow them while untouched; the estimate
// total, not the engine's hybrid total, is what the strategy plans from.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/json.hpp"
#include "core/economics/budget.hpp"

namespace orvex::core {

// Whole dollars per department; written as a JSON object keyed by department key.
using DepartmentAmounts = std::map<Department, std::int64_t>;

struct ProducerLedger {
    DepartmentAmounts estimates;
    DepartmentAmounts actuals;
    bool operator==(const ProducerLedger&) const = default;
};

// Computed on demand from the displayed budget and the ledger; never stored.
struct ProducerTotals {
    std::int64_t estimateTotal = 0;
    std::int64_t actualTotal = 0;
    int actualEntered = 0;
    std::int64_t hybridEngine = 0;
    std::int64_t traditionalEngine = 0;
    std::int64_t estimateVsHybrid = 0;
    // Entered actuals minus the estimates of the same departments; null without actuals.
    std::optional<std::int64_t> actualVsEstimate;
    std::optional<std::string> estimateWarning;  // when the estimate total is 0 or below
    bool operator==(const ProducerTotals&) const = default;
};

// Which ledger figure a cell edits.
enum class LedgerKind { Estimate, Actual };
std::string_view toString(LedgerKind kind);  // "estimate", "actual"
std::optional<LedgerKind> ledgerKindFromString(std::string_view text);

struct EnteredSum {
    std::int64_t total = 0;
    int count = 0;
    bool operator==(const EnteredSum&) const = default;
};

ProducerLedger emptyLedger();

// Over the budget's departments: the department's estimate when it has one, else its hybrid
// figure. This is the estimate total.
std::int64_t sumEstimates(const std::vector<DepartmentSummary>& departments,
                          const DepartmentAmounts& estimates);

// Sum and count of the values of the budget's departments; other entries are not counted.
EnteredSum sumEntered(const std::vector<DepartmentSummary>& departments,
                      const DepartmentAmounts& values);

// The budget with its hybrid total replaced by the amount (savings and percentage follow);
// lines, departments and schedule are unchanged.
Budget withHybridTotal(const Budget& budget, std::int64_t amount);

// The budget the strategy is built from: the displayed budget carrying the estimate total.
Budget strategyBudget(const Budget& displayed, const ProducerLedger& ledger);

// Re-syncs estimates after a re-price. For every new department also present in the reference:
// a missing estimate takes the new hybrid figure; an estimate equal to the reference figure
// (untouched) moves to the new figure; any other estimate is the producer's own and stays.
DepartmentAmounts mergeEstimates(const DepartmentAmounts& estimates,
                                 const std::vector<DepartmentSummary>& reference,
                                 const std::vector<DepartmentSummary>& next);

// Every listed department without an estimate gets its hybrid figure.
ProducerLedger fillMissingEstimates(const ProducerLedger& ledger,
                                    const std::vector<DepartmentSummary>& departments);

// Totals against the displayed budget; all zero (and no actual difference) without one.
ProducerTotals producerTotals(const Budget* displayed, const ProducerLedger& ledger);

// The ledger with one figure set (rounded to whole dollars) or cleared (no value).
ProducerLedger withLedgerValue(const ProducerLedger& ledger, LedgerKind kind, Department department,
                               std::optional<double> amount);

// Estimates replaced whole by the displayed hybrid figures; actuals kept.
ProducerLedger seedEstimatesFromHybrid(const ProducerLedger& ledger, const Budget& displayed);

// Field lists in wire order (serialisers and the interface's generated types share them).
#define ORVEX_FIELDS_ProducerLedger(F) F(estimates) F(actuals)
#define ORVEX_FIELDS_ProducerTotals(F) \
    F(estimateTotal)                   \
    F(actualTotal)                     \
    F(actualEntered)                   \
    F(hybridEngine) F(traditionalEngine) F(estimateVsHybrid) F(actualVsEstimate) F(estimateWarning)

// The ledger reader is lenient the way stored values need: a missing or malformed member is an
// empty map; unknown department keys and non-numeric amounts are skipped.
ORVEX_DECLARE_JSON(ProducerLedger)
ORVEX_DECLARE_JSON(ProducerTotals)

}  // namespace orvex::core
