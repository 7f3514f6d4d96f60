#pragma once
// Every money figure the pages show, written once here by the one formatter (formatMoney,
// formatMoneyDelta) and sent with the state, so the interface never formats money itself. Each
// text stands beside the whole-dollar amount it writes, in order of amount (lists, not objects:
// the state's patches replace a list whole, so the page's copy keeps the host's order).

#include <cstdint>
#include <string>
#include <vector>

#include "core/analysis/project_summary.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/producer_ledger.hpp"
#include "core/economics/stage_matching.hpp"
#include "core/economics/strategy_records.hpp"

namespace orvex::core {

struct MoneyText {
    std::int64_t amount = 0;
    std::string text;
    bool operator==(const MoneyText&) const = default;
};

struct MoneyTexts {
    std::vector<MoneyText> plain;              // "$1,234", "−$5,000"
    std::vector<MoneyText> delta;              // "+$1,234", "−$1,234", "—"
    std::vector<MoneyText> compact;            // axis ticks: "$1.25M", "$350k", "$0"
    std::vector<std::int64_t> budgetTicks{0};  // the department chart's money axis
    std::vector<std::int64_t> roiTicks{0};     // the scenario and recoupment charts' axis
    bool operator==(const MoneyTexts&) const = default;
};

// Ticks from 0 past `largest` in steps of 1, 2, 2.5 or 5 times a power of ten, four to eight of
// them; just 0 when there is nothing to show.
std::vector<std::int64_t> moneyTicks(std::int64_t largest);

// The texts of the displayed budget (departments, totals, lines), the producer totals, the
// strategy and the stage list; any of them may be absent.
// `projects` adds the totals the project list shows.
MoneyTexts moneyTexts(const Budget* displayed, const ProducerTotals& totals,
                      const Strategy* strategy, const std::vector<StageMatch>* stages,
                      const std::vector<ProjectSummary>* projects = nullptr);

#define ORVEX_FIELDS_MoneyText(F) F(amount) F(text)
#define ORVEX_FIELDS_MoneyTexts(F) F(plain) F(delta) F(compact) F(budgetTicks) F(roiTicks)
ORVEX_DECLARE_JSON(MoneyText)
ORVEX_DECLARE_JSON(MoneyTexts)

}  // namespace orvex::core
