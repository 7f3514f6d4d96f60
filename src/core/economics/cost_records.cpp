// Names, labels and JSON of the cost-optimization records.
#include <array>

#include "core/common/member_count.hpp"
#include "core/economics/cost_catalog.hpp"

namespace orvex::core {

namespace {

// Wire names in enumerator order. namesOf returns these tables and parseName turns a name's index
// straight back into the enumerator, so reordering the enum or a table changes both what is
// written and how it is read.
constexpr std::array<std::string_view, 5> kCategoryNames{"locations", "equipment", "vfx", "stage",
                                                         "shooting"};
// Display labels, indexed by enumerator the same way as the wire names.
constexpr std::array<std::string_view, 5> kCategoryLabels{"Locations", "Equipment", "VFX approach",
                                                          "Studio / Stage", "Shooting strategy"};
constexpr std::array<std::string_view, 3> kQualityNames{"low", "medium", "high"};
constexpr std::array<std::string_view, 3> kQualityLabels{"Low", "Medium", "High"};
constexpr std::array<std::string_view, 3> kSliderNames{"premium", "balanced", "cost-conscious"};
constexpr std::array<std::string_view, 3> kSliderLabels{"Premium", "Balanced", "Cost-Conscious"};

// Uses the enumerator's integer value as the index. A value outside the table, such as 7 cast to
// CostCategory, yields an empty view instead of reading past the array.
template <class E, std::size_t N>
std::string_view pick(const std::array<std::string_view, N>& table, E v) {
    const auto i = static_cast<std::size_t>(v);
    return i < N ? table[i] : std::string_view{};
}

// Linear search over the enum's wire names, where the matching position is the enumerator:
// "cost-conscious" sits at index 2 and gives SliderPosition::CostConscious. Matching is exact and
// case-sensitive, and no match gives nullopt. E{} only selects the namesOf overload.
template <class E>
std::optional<E> parseName(std::string_view text) {
    const auto names = namesOf(E{});
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) return static_cast<E>(i);
    }
    return std::nullopt;
}

template <class E>
void readName(const Json& j, E& v) {
    const auto parsed = parseName<E>(j.get<std::string>());
    // An unknown name becomes a JSON other_error 501 that quotes the text. A value that is not a
    // string already throws inside j.get.
    if (!parsed) {
        throw Json::other_error::create(501, "unknown value \"" + j.get<std::string>() + "\"", &j);
    }
    v = *parsed;
}

// Department impacts keep the lever's own order as a JSON object.
void putField(Json& j, const char* key, const DepartmentImpacts& impacts) {
    // Each impact is keyed by its department's toString, so two impacts for one department leave
    // one key holding the later amount.
    Json object = Json::object();
    for (const DepartmentImpact& i : impacts)
        object[std::string(toString(i.department))] = i.amount;
    j[key] = std::move(object);
}

void getField(const Json& j, const char* key, DepartmentImpacts& impacts) {
    // Clearing first makes a read replace the vector rather than append to it. Entries are read in
    // the object's iteration order, and each key must resolve through departmentFromKey and each
    // value must read as int64, or the read throws.
    impacts.clear();
    for (const auto& [name, value] : j.at(key).items()) {
        const auto department = departmentFromKey(name);
        if (!department) {
            throw Json::other_error::create(501, "unknown department \"" + name + "\"", &value);
        }
        impacts.push_back({*department, value.get<std::int64_t>()});
    }
}

}  // namespace

std::span<const std::string_view> namesOf(CostCategory) {
    return kCategoryNames;
}
std::span<const std::string_view> namesOf(QualityImpact) {
    return kQualityNames;
}
std::span<const std::string_view> namesOf(SliderPosition) {
    return kSliderNames;
}

// Defines toString, to_json and from_json for one enum. to_json writes the wire name as a JSON
// string, so an out-of-range value is written as an empty string, and from_json goes through
// readName.
#define ORVEX_COST_ENUM_FUNCTIONS(E, NAMES) \
    std::string_view toString(E v) {        \
        return pick(NAMES, v);              \
    }                                       \
    void to_json(Json& j, E v) {            \
        j = std::string(toString(v));       \
    }                                       \
    void from_json(const Json& j, E& v) {   \
        readName(j, v);                     \
    }

ORVEX_COST_ENUM_FUNCTIONS(CostCategory, kCategoryNames)
ORVEX_COST_ENUM_FUNCTIONS(QualityImpact, kQualityNames)
ORVEX_COST_ENUM_FUNCTIONS(SliderPosition, kSliderNames)
#undef ORVEX_COST_ENUM_FUNCTIONS

std::optional<SliderPosition> sliderPositionFromString(std::string_view text) {
    return parseName<SliderPosition>(text);
}

std::string_view costCategoryLabel(CostCategory v) {
    return pick(kCategoryLabels, v);
}
std::string_view qualityImpactLabel(QualityImpact v) {
    return pick(kQualityLabels, v);
}
std::string_view sliderPositionLabel(SliderPosition v) {
    return pick(kSliderLabels, v);
}

// Premium and CostConscious return their own members. Balanced, and any value outside the three
// enumerators, falls through to balanced.
const CostApproach& CostApproaches::at(SliderPosition position) const {
    switch (position) {
        case SliderPosition::Premium:
            return premium;
        case SliderPosition::CostConscious:
            return costConscious;
        case SliderPosition::Balanced:
            break;
    }
    return balanced;
}

// Value-initialised: Balanced slider, no applied ids and no catalog.
CostOptimizationState defaultCostState() {
    return {};
}

ORVEX_CHECK_FIELDS(CostAlternative, ORVEX_FIELDS_CostAlternative);
ORVEX_RECORD_JSON(CostAlternative, ORVEX_FIELDS_CostAlternative)
ORVEX_CHECK_FIELDS(CostApproach, ORVEX_FIELDS_CostApproach);
ORVEX_RECORD_JSON(CostApproach, ORVEX_FIELDS_CostApproach)
ORVEX_CHECK_FIELDS(CostCatalog, ORVEX_FIELDS_CostCatalog);
ORVEX_RECORD_JSON(CostCatalog, ORVEX_FIELDS_CostCatalog)
ORVEX_CHECK_FIELDS(CostOptimizationState, ORVEX_FIELDS_CostOptimizationState);
ORVEX_RECORD_JSON(CostOptimizationState, ORVEX_FIELDS_CostOptimizationState)

void to_json(Json& j, const CostApproaches& v) {
    // Keys come from toString, so they match kSliderNames, e.g. "cost-conscious" for
    // costConscious.
    j = Json::object();
    for (SliderPosition p : kSliderPositions) j[std::string(toString(p))] = v.at(p);
}

// All three keys are required, and a missing one makes at throw. These literal keys must stay
// equal to kSliderNames for a written value to read back.
void from_json(const Json& j, CostApproaches& v) {
    j.at("premium").get_to(v.premium);
    j.at("balanced").get_to(v.balanced);
    j.at("cost-conscious").get_to(v.costConscious);
}

}  // namespace orvex::core
