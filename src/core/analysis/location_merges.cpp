/*
 * Groups a breakdown's scenes into location groups and suggests groups that look like one place.
 * Each scene gets a grouping key built from interior/exterior and its normalised location.
 * groupScenes puts keys owned by a confirmed location into one group and every other key into its
 * own group, then writes the group id back into each scene; confirmLocations swaps the breakdown's
 * groups for that result. suggestLocationMerges works on the groups' names, not their keys. It
 * runs two passes that share one set of claimed group ids, so a group taken by the first pass is
 * never offered by the second.
 */
#include "core/analysis/location_merges.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "core/analysis/scene_analysis.hpp"
#include "core/common/json.hpp"
#include "core/common/member_count.hpp"

namespace orvex::core {

ORVEX_CHECK_FIELDS(ConfirmedLocation, ORVEX_FIELDS_ConfirmedLocation);
ORVEX_RECORD_JSON(ConfirmedLocation, ORVEX_FIELDS_ConfirmedLocation)
ORVEX_CHECK_FIELDS(LocationMergeSuggestion, ORVEX_FIELDS_LocationMergeSuggestion);
ORVEX_RECORD_JSON(LocationMergeSuggestion, ORVEX_FIELDS_LocationMergeSuggestion)

std::string locationKey(const Scene& scene) {
    // INT and EXT scenes at the same normalised place get different keys, so they never fall into
    // one parsed group.
    return std::string(toString(scene.intExt)) + "::" + normaliseLocation(scene.location);
}

// The keys are made distinct with a linear find, in scene order. A group id that no scene carries
// gives an empty list.
std::vector<std::string> groupKeys(const Breakdown& breakdown, std::string_view groupId) {
    std::vector<std::string> keys;
    for (const Scene& scene : breakdown.scenes) {
        if (scene.environmentGroupId != groupId) continue;
        std::string key = locationKey(scene);
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
    }
    return keys;
}

std::vector<LocationGroup> groupScenes(std::vector<Scene>& scenes,
                                       const std::vector<ConfirmedLocation>& confirmed) {
    // Which confirmed location (by index) holds a key; the first one wins.
    std::unordered_map<std::string, std::size_t> owner;
    // try_emplace keeps the first owner. A key listed by two confirmed locations belongs to the
    // one with the lower index.
    for (std::size_t i = 0; i < confirmed.size(); ++i)
        for (const std::string& key : confirmed[i].keys) owner.try_emplace(key, i);

    std::vector<LocationGroup> groups;
    std::unordered_map<std::string, std::size_t> byGroupKey;
    for (Scene& scene : scenes) {
        const std::string key = locationKey(scene);
        const auto found = owner.find(key);
        // The prefixes keep the two kinds of key apart, so no parsed key can collide with a
        // confirmed location's "confirmed:<index>".
        const std::string groupKey =
            found == owner.end() ? "parsed:" + key : "confirmed:" + std::to_string(found->second);
        // The stored value is groups.size(), which is the index the new group will take when it is
        // pushed just below.
        auto [it, created] = byGroupKey.try_emplace(groupKey, groups.size());
        if (created) {
            LocationGroup group;
            // Ids count from 1 in the order groups first appear, so regrouping or reordering
            // scenes can renumber every group.
            group.id = "loc_" + std::to_string(groups.size() + 1);
            // A parsed group takes the raw location text of its first scene as its name.
            group.name = found == owner.end() ? scene.location : confirmed[found->second].name;
            group.intExt = scene.intExt;
            group.environmentClass = scene.environmentClass;
            groups.push_back(std::move(group));
        }
        LocationGroup& group = groups[it->second];
        group.sceneIds.push_back(scene.id);
        group.totalPageEighths += scene.pageEighths;
        // The group keeps the highest environmentRank among its scenes, whatever the first scene
        // had.
        if (environmentRank(scene.environmentClass) > environmentRank(group.environmentClass))
            group.environmentClass = scene.environmentClass;
        // The id is written back here, which is why scenes is taken by non-const reference.
        scene.environmentGroupId = group.id;
    }
    for (LocationGroup& group : groups)
        group.volumeAmortizes = group.sceneIds.size() >= 3 || group.totalPageEighths >= 16;
    return groups;
}

void confirmLocations(Breakdown& breakdown, const std::vector<ConfirmedLocation>& confirmed) {
    // The groups are replaced wholesale. A confirmed key that no scene has simply creates no
    // group.
    breakdown.locations = groupScenes(breakdown.scenes, confirmed);
}

namespace {

// The normalised name without a leading "BACK AT", "BACK TO", "AT", "OUTSIDE" or "INSIDE".
std::string placeName(std::string_view name) {
    std::string key = normaliseLocation(name);
    static constexpr std::string_view kLeads[] = {"BACK AT ", "BACK TO ", "AT ", "OUTSIDE ",
                                                  "INSIDE "};
    // The outer loop repeats until no lead strips. "BACK AT OUTSIDE BARN" loses "BACK AT ", then
    // "OUTSIDE ", in one sweep and ends as "BARN". The size check stops a name that is exactly a
    // lead, such as "AT ", from being stripped to nothing. The match is case-sensitive against
    // upper-case leads.
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const std::string_view lead : kLeads) {
            if (key.size() > lead.size() && key.starts_with(lead)) {
                key.erase(0, lead.size());
                stripped = true;
            }
        }
    }
    return key;
}

// Leading words too common to name one place.
bool isCommonLead(std::string_view word) {
    static const std::set<std::string_view> kCommon = {
        "NEW",   "OLD",   "BIG",   "SMALL", "LITTLE", "NORTH", "SOUTH", "EAST", "WEST",
        "UPPER", "LOWER", "MAIN",  "FRONT", "BACK",   "HIGH",  "LOW",   "CITY", "TOWN",
        "ROOM",  "HOUSE", "HOTEL", "CAR",   "STREET", "ROAD",  "OFFICE"};
    // Words shorter than 3 bytes count as common, so a two-letter first word never forms a group.
    return word.size() < 3 || kCommon.contains(word);
}

std::string firstWord(std::string_view key) {
    const auto space = key.find(' ');
    // A key with no space gives the whole key.
    return std::string(key.substr(0, space));
}

// This is ASCII-only: the first letter of each space-separated word is upper-cased and the rest
// lower-cased, so "BLOOM HOUSE" becomes "Bloom House". Non-ASCII bytes pass through unchanged.
std::string titleCase(std::string_view upper) {
    std::string out(upper);
    bool start = true;
    for (char& c : out) {
        if (start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!start && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // The flag is recomputed after each character, so only the character after a space starts
        // a word.
        start = c == ' ';
    }
    return out;
}

}  // namespace

std::vector<LocationMergeSuggestion> suggestLocationMerges(const Breakdown& breakdown) {
    std::vector<LocationMergeSuggestion> out;
    std::set<std::string> used;
    // Pass 1: the same place reached "at", "back at", "outside" (in order of first appearance).
    // Pass 2: a shared leading place name.
    const auto collect = [&](auto keyOf, auto nameOf, const std::string& reason) {
        std::map<std::string, std::vector<const LocationGroup*>> byKey;
        std::vector<std::string> order;
        for (const LocationGroup& group : breakdown.locations) {
            if (used.contains(group.id)) continue;
            const std::string key = keyOf(group);
            if (key.empty()) continue;
            auto& members = byKey[key];
            if (members.empty()) order.push_back(key);
            members.push_back(&group);
        }
        for (const std::string& key : order) {
            const auto& members = byKey[key];
            // A single group is not a suggestion and stays unclaimed, so the second pass can still
            // group it.
            if (members.size() < 2) continue;
            LocationMergeSuggestion suggestion{nameOf(key, members), {}, reason};
            for (const LocationGroup* group : members) {
                suggestion.groupIds.push_back(group->id);
                // Marking the ids here is what keeps the second pass away from groups the first
                // pass used.
                used.insert(group->id);
            }
            out.push_back(std::move(suggestion));
        }
    };
    // "AT THE MILL" and "BACK AT THE MILL" both reduce to "THE MILL", and the suggestion is named
    // "The Mill".
    collect([](const LocationGroup& g) { return placeName(g.name); },
            [](const std::string& key, const auto&) { return titleCase(key); },
            "The same place named with and without \"at\", \"back at\" or \"outside\"");
    // "BLOOM HOUSE KITCHEN" and "BLOOM BACK YARD" share "BLOOM". The suggestion takes the first
    // member's group name as it stands.
    collect(
        [](const LocationGroup& g) {
            const std::string word = firstWord(placeName(g.name));
            return isCommonLead(word) ? std::string() : word;
        },
        [](const std::string&, const auto& members) { return members.front()->name; },
        "These names share a leading place name");
    return out;
}

}  // namespace orvex::core
