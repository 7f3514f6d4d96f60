/*
 * Holds the fixed key tables for volume tiers and budget departments, plus the department display
 * labels, and maps between the enums and those strings. Each table is laid out in its enum's
 * declaration order, so an enumerator's value is its position in the table. namesOf exposes the
 * key tables, while toString and departmentFromKey go through the generic enumName and
 * enumFromString. The Department JSON converters write the key and, when reading, reject any key
 * the table does not hold.
 */
#include "core/economics/rate_card.hpp"

#include <stdexcept>
#include <string>

namespace orvex::core {

namespace {

// Card keys whose positions follow Micro, MidMarket, Major and Flagship.
constexpr std::array<std::string_view, 4> kVolumeTierNames{"micro", "midMarket", "major",
                                                           "flagship"};
ORVEX_CHECK_NAME_TABLE(VolumeTier, kVolumeTierNames);

// Department keys in upper snake case, one for each Department enumerator in the same order.
constexpr std::array<std::string_view, 23> kDepartmentNames{"ATL_STORY",
                                                            "ATL_PRODUCERS",
                                                            "ATL_DIRECTOR",
                                                            "ATL_CAST",
                                                            "PROD_STAFF",
                                                            "CAMERA",
                                                            "GRIP_ELECTRIC",
                                                            "ART_SET",
                                                            "WARDROBE",
                                                            "HMU",
                                                            "SOUND",
                                                            "LOCATIONS",
                                                            "TRANSPORT",
                                                            "STUNTS_SFX",
                                                            "VIRTUAL_PRODUCTION",
                                                            "POST_EDITORIAL",
                                                            "POST_SOUND",
                                                            "POST_COLOR",
                                                            "POST_VFX",
                                                            "MUSIC",
                                                            "INSURANCE_LEGAL",
                                                            "MARKETING_DELIVERABLES",
                                                            "CONTINGENCY"};
ORVEX_CHECK_NAME_TABLE(Department, kDepartmentNames);

// Indexed by Department.
constexpr std::array<std::string_view, 23> kDepartmentLabels{"Story & Rights",
                                                             "Producers",
                                                             "Director",
                                                             "Cast",
                                                             "Production Staff",
                                                             "Camera",
                                                             "Grip & Electric",
                                                             "Art & Set Construction",
                                                             "Wardrobe",
                                                             "Hair & Makeup",
                                                             "Production Sound",
                                                             "Locations",
                                                             "Transportation",
                                                             "Stunts & Practical SFX",
                                                             "Virtual Production",
                                                             "Editorial",
                                                             "Post Sound",
                                                             "Color & Finishing",
                                                             "Visual Effects (Post)",
                                                             "Music",
                                                             "Insurance & Legal",
                                                             "Marketing & Deliverables",
                                                             "Contingency"};
ORVEX_CHECK_NAME_TABLE(Department, kDepartmentLabels);

}  // namespace

// Returns the table itself as a view; the parameter only selects the overload and its value is
// unused.
std::span<const std::string_view> namesOf(VolumeTier) {
    return kVolumeTierNames;
}

std::span<const std::string_view> namesOf(Department) {
    return kDepartmentNames;
}

std::string_view toString(VolumeTier tier) {
    return enumName(tier);
}

std::string_view toString(Department department) {
    return enumName(department);
}

// A value outside the table, such as one cast from an out-of-range integer, gives an empty label
// instead of reading past the array.
std::string_view departmentLabel(Department department) {
    const auto i = static_cast<std::size_t>(department);
    return i < kDepartmentLabels.size() ? kDepartmentLabels[i] : std::string_view{};
}

// Gives no value for an unknown key; the ledger reader uses that to skip such entries, while
// from_json turns it into an exception.
std::optional<Department> departmentFromKey(std::string_view key) {
    return enumFromString<Department>(key);
}

void to_json(Json& j, Department v) {
    j = std::string(toString(v));
}

void from_json(const Json& j, Department& v) {
    // A JSON value that is not a string fails here, in get, before any lookup.
    const auto key = j.get<std::string>();
    const auto parsed = departmentFromKey(key);
    // Strict where the ledger reader is lenient: an unknown key throws, and the message includes
    // the key.
    if (!parsed) throw std::invalid_argument("Unknown budget department: " + key);
    v = *parsed;
}

}  // namespace orvex::core
