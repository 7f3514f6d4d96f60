/*
 * Implements the half-up rounding helpers. roundHalfUp is the base rule, roundHalfUpInt clamps its
 * result to int, and the two percentage helpers scale their input before rounding through it.
 */
#include "core/common/rounding.hpp"

#include <climits>
#include <cmath>

namespace orvex::core {

double roundHalfUp(double x) {
    return std::floor(x + 0.5);
}

int roundHalfUpInt(double x) {
    const double r = roundHalfUp(x);
    if (std::isnan(r)) return 0;
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

double pct1(double fraction) {
    return roundHalfUp(fraction * 1000) / 10;
}

int wholePct(double part, double whole) {
    // A zero whole returns 0 instead of dividing into infinity or NaN.
    if (whole == 0) return 0;
    return roundHalfUpInt(part / whole * 100);
}

}  // namespace orvex::core
