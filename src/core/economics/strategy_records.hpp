#pragma once
// The release and finance strategy built from the hybrid budget: budget band, ranked festivals,
// distribution paths, marketing phases and the return-on-investment model.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/common/enum_json.hpp"

namespace orvex::core {

inline constexpr std::string_view kStrategyEngineVersion = "sb-1.2.0";

// Declaration order is the order of the bands from smallest to largest.
enum class BudgetBand { Micro, Low, MidLow, Mid, Elevated };
enum class FestivalTier { A, B, Genre, Regional };
enum class PremiereRequirement { World, International, Regional, None };

// Wire names: "micro", "low", "mid-low", "mid", "elevated"; "A", "B", "GENRE", "REGIONAL";
// "world", "international", "regional", "none".
ORVEX_DECLARE_WIRE_ENUM(BudgetBand)
ORVEX_DECLARE_WIRE_ENUM(FestivalTier)
ORVEX_DECLARE_WIRE_ENUM(PremiereRequirement)

// Months 1 to 12.
struct SubmissionWindow {
    int opens = 1;
    int closes = 12;
    bool operator==(const SubmissionWindow&) const = default;
};

struct FestivalFit {
    std::string name;
    FestivalTier tier = FestivalTier::A;
    SubmissionWindow submissionWindow;
    int festivalMonth = 1;
    PremiereRequirement premiereRequirement = PremiereRequirement::None;
    std::int64_t submissionFee = 0;
    int fitScore = 0;                     // 5 to 95
    std::vector<std::string> fitReasons;  // the festival's note is always last
    bool operator==(const FestivalFit&) const = default;
};

struct DistributionPath {
    std::string key;
    std::string label;
    std::string description;
    std::int64_t upfrontCost = 0;
    int timelineMonths = 0;
    std::string revenueCharacter;
    bool recommended = false;
    std::vector<std::string> fitReasons;
    bool operator==(const DistributionPath&) const = default;
};

struct MarketingPhase {
    std::string phase;
    std::string timing;
    double budgetShare = 0;  // fraction of the total allocation
    std::vector<std::string> actions;
    bool operator==(const MarketingPhase&) const = default;
};

struct MarketingPlan {
    std::int64_t totalAllocation = 0;
    std::vector<MarketingPhase> phases;
    std::string positioningNote;
    bool operator==(const MarketingPlan&) const = default;
};

struct WaterfallStep {
    std::string stage;
    double amount = 0;     // taken at this step
    double remaining = 0;  // left after it
    bool operator==(const WaterfallStep&) const = default;
};

struct RoiScenario {
    std::string key;
    std::string label;
    std::int64_t grossUltimates = 0;
    std::vector<WaterfallStep> waterfall;
    std::int64_t equityReturned = 0;
    // Two decimals; absent (written as null) when the equity stack is 0 and there is no multiple.
    std::optional<double> equityMultiple;
    std::int64_t netProfitToProducer = 0;
    bool operator==(const RoiScenario&) const = default;
};

struct CapitalStack {
    std::int64_t equity = 0;
    std::int64_t debt = 0;
    std::int64_t softMoney = 0;
    bool operator==(const CapitalStack&) const = default;
};

struct RoiModel {
    std::int64_t budgetTotal = 0;
    CapitalStack stack;
    std::vector<RoiScenario> scenarios;  // conservative, base, upside
    std::int64_t breakEvenUltimate = 0;
    std::string sensitivityNote;
    bool operator==(const RoiModel&) const = default;
};

struct Strategy {
    std::string engineVersion{kStrategyEngineVersion};
    std::string projectId;
    std::string generatedAt;
    BudgetBand budgetBand = BudgetBand::Micro;
    std::vector<FestivalFit> festivals;  // ranked
    std::string festivalStrategyNote;
    std::vector<DistributionPath> distribution;  // recommended first
    MarketingPlan marketing;
    RoiModel roi;
    bool operator==(const Strategy&) const = default;
};

// "micro", "low", ... between straight double quotes, as the texts quote a band.
std::string quotedBand(BudgetBand band);

// Genre films are horror, thriller, action and scifi (the project's main genre only).
bool isGenreFilm(std::string_view genre);

// Field lists in wire order (serialisers and the interface's generated types share them).
#define ORVEX_FIELDS_SubmissionWindow(F) F(opens) F(closes)
// clang-format off
#define ORVEX_FIELDS_FestivalFit(F)                                                      \
    F(name)                                                                              \
    F(tier) F(submissionWindow) F(festivalMonth) F(premiereRequirement) F(submissionFee) \
        F(fitScore) F(fitReasons)
// clang-format on
// clang-format off
#define ORVEX_FIELDS_DistributionPath(F)                                                        \
    F(key)                                                                                      \
    F(label) F(description) F(upfrontCost) F(timelineMonths) F(revenueCharacter) F(recommended) \
        F(fitReasons)
// clang-format on
#define ORVEX_FIELDS_MarketingPhase(F) F(phase) F(timing) F(budgetShare) F(actions)
#define ORVEX_FIELDS_MarketingPlan(F) F(totalAllocation) F(phases) F(positioningNote)
#define ORVEX_FIELDS_WaterfallStep(F) F(stage) F(amount) F(remaining)
// clang-format off
#define ORVEX_FIELDS_RoiScenario(F)                                             \
    F(key)                                                                      \
    F(label) F(grossUltimates) F(waterfall) F(equityReturned) F(equityMultiple) \
        F(netProfitToProducer)
// clang-format on
#define ORVEX_FIELDS_CapitalStack(F) F(equity) F(debt) F(softMoney)
// clang-format off
#define ORVEX_FIELDS_RoiModel(F) \
    F(budgetTotal) F(stack) F(scenarios) F(breakEvenUltimate) F(sensitivityNote)
// clang-format on
// clang-format off
#define ORVEX_FIELDS_Strategy(F)                                                                   \
    F(engineVersion)                                                                               \
    F(projectId) F(generatedAt) F(budgetBand) F(festivals) F(festivalStrategyNote) F(distribution) \
        F(marketing) F(roi)
// clang-format on

ORVEX_DECLARE_JSON(SubmissionWindow)
ORVEX_DECLARE_JSON(FestivalFit)
ORVEX_DECLARE_JSON(DistributionPath)
ORVEX_DECLARE_JSON(MarketingPhase)
ORVEX_DECLARE_JSON(MarketingPlan)
ORVEX_DECLARE_JSON(WaterfallStep)
ORVEX_DECLARE_JSON(RoiScenario)
ORVEX_DECLARE_JSON(CapitalStack)
ORVEX_DECLARE_JSON(RoiModel)
ORVEX_DECLARE_JSON(Strategy)

}  // namespace orvex::core
