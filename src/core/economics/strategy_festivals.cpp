/*
 * Scores a fixed table of twelve festivals against a project and its budget band, ranks them, and
 * writes a note on where to protect the world premiere and what submissions will cost. Each
 * profile carries genre points and the bands it usually selects from. scoreFestival moves a start
 * of 45 up or down for genre affinity, band fit, feature runtime and A tier, then clamps the
 * result. rankFestivals sorts the scores stably, so table order breaks ties, and
 * festivalStrategyNote reads that ranked order.
 */
#include "core/economics/strategy_festivals.hpp"

#include <algorithm>
#include <array>

#include "core/common/money.hpp"
#include "core/common/rounding.hpp"

namespace orvex::core {

namespace {

using B = BudgetBand;
using T = FestivalTier;
using P = PremiereRequirement;

// Base score before any adjustment.
constexpr int kStartPoints = 45;
// Festivals scoring at least this count as targets in the strategy note. Lower scores add no fees
// and are never named as premiere picks.
constexpr int kTargetFitScore = 55;

// Genre key to affinity points for each festival. scoreFestival keeps the single best match among
// the main genre and the sub-genres; points are never summed.
constexpr std::array<GenrePoints, 5> kSundanceFit{
    {{"drama", 20}, {"documentary", 20}, {"comedy", 10}, {"horror", 8}, {"thriller", 8}}};
constexpr std::array<GenrePoints, 3> kCannesFit{{{"drama", 20}, {"period", 12}, {"crime", 8}}};
constexpr std::array<GenrePoints, 4> kTiffFit{
    {{"drama", 16}, {"thriller", 12}, {"scifi", 8}, {"period", 8}}};
constexpr std::array<GenrePoints, 2> kVeniceFit{{{"drama", 16}, {"period", 14}}};
constexpr std::array<GenrePoints, 3> kBerlinaleFit{
    {{"drama", 14}, {"documentary", 12}, {"crime", 6}}};
constexpr std::array<GenrePoints, 5> kSxswFit{
    {{"comedy", 16}, {"horror", 14}, {"scifi", 12}, {"documentary", 10}, {"thriller", 8}}};
constexpr std::array<GenrePoints, 3> kTribecaFit{
    {{"drama", 10}, {"documentary", 12}, {"thriller", 8}}};
constexpr std::array<GenrePoints, 5> kFantasticFit{
    {{"horror", 22}, {"scifi", 18}, {"fantasy", 16}, {"action", 12}, {"thriller", 10}}};
constexpr std::array<GenrePoints, 4> kSitgesFit{
    {{"horror", 22}, {"fantasy", 20}, {"scifi", 18}, {"thriller", 10}}};
constexpr std::array<GenrePoints, 3> kBusanFit{{{"drama", 12}, {"crime", 10}, {"period", 10}}};
constexpr std::array<GenrePoints, 3> kIffrFit{{{"drama", 12}, {"scifi", 8}, {"documentary", 10}}};

// Band sets that each festival lists as its usual selection range. Being inside one earns 12
// points and being outside costs 15.
constexpr std::array<B, 3> kMicroToMidLow{B::Micro, B::Low, B::MidLow};
constexpr std::array<B, 4> kMicroToMid{B::Micro, B::Low, B::MidLow, B::Mid};
constexpr std::array<B, 3> kMidLowToElevated{B::MidLow, B::Mid, B::Elevated};
constexpr std::array<B, 4> kLowToElevated{B::Low, B::MidLow, B::Mid, B::Elevated};
constexpr std::array<B, 3> kLowToMid{B::Low, B::MidLow, B::Mid};
constexpr std::array<B, 5> kEveryBand{B::Micro, B::Low, B::MidLow, B::Mid, B::Elevated};

// Fields follow FestivalProfile order: name, tier, submission window (opens, closes), festival
// month, premiere requirement, submission fee, genre fit, bands, note. Table order is the
// tie-break order in rankFestivals. The last entry has an empty genre fit, so it never takes the
// no-affinity penalty.
const std::array<FestivalProfile, 12> kFestivals{{
    {"Sundance",
     T::A,
     {6, 9},
     1,
     P::World,
     110,
     kSundanceFit,
     kMicroToMid,
     "The US independent launchpad; premiere status is the whole game."},
    {"Cannes (Un Certain Regard / Quinzaine)",
     T::A,
     {1, 3},
     5,
     P::World,
     0,
     kCannesFit,
     kMidLowToElevated,
     "Auteur-forward sections; sales-agent relationships effectively required."},
    {"TIFF",
     T::A,
     {3, 6},
     9,
     P::International,
     130,
     kTiffFit,
     kLowToElevated,
     "Buyer-dense; strong second port after a spring premiere."},
    {"Venice (Orizzonti)",
     T::A,
     {4, 6},
     8,
     P::World,
     0,
     kVeniceFit,
     kMidLowToElevated,
     "Prestige positioning; pairs with awards-season arcs."},
    {"Berlinale (Panorama/Forum)",
     T::A,
     {9, 11},
     2,
     P::International,
     90,
     kBerlinaleFit,
     kMicroToMid,
     "Politically and formally adventurous; strong EU sales market attached."},
    {"SXSW",
     T::B,
     {7, 10},
     3,
     P::World,
     95,
     kSxswFit,
     kMicroToMidLow,
     "Genre-friendly, press-heavy, tech-literate audience — natural home for VP-forward films."},
    {"Tribeca",
     T::B,
     {9, 12},
     6,
     P::International,
     115,
     kTribecaFit,
     kLowToMid,
     "NY market visibility; strong doc and narrative-with-names tracks."},
    {"Fantastic Fest",
     T::Genre,
     {3, 7},
     9,
     P::Regional,
     75,
     kFantasticFit,
     kMicroToMidLow,
     "The US genre tastemaker; a rapturous FF premiere sells genre films."},
    {"Sitges",
     T::Genre,
     {4, 7},
     10,
     P::Regional,
     80,
     kSitgesFit,
     kMicroToMid,
     "European genre crown; international buyers attend."},
    {"Busan (New Currents / A Window on Asian Cinema)",
     T::B,
     {5, 8},
     10,
     P::International,
     0,
     kBusanFit,
     kMicroToMid,
     "Asia’s premier market-festival pairing; essential for Asian-diaspora and co-pro stories."},
    {"IFFR Rotterdam",
     T::B,
     {8, 10},
     1,
     P::International,
     55,
     kIffrFit,
     kMicroToMidLow,
     "Formally bold programming; kind to hybrid-technique cinema."},
    {"Regional anchors (Austin, Denver, Mill Valley, Savannah…)",
     T::Regional,
     {1, 8},
     10,
     P::None,
     65,
     {},
     kEveryBand,
     "Audience-award circuit for momentum, press quotes, and Academy-qualifying runs where "
     "applicable."},
}};

// Linear search. A genre absent from the table yields 0, which scoreFestival treats as no
// affinity.
int genrePoints(const FestivalProfile& profile, std::string_view genre) {
    for (const GenrePoints& g : profile.genreFit)
        if (g.genre == genre) return g.points;
    return 0;
}

}  // namespace

std::span<const FestivalProfile> festivalProfiles() {
    return kFestivals;
}

FestivalFit scoreFestival(const FestivalProfile& profile, const Project& project, BudgetBand band) {
    FestivalFit fit;
    fit.name = std::string(profile.name);
    fit.tier = profile.tier;
    fit.submissionWindow = profile.submissionWindow;
    fit.festivalMonth = profile.festivalMonth;
    fit.premiereRequirement = profile.premiereRequirement;
    fit.submissionFee = profile.submissionFee;

    // Worked example: a 95-minute drama feature at Sundance in the Low band scores 45 + 20
    // affinity + 12 band − 6 A tier = 71.
    int points = kStartPoints;
    // A sub-genre can raise the affinity but never lower it. The reason texts still name only the
    // main genre.
    int affinity = genrePoints(profile, project.genre);
    for (const std::string& sub : project.subGenres)
        affinity = std::max(affinity, genrePoints(profile, sub));
    points += affinity;
    // Affinity of 14 or more reads as strong and 1 to 13 as selective. Zero costs 8 points, but
    // only when the festival has a genre table at all.
    if (affinity >= 14) {
        fit.fitReasons.push_back("Strong " + project.genre + " affinity in recent programming.");
    } else if (affinity > 0) {
        fit.fitReasons.push_back("Programs " + project.genre + " selectively.");
    } else if (!profile.genreFit.empty()) {
        points -= 8;
        fit.fitReasons.push_back(project.genre + " is not a core strand here.");
    }

    if (std::find(profile.bands.begin(), profile.bands.end(), band) != profile.bands.end()) {
        points += 12;
        fit.fitReasons.push_back("Budget band " + quotedBand(band) +
                                 " sits inside its typical selection range.");
    } else {
        points -= 15;
        fit.fitReasons.push_back("Budget band " + quotedBand(band) +
                                 " is atypical for this festival’s slate.");
    }

    // The penalty applies only when the format is exactly "feature". Runtimes of exactly 70 and
    // 160 are inside the range.
    if (project.format == "feature" &&
        (project.targetRuntimeMin < 70 || project.targetRuntimeMin > 160)) {
        points -= 10;
        fit.fitReasons.push_back("Runtime sits outside comfortable feature-programming range.");
    }
    if (profile.tier == FestivalTier::A) {
        points -= 6;
        fit.fitReasons.push_back(
            "A-list acceptance rates run 1–3% — treat as a swing, not a plan.");
    }
    // The festival note is pushed after the clamp and after every other reason, so it is always
    // the last entry of fitReasons.
    fit.fitScore = std::clamp(points, 5, 95);
    fit.fitReasons.push_back(std::string(profile.note));
    return fit;
}

std::vector<FestivalFit> rankFestivals(const Project& project, BudgetBand band) {
    std::vector<FestivalFit> ranked;
    ranked.reserve(kFestivals.size());
    for (const FestivalProfile& p : kFestivals) ranked.push_back(scoreFestival(p, project, band));
    // A stable sort with a strict greater-than comparator leaves equal scores in table order, so
    // the ranking is deterministic.
    std::stable_sort(ranked.begin(), ranked.end(), [](const FestivalFit& a, const FestivalFit& b) {
        return a.fitScore > b.fitScore;
    });
    return ranked;
}

// Fees sum over every festival scoring 55 or more, not just the premiere picks.
std::string festivalStrategyNote(const std::vector<FestivalFit>& ranked, const Project& project) {
    std::string worldPremiere;
    int worldCount = 0;
    std::int64_t fees = 0;
    for (const FestivalFit& f : ranked) {
        if (f.fitScore < kTargetFitScore) continue;
        fees += f.submissionFee;
        // Because the list is ranked, the two named festivals are the best-scoring world-premiere
        // targets. For example, Sundance at 71 and SXSW at 60 give "Sundance or SXSW". A third
        // qualifying world-premiere festival adds its fee but is not named.
        if (f.premiereRequirement == PremiereRequirement::World && worldCount < 2) {
            if (worldCount > 0) worldPremiere += " or ";
            worldPremiere += f.name;
            ++worldCount;
        }
    }
    // Without any qualifying world-premiere festival, a generic phrase fills the sentence in place
    // of an empty name.
    if (worldCount == 0) worldPremiere = "the strongest A/B target";
    // Only a main genre of exactly "documentary" switches the circuit wording; sub-genres are not
    // consulted.
    const std::string circuit = project.genre == "documentary" ? "doc" : "specialist";
    return "Protect the world premiere for " + worldPremiere + "; submit the genre/" + circuit +
           " circuit in the same wave with later festival dates so an A-list pass costs no "
           "calendar. Regional anchors backfill Q3–Q4 for quotes and audience awards. Budget ~$" +
           groupThousands(fees) + " in submission fees across the target list.";
}

}  // namespace orvex::core
