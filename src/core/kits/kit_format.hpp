#pragma once
// Formatting helpers of the kit texts and the rule by which a section body is assembled.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/analysis/records.hpp"

namespace orvex::core {

// x with exactly `digits` decimals, as JavaScript's toFixed writes it (an exact half goes up in
// magnitude): 12.25 -> "12.3" with one digit, 7 -> "7.0".
std::string fixedDecimals(double x, int digits);
// fixedDecimals followed by "%".
std::string pct(double x, int digits = 1);
// Hyphens become spaces and every letter, digit or underscore that starts a word is upper-cased:
// "day-player" -> "Day Player"; upper-case codes such as NIGHT_EXTERIOR stay as they are.
std::string titleFromSlug(std::string_view text);
// A known region's label ("australia-nz" -> "Australia / NZ"), else titleFromSlug of the code.
std::string kitRegionLabel(std::string_view code);
// The labels of the regions joined by ", ".
std::string kitRegionList(const std::vector<std::string>& codes);
// "Drama / Thriller, Crime"; just "Drama" without sub-genres.
std::string kitGenreLine(const Project& project);
std::string kitGenreLineLower(const Project& project);
// "98-minute Feature".
std::string runtimeLine(const Project& project);
// Effective methodologies counted in order of first appearance: "PRACTICAL ×12 · HYBRID ×3".
std::string methodTally(const MethodologyPlan& plan);
// "12 practical{sep}3 volume{sep}2 hybrid{sep}0 AI-assist" from the plan summary's counts.
std::string methodCounts(const PlanSummary& summary, std::string_view separator);
// The text up to its first line feed / its first blank line.
std::string_view firstLine(std::string_view text);
std::string_view firstParagraph(std::string_view text);
// Runs of white space become one space (the ends are not trimmed).
std::string collapseWhitespace(std::string_view text);
std::string trimmed(std::string_view text);
bool isBlank(std::string_view text);

// A body from entries joined by line feeds, then trimmed; an empty entry is a blank line.
std::string joinLines(const std::vector<std::string>& entries);
// The same with every empty entry dropped first (an entry may still begin with a line feed).
std::string joinCompact(const std::vector<std::string>& entries);
// The first `n` items (all of them when fewer).
std::vector<std::string> firstItems(const std::vector<std::string>& items, std::size_t n);
// The items joined by `separator`.
std::string joinWith(const std::vector<std::string>& items, std::string_view separator);

// Keys counted in order of first appearance, then the most frequent first (ties keep that order).
class KeyTally {
  public:
    void count(const std::string& key) {
        for (auto& entry : entries_) {
            if (entry.first == key) {
                ++entry.second;
                return;
            }
        }
        entries_.emplace_back(key, 1);
    }
    std::vector<std::pair<std::string, int>> top(std::size_t n) const {
        auto sorted = entries_;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        if (sorted.size() > n) sorted.resize(n);
        return sorted;
    }

  private:
    std::vector<std::pair<std::string, int>> entries_;
};

}  // namespace orvex::core
