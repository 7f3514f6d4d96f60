/*
 * Checks each named enumeration the records use. Every enumerator must have a distinct, non-empty
 * name, and that name must parse back to the same value. The JSON conversion must write and read
 * those same names. Typed test suites run each check once per enumeration and name each run after
 * the enumeration's own type. The loops cast every index from 0 up to kEnumeratorCount to the
 * enumeration, so each enumeration checked here must number its values from 0 with no gaps.
 */
#include "core/common/enum_names.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "core/analysis/records.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/rate_card.hpp"
#include "core/economics/stage_catalog.hpp"
#include "core/economics/strategy_records.hpp"
#include "core/previz/previz_records.hpp"

namespace orvex::core {
namespace {

// These two small enums pin kEnumeratorCount at compile time for a three-value case and a
// one-value case.
enum class Gapless { A, B, C };
enum class Single { Only };
static_assert(kEnumeratorCount<Gapless> == 3);
static_assert(kEnumeratorCount<Single> == 1);

template <class E>
class EnumNames : public ::testing::Test {};

using NamedEnums =
    ::testing::Types<ScriptFormat, IntExt, TimeOfDay, Methodology, EnvironmentClass, FlagCode,
                     CastBand, ShotSize, ShotComplexity, VfxNeed, LightingPreset, CastTier,
                     VolumeTier, Department, BudgetScenario, FactorAudience, ElementType,
                     BudgetBand, FestivalTier, PremiereRequirement, TrackingSystem, MediaServer,
                     UeSupport, PrevizEntityKind, CameraHeightPreset, LightRole,
                     PerformanceAreaSource, BlockingMode>;

// Test names carry the enumeration's own name ("IntExt"), read from the compiler's signature.
class EnumTypeNames {
  public:
    template <class E>
    static std::string GetName(int) {
        // The signature is instantiated with the enumeration's zero value, E{}. Its text is
        // searched for "V = ", which is followed by the fully qualified enumerator.
        std::string_view s = enum_detail::signature<E{}>();
        const std::size_t at = s.find("V = ") + 4;
        s = s.substr(at, s.find_first_of(";]", at) - at);  // orvex::core::IntExt::Int
        // Dropping the last :: segment removes the enumerator, and the text after the remaining
        // last :: is the bare type name. For example, orvex::core::IntExt::Int becomes
        // orvex::core::IntExt, then IntExt.
        s = s.substr(0, s.rfind("::"));
        return std::string(s.substr(s.rfind("::") + 2));
    }
};

TYPED_TEST_SUITE(EnumNames, NamedEnums, EnumTypeNames);

TYPED_TEST(EnumNames, EveryEnumeratorRoundTripsThroughItsName) {
    using E = TypeParam;
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < kEnumeratorCount<E>; ++i) {
        const auto value = static_cast<E>(i);
        const std::string_view name = toString(value);
        EXPECT_FALSE(name.empty()) << i;
        EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
        EXPECT_EQ(enumFromString<E>(name), value) << name;
    }
    // namesOf takes a value-initialised E only to select the type, and its list length must equal
    // the enumerator count.
    EXPECT_EQ(namesOf(E{}).size(), kEnumeratorCount<E>);
    EXPECT_EQ(enumFromString<E>("no such name"), std::nullopt);
    // One past the last enumerator has no entry, so enumName must return an empty name for it.
    EXPECT_EQ(enumName(static_cast<E>(kEnumeratorCount<E>)), "");
}

// The enumerations records carry also travel as JSON strings.
template <class E>
class JsonEnumNames : public ::testing::Test {};

using JsonEnums =
    ::testing::Types<ScriptFormat, IntExt, TimeOfDay, Methodology, EnvironmentClass, FlagCode,
                     CastBand, ShotSize, ShotComplexity, VfxNeed, LightingPreset, CastTier,
                     Department, BudgetScenario, BudgetBand, FestivalTier, PremiereRequirement,
                     TrackingSystem, MediaServer, UeSupport, PrevizEntityKind, CameraHeightPreset,
                     LightRole, PerformanceAreaSource, BlockingMode>;
TYPED_TEST_SUITE(JsonEnumNames, JsonEnums, EnumTypeNames);

TYPED_TEST(JsonEnumNames, EveryEnumeratorRoundTripsThroughJson) {
    using E = TypeParam;
    for (std::size_t i = 0; i < kEnumeratorCount<E>; ++i) {
        const auto value = static_cast<E>(i);
        const Json j = value;
        EXPECT_EQ(j, Json(std::string(toString(value))));
        EXPECT_EQ(j.get<E>(), value);
    }
    // A name that is not in the enumeration must make get<E> throw.
    EXPECT_ANY_THROW(Json("no such name").get<E>());
}

}  // namespace
}  // namespace orvex::core
