#pragma once
// Scene analysis: production flags with evidence, environment class, location groups, cast list.

#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/records.hpp"

namespace orvex::core {

// Appends the scene's flags (table order, then the two rule flags) and sets environmentClass.
// actionText is every action element's text, each preceded by one space.
void detectFlagsAndEnvironment(Scene& scene, std::string_view actionText);

// Groups scenes by interior/exterior and normalised location; sets each scene's
// environmentGroupId.
std::vector<LocationGroup> groupLocations(std::vector<Scene>& scenes);

std::vector<Character> buildCharacters(const std::vector<Scene>& scenes);

// True when the scene carries the flag with confidence of at least 0.5 (the planner's test).
bool hasFlag(const Scene& scene, FlagCode flag);

// True when the scene carries a flag of that code at any confidence (the test used by
// environment classification, shot suggestion and previz).
bool hasFlagCode(const Scene& scene, FlagCode flag);

// The source (JavaScript regular-expression syntax, matched without regard to case) of the
// pattern that raises a flag; empty for NIGHT_EXTERIOR, which follows from the heading alone.
std::string_view flagPattern(FlagCode flag);

// The text from 30 characters before the byte range to 30 after it, trimmed and wrapped in
// ellipses ("…He leaps clear of the rail…"): how evidence and element sources quote a script.
std::string excerptAround(std::string_view text, std::size_t begin, std::size_t end);

// The grouping key of a location: upper-cased, articles and possessive 's (or ’s) removed, only
// A-Z, 0-9 and single spaces kept ("Mira's House", "Mira’s House" and "Mira House" give
// "MIRA HOUSE").
std::string normaliseLocation(std::string_view location);

}  // namespace orvex::core
