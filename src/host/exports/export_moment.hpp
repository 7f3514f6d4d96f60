#pragma once
// The moment an export is made, in UTC and in this machine's time zone.

#include "core/exports/export_formats.hpp"
#include "host/platform/system_clock.hpp"

namespace orvex::host {

// `utcMs` of the given instant; `localMs` shifted by the local UTC offset at that instant.
inline core::ExportMoment exportMomentAt(std::int64_t utcMs) {
    return {utcMs, utcMs + localOffsetMs(utcMs)};
}

}  // namespace orvex::host
