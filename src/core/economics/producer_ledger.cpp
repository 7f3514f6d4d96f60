/*
 * Keeps the producer's per-department estimates and actuals as whole dollars and works out totals
 * from them against a displayed budget. Typed and stored figures pass through wholeDollars, which
 * rounds half up and refuses values that are not finite or are too large. Every editing function
 * returns a changed copy of the ledger rather than changing it in place. Estimate sums fall back
 * to each department's hybrid figure, mergeEstimates and fillMissingEstimates keep estimates in
 * step with re-priced budgets, and producerTotals combines both maps into the displayed figures.
 */
#include "core/economics/producer_ledger.hpp"

#include <cmath>

#include "core/common/member_count.hpp"
#include "core/common/money.hpp"
#include "core/common/rounding.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {

namespace {

// Whole-dollar amounts stay well inside the range a double counts exactly; a typed figure beyond
// it is not an amount this ledger can hold.
constexpr double kMaxLedgerAmount = 9.0e15;

// 12.5 becomes 13 and -12.5 becomes -12; NaN, infinities and anything beyond nine quadrillion
// after rounding give no value.
std::optional<std::int64_t> wholeDollars(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double whole = roundHalfUp(value);
    if (std::fabs(whole) > kMaxLedgerAmount) return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

void putField(Json& j, const char* key, const DepartmentAmounts& amounts) {
    Json object = Json::object();
    for (const auto& [department, amount] : amounts) {
        // Keys are the department key strings, such as "CAMERA".
        object[std::string(toString(department))] = amount;
    }
    j[key] = std::move(object);
}

// Stored amounts: a missing or malformed member is empty; unknown department keys and values that
// are not finite numbers are skipped.
void getField(const Json& j, const char* key, DepartmentAmounts& amounts) {
    // Cleared first, so a missing or non-object member leaves an empty map rather than earlier
    // contents.
    amounts.clear();
    const auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return;
    for (const auto& [name, value] : it->items()) {
        const auto department = departmentFromKey(name);
        if (!department || !value.is_number()) continue;
        // Amounts out of range after rounding are dropped, the same as non-numbers.
        if (const auto whole = wholeDollars(value.get<double>())) amounts[*department] = *whole;
    }
}

// The difference of actuals to estimates is written as null, not omitted, when there is none.
void putField(Json& j, const char* key, const std::optional<std::int64_t>& value) {
    j[key] = value ? Json(*value) : Json(nullptr);
}

}  // namespace

std::string_view toString(LedgerKind kind) {
    return kind == LedgerKind::Estimate ? "estimate" : "actual";
}

std::optional<LedgerKind> ledgerKindFromString(std::string_view text) {
    if (text == "estimate") return LedgerKind::Estimate;
    if (text == "actual") return LedgerKind::Actual;
    return std::nullopt;
}

ProducerLedger emptyLedger() {
    return {};
}

// Walks the budget's departments, not the map, so estimates for departments outside the budget are
// ignored. With hybrids A 100 and B 200 and estimates {A: 150}, the total is 350.
std::int64_t sumEstimates(const std::vector<DepartmentSummary>& departments,
                          const DepartmentAmounts& estimates) {
    std::int64_t total = 0;
    for (const DepartmentSummary& d : departments) {
        const auto it = estimates.find(d.department);
        total += it != estimates.end() ? it->second : d.hybrid;
    }
    return total;
}

// Unlike sumEstimates there is no fallback: a department without a value adds nothing and is not
// counted.
EnteredSum sumEntered(const std::vector<DepartmentSummary>& departments,
                      const DepartmentAmounts& values) {
    EnteredSum sum;
    for (const DepartmentSummary& d : departments) {
        const auto it = values.find(d.department);
        if (it == values.end()) continue;
        sum.total += it->second;
        ++sum.count;
    }
    return sum;
}

Budget withHybridTotal(const Budget& budget, std::int64_t amount) {
    Budget out = budget;
    BudgetTotals& t = out.totals;
    t.hybrid = amount;
    t.savings = t.traditional - amount;
    // A traditional total of 0 or below gives 0 rather than dividing by it. With traditional 1,000
    // and amount 800, the savings are 200 and the ratio passed to pct1 is 0.2.
    t.savingsPct = t.traditional > 0
                       ? pct1(static_cast<double>(t.savings) / static_cast<double>(t.traditional))
                       : 0;
    return out;
}

Budget strategyBudget(const Budget& displayed, const ProducerLedger& ledger) {
    return withHybridTotal(displayed, sumEstimates(displayed.departments, ledger.estimates));
}

DepartmentAmounts mergeEstimates(const DepartmentAmounts& estimates,
                                 const std::vector<DepartmentSummary>& reference,
                                 const std::vector<DepartmentSummary>& next) {
    DepartmentAmounts merged = estimates;
    for (const DepartmentSummary& d : next) {
        const DepartmentSummary* before = nullptr;
        // A linear search of the reference for the same department; a department that is new in
        // next is skipped and gets no estimate here.
        for (const DepartmentSummary& r : reference) {
            if (r.department == d.department) {
                before = &r;
                break;
            }
        }
        if (before == nullptr) continue;
        const auto it = merged.find(d.department);
        if (it == merged.end()) {
            merged.emplace(d.department, d.hybrid);
        } else if (it->second == before->hybrid) {
            it->second = d.hybrid;
        }
    }
    return merged;
}

ProducerLedger fillMissingEstimates(const ProducerLedger& ledger,
                                    const std::vector<DepartmentSummary>& departments) {
    ProducerLedger out = ledger;
    // emplace never overwrites, so existing estimates, including those for departments not listed,
    // are left as they are.
    for (const DepartmentSummary& d : departments) out.estimates.emplace(d.department, d.hybrid);
    return out;
}

ProducerTotals producerTotals(const Budget* displayed, const ProducerLedger& ledger) {
    ProducerTotals totals;
    if (displayed == nullptr) return totals;
    // Only actuals of the displayed budget's departments are totalled and counted; others are
    // ignored.
    const EnteredSum actuals = sumEntered(displayed->departments, ledger.actuals);
    totals.estimateTotal = sumEstimates(displayed->departments, ledger.estimates);
    totals.actualTotal = actuals.total;
    totals.actualEntered = actuals.count;
    totals.hybridEngine = displayed->totals.hybrid;
    totals.traditionalEngine = displayed->totals.traditional;
    totals.estimateVsHybrid = totals.estimateTotal - totals.hybridEngine;
    // Actuals are compared with the estimates of the departments that have them, so one
    // department's actual is not set against the whole film.
    if (actuals.count > 0) {
        std::vector<DepartmentSummary> entered;
        for (const DepartmentSummary& d : displayed->departments)
            if (ledger.actuals.contains(d.department)) entered.push_back(d);
        // With an actual of 500 on one department whose estimate is 450, the difference is +50,
        // however large the full estimate total is.
        totals.actualVsEstimate = actuals.total - sumEstimates(entered, ledger.estimates);
    }
    // A zero or negative estimate total is kept as it is; only a warning text is attached.
    if (totals.estimateTotal <= 0) {
        // Allowed, but nothing can be financed or modelled on it.
        totals.estimateWarning = "The estimate total is " +
                                 formatMoney(static_cast<double>(totals.estimateTotal)) +
                                 ": the strategy has no budget to model until it is above $0.";
    }
    return totals;
}

ProducerLedger withLedgerValue(const ProducerLedger& ledger, LedgerKind kind, Department department,
                               std::optional<double> amount) {
    ProducerLedger out = ledger;
    DepartmentAmounts& values = kind == LedgerKind::Estimate ? out.estimates : out.actuals;
    // A missing, non-finite or out-of-range amount clears the figure instead of storing it.
    const auto whole = amount ? wholeDollars(*amount) : std::nullopt;
    if (whole) {
        values[department] = *whole;
    } else {
        values.erase(department);
    }
    return out;
}

ProducerLedger seedEstimatesFromHybrid(const ProducerLedger& ledger, const Budget& displayed) {
    ProducerLedger out = ledger;
    // Cleared first, so estimates for departments not in the displayed budget are dropped.
    out.estimates.clear();
    for (const DepartmentSummary& d : displayed.departments) out.estimates[d.department] = d.hybrid;
    return out;
}

// JSON conversion for the ledger and the totals, built from the field lists in the header.
ORVEX_CHECK_FIELDS(ProducerLedger, ORVEX_FIELDS_ProducerLedger);
ORVEX_RECORD_JSON(ProducerLedger, ORVEX_FIELDS_ProducerLedger)
ORVEX_CHECK_FIELDS(ProducerTotals, ORVEX_FIELDS_ProducerTotals);
ORVEX_RECORD_JSON(ProducerTotals, ORVEX_FIELDS_ProducerTotals)

}  // namespace orvex::core
