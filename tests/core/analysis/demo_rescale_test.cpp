/*
 * Checks rescaleDemo on hand-built breakdowns. Scene lengths, their total and the page count are
 * scaled up, while location groups stay as parsed. Results saturate at INT_MAX instead of
 * wrapping.
 */
#include "core/analysis/demo_rescale.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace orvex::core {
namespace {

// Builds a one-page breakdown with every scene in the single group loc_1. The group total and the
// stats total both sum the given eighths, so the input agrees with itself.
Breakdown withEighths(const std::vector<int>& eighths) {
    Breakdown b;
    b.pageCount = 1;
    LocationGroup group;
    group.id = "loc_1";
    for (size_t i = 0; i < eighths.size(); ++i) {
        Scene s;
        s.id = "scn_00" + std::to_string(i + 1);
        s.pageEighths = eighths[i];
        group.sceneIds.push_back(s.id);
        group.totalPageEighths += eighths[i];
        b.stats.estimatedPageEighthsTotal += eighths[i];
        b.scenes.push_back(s);
    }
    b.locations.push_back(group);
    return b;
}

TEST(DemoRescale, DemoLengthsBecomeFeatureLength) {
    const Breakdown parsed = withEighths({1, 1, 1, 1, 2, 1, 1, 1, 1});
    const Breakdown scaled = rescaleDemo(parsed);
    std::vector<int> eighths;
    for (const auto& s : scaled.scenes) eighths.push_back(s.pageEighths);
    // Each parsed eighth becomes 44, so 1 gives 44 and 2 gives 88. The input sum of 10 gives 440
    // eighths, which is 55 pages.
    EXPECT_EQ(eighths, (std::vector<int>{44, 44, 44, 44, 88, 44, 44, 44, 44}));
    EXPECT_EQ(scaled.stats.estimatedPageEighthsTotal, 440);
    EXPECT_EQ(scaled.pageCount, 55);
    EXPECT_EQ(scaled.locations, parsed.locations);  // groups keep their parsed totals
}

TEST(DemoRescale, PageCountRoundsHalfUpWithoutAMinimum) {
    EXPECT_EQ(rescaleDemo(withEighths({3})).pageCount, 17);  // 132 / 8 = 16.5
    EXPECT_EQ(rescaleDemo(withEighths({1})).pageCount, 6);   // 44 / 8 = 5.5
    const Breakdown empty = rescaleDemo(Breakdown{});
    EXPECT_EQ(empty.pageCount, 0);
    EXPECT_EQ(empty.stats.estimatedPageEighthsTotal, 0);
}

TEST(DemoRescale, AbsurdLengthsSaturateInsteadOfOverflowing) {
    // Two halves of INT_MAX sum to just under INT_MAX before scaling, so both a scene and the
    // total would overflow int once multiplied.
    const Breakdown scaled = rescaleDemo(withEighths({INT_MAX / 2, INT_MAX / 2}));
    EXPECT_EQ(scaled.scenes[0].pageEighths, INT_MAX);
    EXPECT_EQ(scaled.stats.estimatedPageEighthsTotal, INT_MAX);
}

}  // namespace
}  // namespace orvex::core
