/*
 * Gives the strategy records their JSON form. It holds wire-name tables for the three enums and
 * field-list-driven to_json and from_json for each record. It also holds two small text helpers
 * used by the scoring code. RoiScenario is written by hand so that its optional equity multiple
 * goes through putStrategyField.
 */
#include "core/economics/strategy_records.hpp"

#include <array>

#include "core/common/member_count.hpp"

namespace orvex::core {

namespace {

// Names are indexed by enum declaration order, so each array must keep the same order and length
// as its enum in the header.
constexpr std::array<std::string_view, 5> kBudgetBandNames{"micro", "low", "mid-low", "mid",
                                                           "elevated"};
constexpr std::array<std::string_view, 4> kFestivalTierNames{"A", "B", "GENRE", "REGIONAL"};
constexpr std::array<std::string_view, 4> kPremiereNames{"world", "international", "regional",
                                                         "none"};

// The equity multiple has no value without equity: it is written as null rather than omitted, so
// that readers see the key and know the figure is undefined, not missing.
void putStrategyField(Json& j, const char* key, const std::optional<double>& value) {
    j[key] = value ? jsonNumber(*value) : Json(nullptr);
}
// Every other field type falls back to the shared putField. For the equity multiple, overload
// resolution prefers the non-template optional<double> overload.
template <class T>
void putStrategyField(Json& j, const char* key, const T& value) {
    putField(j, key, value);
}

}  // namespace

ORVEX_WIRE_ENUM_FUNCTIONS(BudgetBand, kBudgetBandNames, "budget band")
ORVEX_WIRE_ENUM_FUNCTIONS(FestivalTier, kFestivalTierNames, "festival tier")
ORVEX_WIRE_ENUM_FUNCTIONS(PremiereRequirement, kPremiereNames, "premiere requirement")

std::string quotedBand(BudgetBand band) {
    // Example: BudgetBand::MidLow becomes the text mid-low wrapped in double quote characters.
    return "\"" + std::string(toString(band)) + "\"";
}

bool isGenreFilm(std::string_view genre) {
    // Only exact, case-sensitive matches count, so "fantasy" or "Horror" is not a genre film here.
    return genre == "horror" || genre == "thriller" || genre == "action" || genre == "scifi";
}

ORVEX_CHECK_FIELDS(SubmissionWindow, ORVEX_FIELDS_SubmissionWindow);
ORVEX_RECORD_JSON(SubmissionWindow, ORVEX_FIELDS_SubmissionWindow)
ORVEX_CHECK_FIELDS(FestivalFit, ORVEX_FIELDS_FestivalFit);
ORVEX_RECORD_JSON(FestivalFit, ORVEX_FIELDS_FestivalFit)
ORVEX_CHECK_FIELDS(DistributionPath, ORVEX_FIELDS_DistributionPath);
ORVEX_RECORD_JSON(DistributionPath, ORVEX_FIELDS_DistributionPath)
ORVEX_CHECK_FIELDS(MarketingPhase, ORVEX_FIELDS_MarketingPhase);
ORVEX_RECORD_JSON(MarketingPhase, ORVEX_FIELDS_MarketingPhase)
ORVEX_CHECK_FIELDS(MarketingPlan, ORVEX_FIELDS_MarketingPlan);
ORVEX_RECORD_JSON(MarketingPlan, ORVEX_FIELDS_MarketingPlan)
ORVEX_CHECK_FIELDS(WaterfallStep, ORVEX_FIELDS_WaterfallStep);
ORVEX_RECORD_JSON(WaterfallStep, ORVEX_FIELDS_WaterfallStep)
ORVEX_CHECK_FIELDS(CapitalStack, ORVEX_FIELDS_CapitalStack);
ORVEX_RECORD_JSON(CapitalStack, ORVEX_FIELDS_CapitalStack)
ORVEX_CHECK_FIELDS(RoiModel, ORVEX_FIELDS_RoiModel);
ORVEX_RECORD_JSON(RoiModel, ORVEX_FIELDS_RoiModel)
ORVEX_CHECK_FIELDS(Strategy, ORVEX_FIELDS_Strategy);
ORVEX_RECORD_JSON(Strategy, ORVEX_FIELDS_Strategy)

#define ORVEX_STRATEGY_PUT_FIELD(name) putStrategyField(j, #name, v.name);
void to_json(Json& j, const RoiScenario& v) {
    j = Json::object();
    ORVEX_FIELDS_RoiScenario(ORVEX_STRATEGY_PUT_FIELD)
}
// Reading uses the generic per-field getter, the same as the macro-generated records.
void from_json(const Json& j, RoiScenario& v) {
    ORVEX_FIELDS_RoiScenario(ORVEX_JSON_GET_FIELD)
}
#undef ORVEX_STRATEGY_PUT_FIELD

}  // namespace orvex::core
