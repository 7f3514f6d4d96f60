/*
 * Formats millisecond times. toBase36 writes an integer by collecting remainder digits, least
 * significant first, and then reversing them. isoTimestamp floors the milliseconds to whole days
 * plus a time of day, turns the days into a civil date and prints a fixed-width UTC stamp. The
 * Clock overloads only pass clock.nowMs() to these two.
 */
#include "core/common/time_format.hpp"

#include <algorithm>
#include <cstdio>

namespace orvex::core {

std::string toBase36(std::int64_t value) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    const bool negative = value < 0;
    // Work in unsigned so that INT64_MIN has a magnitude.
    std::uint64_t rest =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string out;
    // The do-while emits at least one digit, so 0 gives "0" and 36 gives "10".
    do {
        out.push_back(kDigits[rest % 36]);
        rest /= 36;
    } while (rest != 0);
    // The sign is pushed last so that the reverse puts it in front.
    if (negative) out.push_back('-');
    std::reverse(out.begin(), out.end());
    return out;
}

std::string base36Time(const Clock& clock) {
    return toBase36(clock.nowMs());
}

namespace {

// Days since 1970-01-01 -> civil date (Howard Hinnant's algorithm).
void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // Built-in division truncates toward zero. Stepping the quotient down when a remainder exists
    // and the signs differ floors it, so -1 ms lands on day -1, not day 0.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

std::string isoTimestamp(std::int64_t ms) {
    const std::int64_t days = floorDiv(ms, 86400000);
    // Because days is floored, this stays in 0..86399999: ms = -1 gives days -1 and msOfDay
    // 86399999, printed as 23:59:59.999.
    const std::int64_t msOfDay = ms - days * 86400000;
    std::int64_t year = 0;
    unsigned month = 0, day = 0;
    civilFromDays(days, year, month, day);
    const auto h = static_cast<int>(msOfDay / 3600000);
    const auto mi = static_cast<int>(msOfDay / 60000 % 60);
    const auto s = static_cast<int>(msOfDay / 1000 % 60);
    const auto milli = static_cast<int>(msOfDay % 1000);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d.%03dZ",
                  static_cast<long long>(year), month, day, h, mi, s, milli);
    return buf;
}

std::string isoNow(const Clock& clock) {
    return isoTimestamp(clock.nowMs());
}

}  // namespace orvex::core
