#pragma once
// The shared text blocks the kits are written from. Each is a pure function of the kit context;
// the blocks that stand as a whole section also say whether their text came from project data
// ("auto") or is a prompt for the producer ("placeholder").

#include <cstddef>
#include <string>
#include <string_view>

#include "core/kits/kit_context.hpp"
#include "core/kits/kit_records.hpp"

namespace orvex::core {

struct KitBlock {
    std::string body;
    SectionSource source = SectionSource::Auto;
};

// Who a kit is for: press kits carry no money, terms or planner remarks.
enum class KitAudience { Press, Business };

// The engine's traditional-versus-hybrid difference in words: a saving as "6.7% engine
// savings", a cost increase as "hybrid 6.7% above traditional", no difference as "no engine
// savings".
std::string engineSavingsNote(const BudgetTotals& totals);
// "Engine-identified savings: $90,000 (6.7%)", "Engine-identified cost increase: $90,000 (hybrid
// 6.7% above traditional)" or "Engine-identified savings: none (hybrid equals traditional)".
std::string engineSavingsLine(const BudgetTotals& totals);

// Production facts.
std::string castRoster(const KitContext& context,
                       KitAudience audience = KitAudience::Business);  // A
std::string locationList(const KitContext& context);                   // B
std::string methodologySummary(const KitContext& context);             // C
// The split and the priced schedule, without the planner's remarks or incentives (press).
std::string pressMethodologyNote(const KitContext& context);
std::string topDepartments(const Budget& budget, std::size_t n);  // D
std::string budgetOverview(const KitContext& context);            // E
std::string costOptSummary(const KitContext& context);            // F
std::string stageShortlist(const KitContext& context,
                           KitAudience audience = KitAudience::Business);  // G
std::string complexitySignals(const KitContext& context);                  // H
std::string creativeAnchors(const KitContext& context, std::size_t n,
                            KitAudience audience = KitAudience::Business);  // I

// Story and production narrative.
KitBlock loglineBlock(const KitContext& context);     // J
KitBlock synopsisBlock(const KitContext& context);    // K
KitBlock directorsVision(const KitContext& context);  // L
KitBlock visualStyle(const KitContext& context,
                     KitAudience audience = KitAudience::Business);  // M
KitBlock productionHighlights(const KitContext& context,
                              KitAudience audience = KitAudience::Business);  // N
KitBlock productionNotes(const KitContext& context,
                         KitAudience audience = KitAudience::Business);  // O

// Market and audience.
KitBlock taglineBlock(const Project& project, std::string_view loglineBody);  // P
KitBlock marketAudience(const KitContext& context);                           // Q
KitBlock roiNarrative(const KitContext& context);                             // R
KitBlock riskFactors(const KitContext& context);                              // S
KitBlock deliverablesChecklist(const KitContext& context);                    // T
KitBlock campaignIdeas(const KitContext& context);                            // U
KitBlock audiencePersonas(const Project& project);                            // V

// The strategy's budget band, or "TBD" without a strategy.
std::string budgetBandText(const KitContext& context);
// "placeholder" unless `filled`.
inline SectionSource sourceFor(bool filled) {
    return filled ? SectionSource::Auto : SectionSource::Placeholder;
}

}  // namespace orvex::core
