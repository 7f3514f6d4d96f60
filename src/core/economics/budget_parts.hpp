#pragma once
// The pieces buildBudget is made of, shared by the budget's source files: schedule arithmetic,
// the line book and its builders, and the account texts. Not for use outside the budget.

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/economics/budget.hpp"

namespace orvex::core::budget_parts {

// ---------------------------------------------------------------------------------------------
// Schedule and complexity arithmetic (budget_schedule.cpp)

// Script length read by the budget; a malformed negative length counts as nothing.
double eighthsOf(const Scene& scene);
bool carriesAny(const Scene& scene, std::initializer_list<FlagCode> codes);
bool isPracticalLike(Methodology m);
bool isOnVolume(Methodology m);
// Whole days from a day count; NaN, infinities and negatives give 0.
int toDays(double x);
double ceilingOf(const Project& project);

// Methodology of each breakdown scene in the hybrid scenario (PRACTICAL without a plan entry).
std::vector<Methodology> hybridMethodologies(const Breakdown& breakdown,
                                             const MethodologyPlan& plan);
std::vector<double> complexityFactors(const Breakdown& breakdown);
// Schedule from per-scene methodologies (already resolved for the scenario) and factors.
ScenarioSchedule computeSchedule(const Breakdown& breakdown,
                                 const std::vector<Methodology>& methods,
                                 const std::vector<double>& factors, const RateCard& card);

// ---------------------------------------------------------------------------------------------
// Line building (budget_lines.cpp, budget_coverage_lines.cpp)

// Whole-dollar amounts are kept well inside the range a double counts exactly.
inline constexpr double kMaxMoney = 9.0e15;

class LineBook {
  public:
    // Adds a line when the quantity is above 0 and the rate is not negative; otherwise the line
    // is left out and takes no id. Amounts that cannot be whole dollars are left out too.
    void add(Department department, std::string account, std::string description, double quantity,
             std::string unit, double rate, BudgetScenario scenario, std::string source,
             std::vector<std::string> drivenBy = {},
             std::optional<std::string> notes = std::nullopt);

    const std::vector<BudgetLineItem>& lines() const { return lines_; }
    std::vector<BudgetLineItem> take() { return std::move(lines_); }

  private:
    std::vector<BudgetLineItem> lines_;
};

inline constexpr std::array<Department, 11> kBelowTheLine = {
    Department::ProdStaff, Department::Camera,           Department::GripElectric,
    Department::ArtSet,    Department::Wardrobe,         Department::Hmu,
    Department::Sound,     Department::Locations,        Department::Transport,
    Department::StuntsSfx, Department::VirtualProduction};

inline constexpr std::array<BudgetScenario, 2> kScenarios = {BudgetScenario::Traditional,
                                                             BudgetScenario::Hybrid};

// Everything buildBudget reads, resolved once.
struct Inputs {
    const Breakdown& breakdown;
    const RateCard& card;
    const Project& project;
    double fringe;   // F
    double ceiling;  // C
    VolumeTier tier;
    std::vector<Methodology> hybrid;  // per breakdown scene
    ScenarioSchedule traditionalSchedule;
    ScenarioSchedule hybridSchedule;
    const StageOption* stage = nullptr;  // the selected stage pricing the wall lines, if any

    Methodology methodology(std::size_t scene, BudgetScenario scenario) const {
        return scenario == BudgetScenario::Traditional ? Methodology::Practical : hybrid[scene];
    }
    const ScenarioSchedule& schedule(BudgetScenario scenario) const {
        return scenario == BudgetScenario::Traditional ? traditionalSchedule : hybridSchedule;
    }
    template <class Pred>
    std::vector<std::string> sceneIdsWhere(Pred pred) const {
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < breakdown.scenes.size(); ++i) {
            if (pred(i, breakdown.scenes[i])) ids.push_back(breakdown.scenes[i].id);
        }
        return ids;
    }
};

void addAboveTheLine(LineBook& book, const Inputs& in);
void addCast(LineBook& book, const Inputs& in);
void addShootDayLines(LineBook& book, const Inputs& in, BudgetScenario scenario);
void addVirtualProduction(LineBook& book, const Inputs& in);
void addAiAssist(LineBook& book, const Inputs& in);
void addCameraPackages(LineBook& book, const Inputs& in);
void addPostVfx(LineBook& book, const Inputs& in);
void addBackgroundCrowd(LineBook& book, const Inputs& in);
void addPost(LineBook& book, const Inputs& in);
void addOverheads(LineBook& book, const Inputs& in);

// ---------------------------------------------------------------------------------------------
// Account texts and assumptions (budget_texts.cpp)

struct CrewLine {
    std::string_view account;
    std::string_view key;
    double CrewDayRates::*rate;
    Department department;
    int perDay;  // people booked per shoot day
};

// The crew booked on every shoot day, in line order.
std::span<const CrewLine> crewLines();

std::vector<std::string> assumptionsFor(const RateCard& card, VolumeTier tier,
                                        const Project& project);

}  // namespace orvex::core::budget_parts
