#pragma once
// Money as a producer types it into an estimate or actual cell, read as whole dollars.
//
// Accepted: "1200", "$1,200", "12.5k", "1.2M", "1.2m", "1.2 million", "(5,000)" (accounting
// negative), a leading "-" or "−" (U+2212) for minus, cents after a point ("1,200.50"). Grouping
// must be by threes with commas. Refused, because their meaning depends on the writer's locale:
// a point followed by exactly three digits on an ungrouped figure ("12.500"), a comma followed by
// other than three digits ("1,2k", "5 000,00"), spaces inside the digits. An empty text clears
// the figure.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::core {

struct MoneyEntry {
    bool accepted = false;
    std::optional<std::int64_t> amount;  // whole dollars (halves up); none clears the figure
    std::string message;                 // why the text was refused; empty when accepted
};

MoneyEntry parseMoneyEntry(std::string_view text);

}  // namespace orvex::core
