#pragma once
// The dual budget: the film priced traditionally (every scene practical) and as the optimized
// hybrid (every scene by its planned methodology), line by line on the rate card.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/common/clock.hpp"
#include "core/economics/rate_card.hpp"
#include "core/economics/stage_catalog.hpp"

namespace orvex::core {

inline constexpr std::string_view kBudgetEngineVersion = "be-1.3.0";

// Account numbers of the LED wall lines, the ones a selected stage prices.
inline constexpr std::string_view kVolumeShootAccount = "4400 ";
inline constexpr std::string_view kVolumePrepAccount = "4401 ";

// Which scenario a line counts in; Both lines count in each.
enum class BudgetScenario { Traditional, Hybrid, Both };

std::string_view toString(BudgetScenario v);  // "traditional", "hybrid", "both"
std::span<const std::string_view> namesOf(BudgetScenario);
void to_json(Json& j, BudgetScenario v);
void from_json(const Json& j, BudgetScenario& v);

struct BudgetLineItem {
    std::string id;  // "bli_1", "bli_2", ... in order of creation
    Department department = Department::AtlStory;
    std::string account;      // "2100 · Line producer"
    std::string description;  // quantity basis
    double quantity = 0;      // one decimal
    std::string unit;         // allow, week, day, flat, scene, environment, shot
    std::int64_t rate = 0;    // whole dollars
    std::int64_t total = 0;   // round(unrounded quantity × unrounded rate)
    BudgetScenario scenario = BudgetScenario::Both;
    std::string source;  // provenance: "RC:...", "allow:...", "market:...", "shot:...", "prefs:..."
    std::vector<std::string> drivenBySceneIds;
    std::optional<std::string> notes;
    bool operator==(const BudgetLineItem&) const = default;
};

struct DepartmentSummary {
    Department department = Department::AtlStory;
    std::string label;
    std::int64_t traditional = 0;
    std::int64_t hybrid = 0;
    std::int64_t delta = 0;  // hybrid − traditional
    std::vector<std::string> deltaDrivers;
    bool operator==(const DepartmentSummary&) const = default;
};

struct BudgetTotals {
    std::int64_t traditional = 0;
    std::int64_t hybrid = 0;
    std::int64_t savings = 0;  // traditional − hybrid
    double savingsPct = 0;     // one decimal; 0 when traditional is 0
    bool operator==(const BudgetTotals&) const = default;
};

struct BudgetSchedule {
    int traditionalShootDays = 0;
    int hybridPracticalDays = 0;
    int hybridVolumeDays = 0;
    int volumePrepDays = 0;
    int companyMovesTraditional = 0;
    int companyMovesHybrid = 0;
    bool operator==(const BudgetSchedule&) const = default;
};

struct Budget {
    std::string engineVersion{kBudgetEngineVersion};
    std::string projectId;
    std::string rateCardVersion;
    std::string generatedAt;
    std::vector<BudgetLineItem> lineItems;
    std::vector<DepartmentSummary> departments;  // department order; departments with money only
    BudgetTotals totals;
    BudgetSchedule schedule;
    std::vector<std::string> assumptions;
    bool operator==(const Budget&) const = default;
};

// Working figures of one scenario's shoot schedule.
struct ScenarioSchedule {
    int practicalDays = 0;
    int volumeDays = 0;
    int volumePrepDays = 0;
    int nightExtDays = 0;
    int companyMoves = 0;
    int totalShootDays = 0;
    bool operator==(const ScenarioSchedule&) const = default;
};

// Prices the film in both scenarios. Never fails; generatedAt is the clock's time. With a stage,
// the LED wall lines (4400, 4401) take its day and prep-day rates in place of the rate card's
// tier rates.
Budget buildBudget(const Breakdown& breakdown, const MethodologyPlan& plan, const RateCard& card,
                   const Project& project, const Clock& clock, const StageOption* stage = nullptr);

// Shoot days of one scenario (Both is read as Hybrid).
ScenarioSchedule scenarioSchedule(const Breakdown& breakdown, const MethodologyPlan& plan,
                                  const RateCard& card, BudgetScenario scenario);

VolumeTier pickVolumeTier(const Project& project, const MethodologyPlan& plan);

// 1.0 to 1.9: action flags and shot-list friction slow a scene down.
double sceneComplexityFactor(const Scene& scene);
// 0 to 0.55.
double shotListFriction(const std::vector<Shot>& shots);

// Sum of totals over lines of the given departments counted in the scenario (its own or Both).
std::int64_t departmentSum(const std::vector<BudgetLineItem>& lines, BudgetScenario scenario,
                           std::span<const Department> departments);

// Hybrid total of the LED wall lines (accounts 4400 shoot days and 4401 prep days): what the
// budget allows for the volume stage itself.
std::int64_t volumeStageLinesTotal(const Budget& budget);

// Sums of the department figures, savings and the one-decimal savings percentage.
BudgetTotals budgetTotals(const std::vector<DepartmentSummary>& departments);

// Up to three "{account}: +$1,234 in hybrid" texts, largest hybrid-versus-traditional change first.
std::vector<std::string> departmentDeltaDrivers(const std::vector<BudgetLineItem>& lines,
                                                Department department);

// Field lists in wire order (serialisers and the interface's generated types share them).
// clang-format off
#define ORVEX_FIELDS_BudgetLineItem(F)                                                 \
    F(id) F(department) F(account) F(description) F(quantity) F(unit) F(rate) F(total) \
    F(scenario) F(source) F(drivenBySceneIds) F(notes)
#define ORVEX_FIELDS_DepartmentSummary(F)                                    \
    F(department) F(label) F(traditional) F(hybrid) F(delta) F(deltaDrivers)
#define ORVEX_FIELDS_BudgetTotals(F) F(traditional) F(hybrid) F(savings) F(savingsPct)
#define ORVEX_FIELDS_BudgetSchedule(F)                                                   \
    F(traditionalShootDays) F(hybridPracticalDays) F(hybridVolumeDays) F(volumePrepDays) \
    F(companyMovesTraditional) F(companyMovesHybrid)
#define ORVEX_FIELDS_Budget(F)                                                                  \
    F(engineVersion) F(projectId) F(rateCardVersion) F(generatedAt) F(lineItems) F(departments) \
    F(totals) F(schedule) F(assumptions)
// clang-format on

ORVEX_DECLARE_JSON(BudgetLineItem)
ORVEX_DECLARE_JSON(DepartmentSummary)
ORVEX_DECLARE_JSON(BudgetTotals)
ORVEX_DECLARE_JSON(BudgetSchedule)
ORVEX_DECLARE_JSON(Budget)

}  // namespace orvex::core
