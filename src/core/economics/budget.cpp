/*
 * Prices a script breakdown twice and summarises the difference. The traditional pass uses a
 * schedule with every scene practical, and the hybrid pass uses per-scene methods from the
 * methodology plan. priceBudget derives both schedules and bundles them with the rate card and
 * project into Inputs. Each add* step then writes lines into a LineBook, and the lines are rolled
 * up per department and into totals. buildScheduledBudget follows the same path but takes the
 * hybrid day and move counts from a shooting schedule and notes the lines they drive. Budget
 * records convert to and from JSON, with scenarios written as lowercase names.
 */
#include "core/economics/budget.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/common/json.hpp"
#include "core/common/member_count.hpp"
#include "core/common/money.hpp"
#include "core/common/rounding.hpp"
#include "core/common/time_format.hpp"
#include "core/economics/budget_parts.hpp"
#include "core/economics/scheduled_budget.hpp"

namespace orvex::core {

using namespace budget_parts;

namespace {

constexpr std::array<std::string_view, 3> kBudgetScenarioNames{"traditional", "hybrid", "both"};
ORVEX_CHECK_NAME_TABLE(BudgetScenario, kBudgetScenarioNames);

// Departments are walked in kDepartments order, and only those with spending in either scenario
// are kept. The delta is hybrid minus traditional, so a cheaper hybrid gives a negative delta.
std::vector<DepartmentSummary> summarise(const std::vector<BudgetLineItem>& lines) {
    std::vector<DepartmentSummary> out;
    for (Department d : kDepartments) {
        const std::array<Department, 1> one{d};
        const std::int64_t traditional = departmentSum(lines, BudgetScenario::Traditional, one);
        const std::int64_t hybrid = departmentSum(lines, BudgetScenario::Hybrid, one);
        if (traditional == 0 && hybrid == 0) continue;
        out.push_back({d, std::string(departmentLabel(d)), traditional, hybrid,
                       hybrid - traditional, departmentDeltaDrivers(lines, d)});
    }
    return out;
}

}  // namespace

BudgetTotals budgetTotals(const std::vector<DepartmentSummary>& departments) {
    BudgetTotals t;
    for (const DepartmentSummary& d : departments) {
        t.traditional += d.traditional;
        t.hybrid += d.hybrid;
    }
    t.savings = t.traditional - t.hybrid;
    // Percent saved, to one decimal. For example, traditional 300000 and hybrid 250000 give
    // savings of 50000; 50000/300000*1000 = 166.67, which rounds to 167 and becomes 16.7. A zero
    // traditional total gives 0 instead of dividing by zero. A costlier hybrid gives negative
    // savings.
    t.savingsPct = t.traditional == 0 ? 0
                                      : roundHalfUp(static_cast<double>(t.savings) /
                                                    static_cast<double>(t.traditional) * 1000) /
                                            10;
    return t;
}

std::span<const std::string_view> namesOf(BudgetScenario) {
    return kBudgetScenarioNames;
}

std::string_view toString(BudgetScenario v) {
    return enumName(v);
}

std::int64_t departmentSum(const std::vector<BudgetLineItem>& lines, BudgetScenario scenario,
                           std::span<const Department> departments) {
    // One flag per department, indexed by the enum's value, so departments may be passed in any
    // order and repeats are harmless.
    std::array<bool, kDepartments.size()> wanted{};
    for (Department d : departments) wanted[static_cast<std::size_t>(d)] = true;
    std::int64_t sum = 0;
    for (const BudgetLineItem& line : lines) {
        if (!wanted[static_cast<std::size_t>(line.department)]) continue;
        // Lines marked Both belong to each scenario and are counted whichever scenario is asked
        // for.
        if (line.scenario == scenario || line.scenario == BudgetScenario::Both) sum += line.total;
    }
    return sum;
}

std::int64_t volumeStageLinesTotal(const Budget& budget) {
    std::int64_t sum = 0;
    for (const BudgetLineItem& line : budget.lineItems) {
        // Hybrid and Both lines count, matched by account prefix.
        if (line.scenario == BudgetScenario::Traditional) continue;
        if (line.account.starts_with(kVolumeShootAccount) ||
            line.account.starts_with(kVolumePrepAccount)) {
            sum += line.total;
        }
    }
    return sum;
}

std::vector<std::string> departmentDeltaDrivers(const std::vector<BudgetLineItem>& lines,
                                                Department department) {
    std::vector<std::pair<std::string_view, std::int64_t>> nets;  // first-occurrence order
    for (const BudgetLineItem& line : lines) {
        // Both lines are skipped because they cost the same in each scenario and add nothing to
        // the difference.
        if (line.department != department || line.scenario == BudgetScenario::Both) continue;
        auto it = std::find_if(nets.begin(), nets.end(),
                               [&](const auto& n) { return n.first == line.account; });
        if (it == nets.end()) it = nets.insert(nets.end(), {line.account, 0});
        // The net per account is hybrid minus traditional, so an account with 5000 traditional and
        // 2000 hybrid nets -3000.
        it->second += line.scenario == BudgetScenario::Hybrid ? line.total : -line.total;
    }
    // The sort is stable, so accounts with equal absolute nets keep their first-occurrence order.
    std::stable_sort(nets.begin(), nets.end(), [](const auto& a, const auto& b) {
        return std::llabs(a.second) > std::llabs(b.second);
    });
    std::vector<std::string> drivers;
    // Only the three largest nets are considered, and zero nets among them are dropped, so fewer
    // than three drivers can come back.
    for (std::size_t i = 0; i < nets.size() && i < 3; ++i) {
        const auto& [account, net] = nets[i];
        if (net == 0) continue;
        drivers.push_back(std::string(account) + ": " + formatMoneyDelta(static_cast<double>(net)) +
                          " in hybrid");
    }
    return drivers;
}

namespace {

constexpr std::string_view kFromScheduleNote =
    "Shoot days and company moves from the shooting schedule";

// The hybrid schedule with the shooting schedule's days and moves; prep days follow the wall days
// as they do for the budget's own count.
ScenarioSchedule fromShootingSchedule(ScenarioSchedule s, const ScheduledDays& d) {
    // Counts from the shooting schedule are clamped at zero. Fields not set here keep the values
    // computeSchedule derived.
    s.practicalDays = std::max(0, d.practicalDays);
    s.volumeDays = std::max(0, d.wallDays);
    // Prep days are the wall days divided by three and rounded up, plus one, with a minimum of 2,
    // and none without wall days. So 7 wall days give 3 + 1 = 4, and 1 wall day gives 2.
    s.volumePrepDays =
        s.volumeDays == 0 ? 0 : std::max(2, static_cast<int>(std::ceil(s.volumeDays / 3.0)) + 1);
    s.companyMoves = std::max(0, d.companyMoves);
    s.totalShootDays = s.practicalDays + s.volumeDays;
    return s;
}

// Hybrid lines counted in shoot days or company moves say where their count comes from.
void noteScheduledLines(std::vector<BudgetLineItem>& lines) {
    for (BudgetLineItem& line : lines) {
        if (line.scenario != BudgetScenario::Hybrid) continue;
        // Per-shoot-day lines are recognised by source or account prefix, and move lines by
        // account prefix. A match overwrites any notes the line already had.
        const bool perShootDay = line.source.starts_with("RC:crewDay.") ||
                                 line.account.starts_with("2230 ") ||
                                 line.account.starts_with("2340 ");
        const bool moves = line.account.starts_with("2900 ");
        if (perShootDay || moves) line.notes = std::string(kFromScheduleNote);
    }
}

}  // namespace

namespace {

Budget priceBudget(const Breakdown& breakdown, const MethodologyPlan& plan, const RateCard& card,
                   const Project& project, const Clock& clock, const StageOption* stage,
                   const ScheduledDays* scheduled) {
    const std::vector<double> factors = complexityFactors(breakdown);
    std::vector<Methodology> hybrid = hybridMethodologies(breakdown, plan);
    // The traditional schedule prices every scene as Practical, with one entry per hybrid
    // methodology.
    const std::vector<Methodology> practical(hybrid.size(), Methodology::Practical);

    ScenarioSchedule hybridSchedule = computeSchedule(breakdown, hybrid, factors, card);
    // Only the hybrid schedule follows the shooting schedule; the traditional one is always
    // derived from the breakdown.
    if (scheduled) hybridSchedule = fromShootingSchedule(hybridSchedule, *scheduled);
    // fringe is a multiplier, so a fringesPct of 20 gives 1.2.
    const Inputs in{
        .breakdown = breakdown,
        .card = card,
        .project = project,
        .fringe = 1 + card.fringesPct / 100,
        .ceiling = ceilingOf(project),
        .tier = pickVolumeTier(project, plan),
        .hybrid = hybrid,
        .traditionalSchedule = computeSchedule(breakdown, practical, factors, card),
        .hybridSchedule = hybridSchedule,
        .stage = stage,
    };

    LineBook book;
    addAboveTheLine(book, in);
    addCast(book, in);
    // Shoot-day lines are added once for each scenario in kScenarios; the other steps take no
    // scenario argument.
    for (BudgetScenario scenario : kScenarios) addShootDayLines(book, in, scenario);
    addVirtualProduction(book, in);
    addAiAssist(book, in);
    addCameraPackages(book, in);
    addPostVfx(book, in);
    addBackgroundCrowd(book, in);
    addPost(book, in);
    addOverheads(book, in);

    Budget budget;
    budget.projectId = project.id;
    budget.rateCardVersion = std::string(card.version);
    budget.generatedAt = isoNow(clock);
    budget.lineItems = book.take();
    // Runs after every line exists and before the roll-ups; notes do not change any sum.
    if (scheduled) noteScheduledLines(budget.lineItems);
    budget.departments = summarise(budget.lineItems);
    // Totals are summed from the department summaries, so they must be built after summarise.
    budget.totals = budgetTotals(budget.departments);
    budget.schedule = {
        .traditionalShootDays = in.traditionalSchedule.totalShootDays,
        .hybridPracticalDays = in.hybridSchedule.practicalDays,
        .hybridVolumeDays = in.hybridSchedule.volumeDays,
        .volumePrepDays = in.hybridSchedule.volumePrepDays,
        .companyMovesTraditional = in.traditionalSchedule.companyMoves,
        .companyMovesHybrid = in.hybridSchedule.companyMoves,
    };
    budget.assumptions = assumptionsFor(card, in.tier, project);
    return budget;
}

}  // namespace

Budget buildBudget(const Breakdown& breakdown, const MethodologyPlan& plan, const RateCard& card,
                   const Project& project, const Clock& clock, const StageOption* stage) {
    return priceBudget(breakdown, plan, card, project, clock, stage, nullptr);
}

Budget buildScheduledBudget(const Breakdown& breakdown, const MethodologyPlan& plan,
                            const RateCard& card, const Project& project, const Clock& clock,
                            const StageOption* stage, const ScheduledDays& scheduled) {
    // The shooting schedule is read only during this call; nothing in the returned budget points
    // to it.
    return priceBudget(breakdown, plan, card, project, clock, stage, &scheduled);
}

// ---------------------------------------------------------------------------------------------
// JSON

void to_json(Json& j, BudgetScenario v) {
    j = std::string(toString(v));
}

void from_json(const Json& j, BudgetScenario& v) {
    const auto text = j.get<std::string>();
    const auto parsed = enumFromString<BudgetScenario>(text);
    // Any text enumFromString does not recognise throws std::invalid_argument quoting that text.
    if (!parsed) throw std::invalid_argument("Unknown budget scenario: " + text);
    v = *parsed;
}

ORVEX_CHECK_FIELDS(BudgetLineItem, ORVEX_FIELDS_BudgetLineItem);
ORVEX_RECORD_JSON(BudgetLineItem, ORVEX_FIELDS_BudgetLineItem)
ORVEX_CHECK_FIELDS(DepartmentSummary, ORVEX_FIELDS_DepartmentSummary);
ORVEX_RECORD_JSON(DepartmentSummary, ORVEX_FIELDS_DepartmentSummary)
ORVEX_CHECK_FIELDS(BudgetTotals, ORVEX_FIELDS_BudgetTotals);
ORVEX_RECORD_JSON(BudgetTotals, ORVEX_FIELDS_BudgetTotals)
ORVEX_CHECK_FIELDS(BudgetSchedule, ORVEX_FIELDS_BudgetSchedule);
ORVEX_RECORD_JSON(BudgetSchedule, ORVEX_FIELDS_BudgetSchedule)
ORVEX_CHECK_FIELDS(Budget, ORVEX_FIELDS_Budget);
ORVEX_RECORD_JSON(Budget, ORVEX_FIELDS_Budget)

}  // namespace orvex::core
