// The member count the field-list check relies on, checked at compile time: a record's members of
// every kind a record holds are counted once each, and a field list that leaves one out does not
// match. (ORVEX_CHECK_FIELDS is this comparison in a static_assert beside each record's JSON.)
#include "core/common/member_count.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/kits/kit_generator.hpp"

namespace orvex::core {
namespace {

enum class Tone { Warm, Cold };

struct Inner {
    int a = 0;
    int b = 0;
};

// One member of each shape the records use: braced defaults, text, optionals, lists, maps,
// enums, nested records.
struct Mixed {
    int count = 3;
    double share{0.5};
    std::string name = "x";
    std::optional<std::string> note;
    std::vector<Inner> rows;
    std::map<std::string, int> byName;
    Tone tone = Tone::Warm;
    Inner inner;
    std::optional<Inner> maybeInner;
};

#define MIXED_FIELDS(F) \
    F(count) F(share) F(name) F(note) F(rows) F(byName) F(tone) F(inner) F(maybeInner)
#define MIXED_FIELDS_MISSING_ONE(F) \
    F(count) F(share) F(name) F(note) F(rows) F(byName) F(tone) F(inner)
#define KIT_CARD_FIELDS_MISSING_ONE(F) F(kind) F(label) F(description)

static_assert(kMemberCount<Inner> == 2);
static_assert(kMemberCount<Mixed> == 9);
// The check's comparison: a complete list matches, a list missing a member does not.
static_assert(kMemberCount<Mixed> == (0 MIXED_FIELDS(ORVEX_COUNT_FIELD)));
static_assert(kMemberCount<Mixed> != (0 MIXED_FIELDS_MISSING_ONE(ORVEX_COUNT_FIELD)));
static_assert(kMemberCount<KitKindCard> == (0 ORVEX_FIELDS_KitKindCard(ORVEX_COUNT_FIELD)));
static_assert(kMemberCount<KitKindCard> != (0 KIT_CARD_FIELDS_MISSING_ONE(ORVEX_COUNT_FIELD)));

TEST(MemberCount, CountsEveryMemberOnce) {
    // The assertions above are the test; this keeps the counts visible in the test run.
    EXPECT_EQ(kMemberCount<Mixed>, 9u);
    EXPECT_EQ(kMemberCount<KitKindCard>, 4u);
}

}  // namespace
}  // namespace orvex::core
