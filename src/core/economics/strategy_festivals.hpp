#pragma once
// The built-in festival list, festival fit scoring and the festival strategy note.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/economics/strategy_records.hpp"

namespace orvex::core {

struct GenrePoints {
    std::string_view genre;
    int points = 0;
};

// One entry of the built-in festival list.
struct FestivalProfile {
    std::string_view name;
    FestivalTier tier = FestivalTier::A;
    SubmissionWindow submissionWindow;
    int festivalMonth = 1;
    PremiereRequirement premiereRequirement = PremiereRequirement::None;
    std::int64_t submissionFee = 0;
    std::span<const GenrePoints> genreFit;  // genre key → points
    std::span<const BudgetBand> bands;      // bands it usually selects from
    std::string_view note;
};

// The twelve festivals in list order (the order breaks ties).
std::span<const FestivalProfile> festivalProfiles();

// Fit of one festival for the project at the band; starts at 45, clamped to 5..95.
FestivalFit scoreFestival(const FestivalProfile& profile, const Project& project, BudgetBand band);

// Every festival scored and sorted by fit from high to low; ties keep list order.
std::vector<FestivalFit> rankFestivals(const Project& project, BudgetBand band);

// The note on premiere protection and submission fees over the ranked list.
std::string festivalStrategyNote(const std::vector<FestivalFit>& ranked, const Project& project);

}  // namespace orvex::core
