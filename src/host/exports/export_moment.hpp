#pragma once
// The moment an export is made, in UTC and in this machine's time zone.

#include <ctime>

#include "core/exports/export_formats.hpp"

namespace orvex::host {

// `utcMs` of the given instant; `localMs` shifted by the local UTC offset at that instant.
inline core::ExportMoment exportMomentAt(std::int64_t utcMs) {
    const std::time_t t = static_cast<std::time_t>(utcMs / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    return {utcMs, utcMs + static_cast<std::int64_t>(local.tm_gmtoff) * 1000};
}

}  // namespace orvex::host
