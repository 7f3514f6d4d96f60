/*
 * Gives the kit enums their wire names and gives the kit records JSON conversions built from the
 * same field lists their header defines.
 */
#include "core/kits/kit_records.hpp"

#include <array>

#include "core/common/member_count.hpp"

namespace orvex::core {

namespace {
// The names are listed in enumerator order: press, investor, distribution, marketing.
constexpr std::array<std::string_view, 4> kKitKindNames{"press", "investor", "distribution",
                                                        "marketing"};
constexpr std::array<std::string_view, 3> kSectionSourceNames{"auto", "placeholder", "user"};
}  // namespace

ORVEX_WIRE_ENUM_FUNCTIONS(KitKind, kKitKindNames, "kit kind")
ORVEX_WIRE_ENUM_FUNCTIONS(SectionSource, kSectionSourceNames, "section source")

ORVEX_CHECK_FIELDS(KitSection, ORVEX_FIELDS_KitSection);
ORVEX_RECORD_JSON(KitSection, ORVEX_FIELDS_KitSection)
ORVEX_CHECK_FIELDS(Kit, ORVEX_FIELDS_Kit);
ORVEX_RECORD_JSON(Kit, ORVEX_FIELDS_Kit)

}  // namespace orvex::core
