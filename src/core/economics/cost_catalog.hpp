#pragma once
// Cost optimization: a catalog of named savings levers derived from the base hybrid budget, and
// the recommendation of each quality-versus-cost slider position.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/common/clock.hpp"
#include "core/common/json.hpp"
#include "core/economics/budget.hpp"

namespace orvex::core {

inline constexpr std::string_view kCostEngineVersion = "co-1.0.0";

enum class CostCategory { Locations, Equipment, Vfx, Stage, Shooting };
// Declaration order is the rank order: low 0, medium 1, high 2.
enum class QualityImpact { Low, Medium, High };
enum class SliderPosition { Premium, Balanced, CostConscious };

inline constexpr std::array<SliderPosition, 3> kSliderPositions = {
    SliderPosition::Premium, SliderPosition::Balanced, SliderPosition::CostConscious};

// Wire names ("locations", "vfx", "low", "cost-conscious", ...), indexed by the enumerator.
std::span<const std::string_view> namesOf(CostCategory);
std::span<const std::string_view> namesOf(QualityImpact);
std::span<const std::string_view> namesOf(SliderPosition);
std::string_view toString(CostCategory v);
std::string_view toString(QualityImpact v);
std::string_view toString(SliderPosition v);
std::optional<SliderPosition> sliderPositionFromString(std::string_view text);

// Display labels ("VFX approach", "Medium", "Cost-Conscious", ...).
std::string_view costCategoryLabel(CostCategory v);
std::string_view qualityImpactLabel(QualityImpact v);
std::string_view sliderPositionLabel(SliderPosition v);

// One department's whole-dollar reduction of its hybrid figure.
struct DepartmentImpact {
    Department department = Department::AtlStory;
    std::int64_t amount = 0;
    bool operator==(const DepartmentImpact&) const = default;
};
// In the lever's own order; written as a JSON object keyed by department key.
using DepartmentImpacts = std::vector<DepartmentImpact>;

struct CostAlternative {
    std::string id;
    CostCategory category = CostCategory::Locations;
    std::string title;
    std::string tagline;
    std::string explanation;
    std::int64_t estimatedSavings = 0;  // the rounded sum of the department impacts
    QualityImpact qualityImpact = QualityImpact::Low;
    DepartmentImpacts departmentImpacts;
    std::vector<SliderPosition> toneFit;  // the slider positions the lever suits
    int priority = 0;                     // higher is shown first
    bool operator==(const CostAlternative&) const = default;
};

struct CostApproach {
    SliderPosition position = SliderPosition::Balanced;
    std::string headline;
    std::string summary;
    std::vector<std::string> suggestedIds;  // in catalog order
    std::int64_t estimatedCombinedSavings = 0;
    bool operator==(const CostApproach&) const = default;
};

// One approach per slider position; written with the members "premium", "balanced" and
// "cost-conscious".
struct CostApproaches {
    CostApproach premium;
    CostApproach balanced;
    CostApproach costConscious;
    const CostApproach& at(SliderPosition position) const;
    bool operator==(const CostApproaches&) const = default;
};

struct CostCatalog {
    std::string engineVersion{kCostEngineVersion};
    std::string generatedAt;
    std::vector<CostAlternative> alternatives;  // ranked
    CostApproaches approaches;
    bool operator==(const CostCatalog&) const = default;
};

struct CostOptimizationState {
    SliderPosition sliderPosition = SliderPosition::Balanced;
    std::vector<std::string> appliedAlternativeIds;  // in the order applied
    std::optional<CostCatalog> catalog;              // rebuilt on every run, never stored
    bool operator==(const CostOptimizationState&) const = default;
};

CostOptimizationState defaultCostState();

// The ranked levers that qualify for this film and budget, with the three approaches. Which
// levers qualify, and their order, follow the base budget; their figures compound: the applied
// levers (in the order applied) each act on what the earlier ones left, and the others on what
// all applied levers left. Ids the catalog does not hold are ignored.
CostCatalog buildCostCatalog(const Breakdown& breakdown, const MethodologyPlan& plan,
                             const Budget& baseBudget, const Project& project, const Clock& clock,
                             const std::vector<std::string>& appliedIds = {});

// Each position's suggestion: in catalog order, the levers that suit the position within its
// quality-impact ceiling, up to its count.
CostApproaches buildApproaches(const std::vector<CostAlternative>& ranked);

// Field lists in wire order (serialisers and the interface's generated types share them).
// clang-format off
#define ORVEX_FIELDS_CostAlternative(F)                                                            \
    F(id)                                                                                          \
    F(category)                                                                                    \
    F(title)                                                                                       \
    F(tagline) F(explanation) F(estimatedSavings) F(qualityImpact) F(departmentImpacts) F(toneFit) \
        F(priority)
// clang-format on
// clang-format off
#define ORVEX_FIELDS_CostApproach(F) \
    F(position) F(headline) F(summary) F(suggestedIds) F(estimatedCombinedSavings)
// clang-format on
#define ORVEX_FIELDS_CostCatalog(F) F(engineVersion) F(generatedAt) F(alternatives) F(approaches)
#define ORVEX_FIELDS_CostOptimizationState(F) F(sliderPosition) F(appliedAlternativeIds) F(catalog)

void to_json(Json& j, CostCategory v);
void from_json(const Json& j, CostCategory& v);
void to_json(Json& j, QualityImpact v);
void from_json(const Json& j, QualityImpact& v);
void to_json(Json& j, SliderPosition v);
void from_json(const Json& j, SliderPosition& v);
ORVEX_DECLARE_JSON(CostAlternative)
ORVEX_DECLARE_JSON(CostApproach)
ORVEX_DECLARE_JSON(CostApproaches)
ORVEX_DECLARE_JSON(CostCatalog)
ORVEX_DECLARE_JSON(CostOptimizationState)

}  // namespace orvex::core
