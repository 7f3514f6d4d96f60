#pragma once
// Locations the producer confirms. A script names one place many ways ("Bloom House Kitchen",
// "Kitchen", "Foyer"); the producer merges the parsed location groups into one location, renames
// it, or splits it again. A confirmed location lists the grouping keys of the parsed groups it
// holds (interior/exterior and normalised name, as the parser groups scenes), so it applies to
// every run of the same or a later draft of the script: a new scene at "Kitchen" joins it.

#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/records.hpp"

namespace orvex::core {

struct ConfirmedLocation {
    std::string name;
    // Grouping keys of the parsed groups it holds, in the order they were added.
    std::vector<std::string> keys;
    bool operator==(const ConfirmedLocation&) const = default;
};

// A merge the producer may want: location groups that look like one place.
struct LocationMergeSuggestion {
    std::string name;
    std::vector<std::string> groupIds;
    std::string reason;
    bool operator==(const LocationMergeSuggestion&) const = default;
};

// clang-format off
#define ORVEX_FIELDS_ConfirmedLocation(F) F(name) F(keys)
#define ORVEX_FIELDS_LocationMergeSuggestion(F) F(name) F(groupIds) F(reason)
// clang-format on

void to_json(Json& j, const ConfirmedLocation& v);
void from_json(const Json& j, ConfirmedLocation& v);
void to_json(Json& j, const LocationMergeSuggestion& v);
void from_json(const Json& j, LocationMergeSuggestion& v);

// The grouping key of a scene's parsed location: "INT::BLOOM HOUSE KITCHEN".
std::string locationKey(const Scene& scene);

// The grouping keys of one group of the breakdown (from its scenes), in scene order.
std::vector<std::string> groupKeys(const Breakdown& breakdown, std::string_view groupId);

// Groups scenes by location: scenes whose key belongs to a confirmed location form one group
// named as confirmed, every other key its own group (named after its first scene), numbered
// "loc_1"... in order of first appearance; sets each scene's environmentGroupId.
std::vector<LocationGroup> groupScenes(std::vector<Scene>& scenes,
                                       const std::vector<ConfirmedLocation>& confirmed);

// Regroups the breakdown's scenes: scenes whose key belongs to a confirmed location form one
// group named as confirmed; every other scene stays in its parsed group. Groups are numbered
// again in order of first appearance and their totals recomputed; each scene's
// environmentGroupId follows. Keys that no scene has are ignored.
void confirmLocations(Breakdown& breakdown, const std::vector<ConfirmedLocation>& confirmed);

// Groups that look like one place: names that differ only by a leading "BACK AT", "AT",
// "OUTSIDE", "INSIDE" or "BACK TO", and names that share a leading place name ("Bloom House
// Kitchen", "Bloom Back Yard"). Each suggestion holds two or more groups; a group is in at most
// one suggestion.
std::vector<LocationMergeSuggestion> suggestLocationMerges(const Breakdown& breakdown);

}  // namespace orvex::core
