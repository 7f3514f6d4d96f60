#pragma once
// The kit generator: press, investor, distribution and marketing kits written from the current
// project and its pipeline result, manual edits carried over a refresh, and export file names.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/clock.hpp"
#include "core/kits/kit_context.hpp"
#include "core/kits/kit_records.hpp"

namespace orvex::core {

inline constexpr std::string_view kKitEngineVersion = "mk-2.0.0";

struct KitKindInfo {
    KitKind kind;
    std::string_view label;
    std::string_view description;
    std::string_view accent;
    std::string_view fileWord;  // the export file name's last part
};

// One kind card of the Kits page, as the bridge hands it over.
struct KitKindCard {
    KitKind kind = KitKind::Press;
    std::string label;
    std::string description;
    std::string accent;
};
#define ORVEX_FIELDS_KitKindCard(F) F(kind) F(label) F(description) F(accent)
void to_json(Json& j, const KitKindCard& v);
void from_json(const Json& j, KitKindCard& v);

// The four kinds in card order.
std::span<const KitKindInfo> kitKinds();
const KitKindInfo& kitKindInfo(KitKind kind);
std::vector<KitKindCard> kitKindCards();

// The kit of the given kind, afresh: every section "auto" or "placeholder"; generatedAt is the
// clock's time.
Kit generateKit(KitKind kind, const KitContext& context, const Clock& clock);

// The fresh kit with the producer's non-blank edits of the previous kit of the same kind kept.
Kit mergeKitEdits(const Kit& fresh, const std::optional<Kit>& previous);

// "Ledger_Part_II_Press_Kit": the title's letters, digits, underscores, hyphens and white space,
// white space runs as "_", at most 48 characters ("Project" when nothing is left), then the kind.
std::string kitFileBase(std::string_view title, KitKind kind);

// The kit PDF's file name: "<base>_<date>.pdf" for the document, "<base>_Presentation_<date>.pdf"
// for the presentation; the date (YYYY-MM-DD) is the calendar date of `localMs`, the moment in
// the producer's own time zone, as every export file name is dated.
std::string kitPdfFileName(std::string_view title, KitKind kind, bool presentation,
                           std::int64_t localMs);

}  // namespace orvex::core
