#pragma once
// Money texts: whole US dollars with en-US thousands grouping, whatever the process locale.

#include <string>

namespace orvex::core {

// "$1,234,567"; negatives "−$2,500" (the minus sign U+2212). Fractions round half away from zero.
// compact: magnitudes of at least 1,000,000 as "$2.50M", of at least 1,000 as "$12k".
std::string formatMoney(double amount, bool compact = false);

// "—" for 0, else "+" or "−" (U+2212) followed by formatMoney of the magnitude.
std::string formatMoneyDelta(double amount);

// Digits of a whole number grouped by thousands with commas: 1234567 -> "1,234,567".
std::string groupThousands(long long value);

}  // namespace orvex::core
