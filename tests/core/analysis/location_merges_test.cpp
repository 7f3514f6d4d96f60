// Confirmed locations: scenes regroup under the producer's merges (later drafts included), and
// the suggested merges find one place named several ways.
#include "core/analysis/location_merges.hpp"

#include <gtest/gtest.h>

#include "core/analysis/parser.hpp"

namespace orvex::core {
namespace {

// Reports one constant time, so analysing the fixed script gives the same breakdown on each run.
class FixedClock final : public Clock {
  public:
    std::int64_t nowMs() const override { return 1782907200000; }
};

const FixedClock kClock;

// Six scenes fall into five parsed groups, because both kitchen scenes name the same place. The
// gate and the Bloom property are each named in more than one way.
Breakdown house() {
    return analyse(
        "INT. BLOOM HOUSE KITCHEN - DAY\n\nEdward cooks eggs for everyone.\n\n"
        "EXT. BLOOM BACK YARD - DAY\n\nA dog runs across the lawn at speed.\n\n"
        "EXT. AT THE GATE - NIGHT\n\nThe gate creaks open in the wind.\n\n"
        "INT. BLOOM HOUSE KITCHEN - NIGHT\n\nThe kitchen is dark and empty now.\n\n"
        "EXT. BACK AT THE GATE - DAY\n\nHe returns to the gate, older now.\n\n"
        "INT. HOSPITAL ROOM - DAY\n\nMachines beep beside the old bed.\n",
        ScriptFormat::Fountain, "prj_t", kClock);
}

std::vector<std::string> names(const Breakdown& b) {
    std::vector<std::string> out;
    for (const LocationGroup& g : b.locations) out.push_back(g.name);
    return out;
}

// Confirms two real merges plus one whose only key matches no scene. That one yields no group. The
// rest are renumbered in order, and scenes point at their new group ids.
TEST(LocationMerges, ConfirmedLocationsRegroupScenesAndRenumberGroups) {
    Breakdown b = house();
    ASSERT_EQ(names(b),
              (std::vector<std::string>{"Bloom House Kitchen", "Bloom Back Yard", "At The Gate",
                                        "Back At The Gate", "Hospital Room"}));
    // groupKeys returns the keys of a group; each merge below takes the first key of two groups.
    const auto kitchen = groupKeys(b, "loc_1");
    const auto yard = groupKeys(b, "loc_2");
    confirmLocations(b, {{"Bloom House", {kitchen[0], yard[0]}},
                         {"The Gate", {groupKeys(b, "loc_3")[0], groupKeys(b, "loc_4")[0]}},
                         {"Nowhere", {"INT::NO SUCH PLACE"}}});
    EXPECT_EQ(names(b), (std::vector<std::string>{"Bloom House", "The Gate", "Hospital Room"}));
    const LocationGroup& home = b.locations[0];
    EXPECT_EQ(home.id, "loc_1");
    // The night kitchen, scn_004, joins the merged home together with the first two scenes.
    EXPECT_EQ(home.sceneIds, (std::vector<std::string>{"scn_001", "scn_002", "scn_004"}));
    EXPECT_EQ(home.totalPageEighths,
              b.scenes[0].pageEighths + b.scenes[1].pageEighths + b.scenes[3].pageEighths);
    EXPECT_TRUE(home.volumeAmortizes);  // three scenes
    EXPECT_EQ(b.scenes[3].environmentGroupId, "loc_1");
    // Group ids are renumbered: the gate group becomes loc_2 and the hospital loc_3.
    EXPECT_EQ(b.scenes[4].environmentGroupId, "loc_2");
    EXPECT_EQ(b.scenes[5].environmentGroupId, "loc_3");
    // The scenes keep the places their headings name.
    EXPECT_EQ(b.scenes[1].location, "Bloom Back Yard");
    // Without confirmations the parsed groups come back.
    confirmLocations(b, {});
    EXPECT_EQ(b.locations.size(), 5u);
}

// At The Gate and Back At The Gate are suggested together as Gate. The kitchen and back yard share
// Bloom and are suggested under the kitchen's name, after the gate.
TEST(LocationMerges, SuggestionsFindOnePlaceNamedSeveralWays) {
    const Breakdown b = house();
    const auto suggestions = suggestLocationMerges(b);
    ASSERT_EQ(suggestions.size(), 2u);
    EXPECT_EQ(suggestions[0].name, "Gate");
    EXPECT_EQ(suggestions[0].groupIds, (std::vector<std::string>{"loc_3", "loc_4"}));
    EXPECT_EQ(suggestions[1].name, "Bloom House Kitchen");
    EXPECT_EQ(suggestions[1].groupIds, (std::vector<std::string>{"loc_1", "loc_2"}));
    // A common leading word ("Hospital" alone, "House", "Room") suggests nothing on its own.
    Breakdown merged = b;
    confirmLocations(merged, {{"Bloom House", {groupKeys(b, "loc_1")[0], groupKeys(b, "loc_2")[0]}},
                              {"Gate", {groupKeys(b, "loc_3")[0], groupKeys(b, "loc_4")[0]}}});
    EXPECT_TRUE(suggestLocationMerges(merged).empty());
}

}  // namespace
}  // namespace orvex::core
