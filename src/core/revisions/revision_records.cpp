/*
 * Defines the JSON mapping of a script revision and names revisions by their place in the colour
 * sequence.
 */
#include "core/revisions/revision_records.hpp"

#include <array>
#include <string_view>

#include "core/common/member_count.hpp"

namespace orvex::core {

ORVEX_CHECK_FIELDS(ScriptRevision, ORVEX_FIELDS_ScriptRevision);
ORVEX_RECORD_JSON(ScriptRevision, ORVEX_FIELDS_ScriptRevision)

namespace {

constexpr std::array<std::string_view, 9> kColours = {
    "White", "Blue", "Pink", "Yellow", "Green", "Goldenrod", "Buff", "Salmon", "Cherry"};
constexpr std::array<std::string_view, 9> kRounds = {
    "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth", "Ninth", "Tenth"};

}  // namespace

std::string revisionName(int ordinal) {
    if (ordinal < 0) ordinal = 0;
    const std::string colour(kColours[static_cast<std::size_t>(ordinal) % kColours.size()]);
    const std::size_t round = static_cast<std::size_t>(ordinal) / kColours.size();
    if (round == 0) return colour;
    // There are nine colours per round. Ordinal 9 is round 1, "Second White", and ordinal 89 is
    // round 9, "Tenth Cherry". From ordinal 90 on, the round is written as a number, as in "White
    // (round 11)".
    if (round <= kRounds.size()) return std::string(kRounds[round - 1]) + " " + colour;
    return colour + " (round " + std::to_string(round + 1) + ")";
}

}  // namespace orvex::core
