#pragma once
// The one rounding rule of every engine: halves go toward positive infinity.

namespace orvex::core {

// floor(x + 0.5): 2.5 -> 3, -2.5 -> -2, 0.49 -> 0.
double roundHalfUp(double x);

// roundHalfUp(x) as an integer (saturated to the int range; NaN gives 0).
int roundHalfUpInt(double x);

// One-decimal percentage of a fraction: roundHalfUp(x * 1000) / 10 (0.12345 -> 12.3).
double pct1(double fraction);

// Whole-number percentage round(part / whole * 100); 0 when whole is 0.
int wholePct(double part, double whole);

}  // namespace orvex::core
