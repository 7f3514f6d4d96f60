#include "core/economics/producer_ledger.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "core/common/rounding.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {

namespace {

// Whole-dollar amounts stay well inside the range a double counts exactly; a typed figure beyond
// it is not an amount this ledger can hold.
constexpr double kMaxLedgerAmount = 9.0e15;

std::optional<std::int64_t> wholeDollars(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double whole = roundHalfUp(value);
    if (std::fabs(whole) > kMaxLedgerAmount) return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number: optional sign, digits with an optional fraction (at least one digit on either
// side of the point), optional exponent. Anything else is not a number.
std::optional<double> readDecimal(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        const std::size_t expStart = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        if (i == expStart) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small reads as 0; too large is not finite.
        if (!negativeExponent) return std::nullopt;
        value = 0;
    } else if (ec != std::errc() || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::string withoutGroupingAndSpace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t at = pos;
        const char32_t cp = decodeUtf8(text, pos);
        if (cp == U'$' || cp == U',' || isJsWhitespace(cp)) continue;
        out.append(text.substr(at, pos - at));
    }
    return out;
}

void putField(Json& j, const char* key, const DepartmentAmounts& amounts) {
    Json object = Json::object();
    for (const auto& [department, amount] : amounts) {
        object[std::string(toString(department))] = amount;
    }
    j[key] = std::move(object);
}

// Stored amounts: a missing or malformed member is empty; unknown department keys and values that
// are not finite numbers are skipped.
void getField(const Json& j, const char* key, DepartmentAmounts& amounts) {
    amounts.clear();
    const auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return;
    for (const auto& [name, value] : it->items()) {
        const auto department = departmentFromKey(name);
        if (!department || !value.is_number()) continue;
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

std::int64_t sumEstimates(const std::vector<DepartmentSummary>& departments,
                          const DepartmentAmounts& estimates) {
    std::int64_t total = 0;
    for (const DepartmentSummary& d : departments) {
        const auto it = estimates.find(d.department);
        total += it != estimates.end() ? it->second : d.hybrid;
    }
    return total;
}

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
    for (const DepartmentSummary& d : departments) out.estimates.emplace(d.department, d.hybrid);
    return out;
}

std::optional<std::int64_t> parseMoneyEntry(std::string_view text) {
    const std::string_view trimmed = trimJs(text);
    if (trimmed.empty() || trimmed == "\u2014" || trimmed == "-") return std::nullopt;
    std::string rest = withoutGroupingAndSpace(trimmed);
    double multiplier = 1;
    if (!rest.empty() && (rest.back() == 'k' || rest.back() == 'K')) {
        rest.pop_back();
        multiplier = 1000;
    }
    if (rest.empty()) return 0;
    const auto value = readDecimal(rest);
    if (!value) return std::nullopt;
    return wholeDollars(*value * multiplier);
}

std::string formatMoneyEntry(std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return "";
    const double whole = roundHalfUp(*value);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", whole == 0 ? 0.0 : whole);
    return buf;
}

ProducerTotals producerTotals(const Budget* displayed, const ProducerLedger& ledger) {
    ProducerTotals totals;
    if (displayed == nullptr) return totals;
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
        totals.actualVsEstimate = actuals.total - sumEstimates(entered, ledger.estimates);
    }
    return totals;
}

ProducerLedger withLedgerValue(const ProducerLedger& ledger, LedgerKind kind, Department department,
                               std::optional<double> amount) {
    ProducerLedger out = ledger;
    DepartmentAmounts& values = kind == LedgerKind::Estimate ? out.estimates : out.actuals;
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
    out.estimates.clear();
    for (const DepartmentSummary& d : displayed.departments) out.estimates[d.department] = d.hybrid;
    return out;
}

ORVEX_RECORD_JSON(ProducerLedger, ORVEX_FIELDS_ProducerLedger)
ORVEX_RECORD_JSON(ProducerTotals, ORVEX_FIELDS_ProducerTotals)

}  // namespace orvex::core
