#include "core/economics/rate_card.hpp"

#include <stdexcept>
#include <string>

namespace orvex::core {

namespace {

struct DepartmentInfo {
    std::string_view key;
    std::string_view label;
};

// Indexed by Department.
constexpr std::array<DepartmentInfo, 23> kDepartmentInfo = {{
    {"ATL_STORY", "Story & Rights"},
    {"ATL_PRODUCERS", "Producers"},
    {"ATL_DIRECTOR", "Director"},
    {"ATL_CAST", "Cast"},
    {"PROD_STAFF", "Production Staff"},
    {"CAMERA", "Camera"},
    {"GRIP_ELECTRIC", "Grip & Electric"},
    {"ART_SET", "Art & Set Construction"},
    {"WARDROBE", "Wardrobe"},
    {"HMU", "Hair & Makeup"},
    {"SOUND", "Production Sound"},
    {"LOCATIONS", "Locations"},
    {"TRANSPORT", "Transportation"},
    {"STUNTS_SFX", "Stunts & Practical SFX"},
    {"VIRTUAL_PRODUCTION", "Virtual Production"},
    {"POST_EDITORIAL", "Editorial"},
    {"POST_SOUND", "Post Sound"},
    {"POST_COLOR", "Color & Finishing"},
    {"POST_VFX", "Visual Effects (Post)"},
    {"MUSIC", "Music"},
    {"INSURANCE_LEGAL", "Insurance & Legal"},
    {"MARKETING_DELIVERABLES", "Marketing & Deliverables"},
    {"CONTINGENCY", "Contingency"},
}};

const DepartmentInfo& info(Department d) {
    return kDepartmentInfo[static_cast<std::size_t>(d)];
}

}  // namespace

std::string_view toString(VolumeTier tier) {
    switch (tier) {
        case VolumeTier::Micro:
            return "micro";
        case VolumeTier::MidMarket:
            return "midMarket";
        case VolumeTier::Major:
            return "major";
        case VolumeTier::Flagship:
            break;
    }
    return "flagship";
}

std::string_view toString(Department department) {
    return info(department).key;
}

std::string_view departmentLabel(Department department) {
    return info(department).label;
}

std::optional<Department> departmentFromKey(std::string_view key) {
    for (Department d : kDepartments) {
        if (info(d).key == key) return d;
    }
    return std::nullopt;
}

void to_json(Json& j, Department v) {
    j = std::string(toString(v));
}

void from_json(const Json& j, Department& v) {
    const auto key = j.get<std::string>();
    const auto parsed = departmentFromKey(key);
    if (!parsed) throw std::invalid_argument("Unknown budget department: " + key);
    v = *parsed;
}

}  // namespace orvex::core
