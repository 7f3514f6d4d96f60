/*
 * Gathers every money amount the pages show from the budget, producer totals, strategy, stage list
 * and project list, then writes each distinct amount once beside its formatted text. TextBook
 * holds one sorted set per text style. The add functions feed it and also work out the two chart
 * axes, whose tick values go into the compact set. moneyTexts calls them in turn and ends with
 * writeTo, so each output list is sorted by amount and has no repeats.
 */
#include "core/economics/money_texts.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/common/json.hpp"
#include "core/common/member_count.hpp"
#include "core/common/money.hpp"

namespace orvex::core {

namespace {

// The amounts of each kind, each once; written as texts at the end.
class TextBook {
  public:
    // The sets drop repeats, so an amount that appears in many places is formatted only once.
    void plain(std::int64_t amount) { plain_.insert(amount); }
    void delta(std::int64_t amount) { delta_.insert(amount); }
    void ticks(const std::vector<std::int64_t>& values) {
        compact_.insert(values.begin(), values.end());
    }
    // Appends to the lists already in out; each set iterates in ascending order, so every list
    // comes out sorted by amount.
    void writeTo(MoneyTexts& out) const {
        for (const std::int64_t a : plain_)
            out.plain.push_back({a, formatMoney(static_cast<double>(a))});
        for (const std::int64_t a : delta_)
            out.delta.push_back({a, formatMoneyDelta(static_cast<double>(a))});
        for (const std::int64_t a : compact_)
            out.compact.push_back({a, formatMoney(static_cast<double>(a), true)});
    }

  private:
    std::set<std::int64_t> plain_;
    std::set<std::int64_t> delta_;
    std::set<std::int64_t> compact_;
};

// The axis spans only the department figures, not the totals, so it fits the largest single
// traditional or hybrid bar.
void addBudget(TextBook& book, MoneyTexts& out, const Budget& budget) {
    std::int64_t largest = 0;
    for (const DepartmentSummary& d : budget.departments) {
        book.plain(d.traditional);
        book.plain(d.hybrid);
        book.delta(d.delta);
        largest = std::max({largest, d.traditional, d.hybrid});
    }
    const BudgetTotals& t = budget.totals;
    book.plain(t.traditional);
    book.plain(t.hybrid);
    book.plain(t.savings);
    // The totals' delta is hybrid minus traditional, so a saving shows as a negative delta.
    book.delta(t.hybrid - t.traditional);
    for (const BudgetLineItem& line : budget.lineItems) book.plain(line.total);
    out.budgetTicks = moneyTicks(largest);
    book.ticks(out.budgetTicks);
}

void addTotals(TextBook& book, const ProducerTotals& t) {
    book.plain(t.estimateTotal);
    book.plain(t.actualTotal);
    book.plain(t.hybridEngine);
    book.plain(t.traditionalEngine);
    book.delta(t.estimateVsHybrid);
    if (t.actualVsEstimate) book.delta(*t.actualVsEstimate);
}

void addStrategy(TextBook& book, MoneyTexts& out, const Strategy& s) {
    for (const FestivalFit& f : s.festivals) book.plain(f.submissionFee);
    for (const DistributionPath& p : s.distribution) book.plain(p.upfrontCost);
    book.plain(s.marketing.totalAllocation);
    const RoiModel& roi = s.roi;
    for (const std::int64_t v : {roi.budgetTotal, roi.breakEvenUltimate, roi.stack.equity,
                                 roi.stack.debt, roi.stack.softMoney})
        book.plain(v);
    std::int64_t largest = 0;
    for (const RoiScenario& scenario : roi.scenarios) {
        book.plain(scenario.grossUltimates);
        book.plain(scenario.equityReturned);
        book.plain(scenario.netProfitToProducer);
        // Only gross ultimates set the ROI axis; waterfall amounts get plain texts but never widen
        // it.
        largest = std::max(largest, scenario.grossUltimates);
        for (const WaterfallStep& step : scenario.waterfall) {
            book.plain(static_cast<std::int64_t>(step.amount));
            book.plain(static_cast<std::int64_t>(step.remaining));
        }
    }
    out.roiTicks = moneyTicks(largest);
    book.ticks(out.roiTicks);
}

}  // namespace

// Worked example: largest 1,000,000 gives rough 250,000 and power 100,000. The multiples 1 and 2
// fall short and 2.5 meets it, so the step is 250,000 and the ticks are 0, 250,000, 500,000,
// 750,000 and 1,000,000.
std::vector<std::int64_t> moneyTicks(std::int64_t largest) {
    std::vector<std::int64_t> ticks{0};
    if (largest <= 0) return ticks;
    const double rough = static_cast<double>(largest) / 4;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // This fallback is used when rough is above five times the power; rough is always below ten
    // times it, so this step still covers it.
    double step = power * 10;
    for (const double m : {1.0, 2.0, 2.5, 5.0}) {
        if (power * m >= rough) {
            step = power * m;
            break;
        }
    }
    // A step below one would round to zero and never advance; the floor of 1 gives largest 1 the
    // ticks 0 and 1.
    const auto whole = static_cast<std::int64_t>(std::max(1.0, std::round(step)));
    // Stops at the first tick at or past largest, so only the last tick can exceed it.
    for (std::int64_t v = whole; ticks.back() < largest; v += whole) ticks.push_back(v);
    return ticks;
}

MoneyTexts moneyTexts(const Budget* displayed, const ProducerTotals& totals,
                      const Strategy* strategy, const std::vector<StageMatch>* stages,
                      const std::vector<ProjectSummary>* projects) {
    MoneyTexts out;
    TextBook book;
    // Without a budget or a strategy, the matching tick list keeps its default single 0.
    if (displayed) addBudget(book, out, *displayed);
    addTotals(book, totals);
    if (strategy) addStrategy(book, out, *strategy);
    if (stages) {
        for (const StageMatch& m : *stages) {
            book.plain(m.option.dayRate);
            book.plain(m.option.prepDayRate);
            book.plain(m.estTotalCost);
            book.plain(m.budgetedVolumeSpend);
        }
    }
    if (projects) {
        for (const ProjectSummary& p : *projects) {
            if (p.traditionalTotal) book.plain(*p.traditionalTotal);
            if (p.hybridTotal) book.plain(*p.hybridTotal);
        }
    }
    book.writeTo(out);
    return out;
}

// JSON conversion for both records, built from the field lists declared with them.
ORVEX_CHECK_FIELDS(MoneyText, ORVEX_FIELDS_MoneyText);
ORVEX_RECORD_JSON(MoneyText, ORVEX_FIELDS_MoneyText)
ORVEX_CHECK_FIELDS(MoneyTexts, ORVEX_FIELDS_MoneyTexts);
ORVEX_RECORD_JSON(MoneyTexts, ORVEX_FIELDS_MoneyTexts)

}  // namespace orvex::core
