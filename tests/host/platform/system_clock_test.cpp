#include "host/platform/system_clock.hpp"

#include <gtest/gtest.h>

#include "../scoped_zone.hpp"
#include "host/exports/export_moment.hpp"

namespace orvex::host {
namespace {

using testing::ScopedZone;

constexpr std::int64_t kHourMs = 3600000;

// The local offset follows the zone's rule at the instant asked about, summer time included.
TEST(LocalOffset, FollowsTheZoneAtTheInstant) {
    const std::int64_t january = 1768478400000;  // 2026-01-15T12:00:00Z
    const std::int64_t july = 1782907200000;     // 2026-07-01T12:00:00Z
    const struct {
        const char* zone;
        std::int64_t instant;
        std::int64_t offsetMs;
    } cases[] = {
        {"UTC0", july, 0},
        {"EST5EDT,M3.2.0,M11.1.0", january, -5 * kHourMs},
        {"EST5EDT,M3.2.0,M11.1.0", july, -4 * kHourMs},
        {"IST-5:30", january, 5 * kHourMs + 30 * 60000},
    };
    for (const auto& c : cases) {
        const ScopedZone zone(c.zone);
        EXPECT_EQ(localOffsetMs(c.instant), c.offsetMs) << c.zone;
        const core::ExportMoment moment = exportMomentAt(c.instant);
        EXPECT_EQ(moment.utcMs, c.instant) << c.zone;
        EXPECT_EQ(moment.localMs, c.instant + c.offsetMs) << c.zone;
    }
}

// The local wall clock is the system clock shifted by the offset in force.
TEST(LocalOffset, LocalWallClockIsTheSystemClockShifted) {
    const ScopedZone zone("IST-5:30");
    const std::int64_t before = SystemClock().nowMs();
    const std::int64_t local = LocalWallClock().nowMs();
    const std::int64_t after = SystemClock().nowMs();
    EXPECT_GE(local, before + 5 * kHourMs + 30 * 60000);
    EXPECT_LE(local, after + 5 * kHourMs + 30 * 60000);
}

}  // namespace
}  // namespace orvex::host
