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

// Production facts.
std::string castRoster(const KitContext& context);                      // A
std::string locationList(const KitContext& context);                    // B
std::string methodologySummary(const KitContext& context);              // C
std::string topDepartments(const Budget& budget, std::size_t n);        // D
std::string budgetOverview(const KitContext& context);                  // E
std::string costOptSummary(const KitContext& context);                  // F
std::string stageShortlist(const KitContext& context);                  // G
std::string complexitySignals(const KitContext& context);               // H
std::string creativeAnchors(const KitContext& context, std::size_t n);  // I

// Story and production narrative.
KitBlock loglineBlock(const KitContext& context);          // J
KitBlock synopsisBlock(const KitContext& context);         // K
KitBlock directorsVision(const KitContext& context);       // L
KitBlock visualStyle(const KitContext& context);           // M
KitBlock productionHighlights(const KitContext& context);  // N
KitBlock productionNotes(const KitContext& context);       // O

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
