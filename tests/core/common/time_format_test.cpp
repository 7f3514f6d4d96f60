/*
 * Checks lower-case base-36 numerals and the base-36 form of a fixed clock's time. It also checks
 * ISO 8601 UTC timestamps with milliseconds, including a leap day and a time one millisecond
 * before the epoch.
 */
#include "core/common/time_format.hpp"

#include <gtest/gtest.h>

namespace orvex::core {
namespace {

TEST(TimeFormat, Base36UsesLowerCaseDigits) {
    EXPECT_EQ(toBase36(0), "0");
    EXPECT_EQ(toBase36(35), "z");
    EXPECT_EQ(toBase36(36), "10");
    EXPECT_EQ(toBase36(36 * 36 * 36 - 1), "zzz");
    // 2026-07-01T12:00:00.000Z = 1782907200000 ms.
    EXPECT_EQ(base36Time(FixedClock(1782907200000)), "mr20ww00");
}

TEST(TimeFormat, IsoStampsAreUtcWithMilliseconds) {
    EXPECT_EQ(isoNow(FixedClock(1782907200000)), "2026-07-01T12:00:00.000Z");
    EXPECT_EQ(isoTimestamp(0), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(isoTimestamp(951782400123), "2000-02-29T00:00:00.123Z");  // leap day
    EXPECT_EQ(isoTimestamp(-1), "1969-12-31T23:59:59.999Z");
}

}  // namespace
}  // namespace orvex::core
