/*
 * Formats the clock's current day as a US-style date. today floors the millisecond time to whole
 * days, and civilFromDays turns that day count into year, month and day. longDate and shortDate
 * print the result, with longDate taking the month name from kMonths.
 */
#include "core/documents/document_dates.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace orvex::core {

namespace {

struct CivilDate {
    std::int64_t year;
    unsigned month;  // 1-12
    unsigned day;    // 1-31
};

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
CivilDate civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Months are counted from March: mp 0..9 are March to December and 10..11 are January and
    // February. Those two belong to the next year, hence the year bump when m <= 2.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

CivilDate today(const Clock& clock) {
    constexpr std::int64_t kDayMs = 86'400'000;
    const std::int64_t ms = clock.nowMs();
    // Floor division: ms = -1 gives day -1, not day 0. Plain / would truncate toward zero and move
    // pre-1970 times forward a day.
    const std::int64_t days = ms >= 0 ? ms / kDayMs : (ms - kDayMs + 1) / kDayMs;
    return civilFromDays(days);
}

constexpr std::array<std::string_view, 12> kMonths{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};

}  // namespace

std::string longDate(const Clock& clock) {
    const CivilDate d = today(clock);
    // d.month is 1-12, so d.month - 1 indexes kMonths directly, and 12 gives "December".
    return std::string(kMonths[d.month - 1]) + " " + std::to_string(d.day) + ", " +
           std::to_string(d.year);
}

std::string shortDate(const Clock& clock) {
    const CivilDate d = today(clock);
    return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
}

}  // namespace orvex::core
