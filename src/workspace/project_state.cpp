/*
 * Splits the project state into JSON pieces addressed by JSON pointers, so each part can be
 * written and compared on its own. Pieces built from shared records keep the record pointer as
 * their identity along with a comparer, while plain values are copied into a serializer closure.
 * The breakdown and the plan are split further into a shell plus one piece per scene. Derived
 * pieces (producer totals, economics view, money texts, location suggestions) are computed inside
 * closures from captured pointers, and toJson hands all the pieces to assemblePieces.
 */
#include "workspace/project_state.hpp"

#include "core/common/member_count.hpp"
#include "core/economics/economics_view.hpp"
#include "core/economics/money_texts.hpp"

namespace orvex::workspace {

using core::getField;
using core::putField;
ORVEX_CHECK_FIELDS(RunProgress, ORVEX_FIELDS_RunProgress);
ORVEX_RECORD_JSON(RunProgress, ORVEX_FIELDS_RunProgress)

namespace {

using Pieces = std::vector<StatePiece>;

template <class T>
void addPiece(Pieces& pieces, std::string pointer, const std::shared_ptr<const T>& record) {
    // The closure holds its own copy of the shared pointer, which keeps the record alive as long
    // as the piece; a null record writes JSON null.
    pieces.push_back({std::move(pointer), record,
                      [record] { return record ? Json(*record) : Json(nullptr); },
                      &sameRecordValue<T>});
}

template <class T>
void addPiece(Pieces& pieces, std::string pointer, const std::optional<T>& value) {
    // Optional and plain values carry no identity or comparer; the closure copies the value, so
    // later edits of the state do not show in it.
    pieces.push_back(
        {std::move(pointer), nullptr, [value] { return value ? Json(*value) : Json(); }});
}

template <class T>
void addPiece(Pieces& pieces, std::string pointer, const T& value) {
    pieces.push_back({std::move(pointer), nullptr, [value] { return Json(value); }});
}

// A record with a long scene list goes out as its other fields (the list written empty) and one
// piece per scene, so that an edit of one scene writes and compares that scene alone.
template <class Record>
bool sameExceptScenes(const void* held, const void* next);

template <>
bool sameExceptScenes<core::Breakdown>(const void* held, const void* next) {
    // Scene contents are left out because each scene has its own piece, but the scene count is
    // still compared, so a different number of scenes marks the shell as changed.
    const auto& a = *static_cast<const core::Breakdown*>(held);
    const auto& b = *static_cast<const core::Breakdown*>(next);
    return a.engineVersion == b.engineVersion && a.projectId == b.projectId &&
           a.parsedAt == b.parsedAt && a.format == b.format && a.pageCount == b.pageCount &&
           a.scenes.size() == b.scenes.size() && a.characters == b.characters &&
           a.locations == b.locations && a.stats == b.stats && a.warnings == b.warnings;
}

template <>
bool sameExceptScenes<core::MethodologyPlan>(const void* held, const void* next) {
    const auto& a = *static_cast<const core::MethodologyPlan*>(held);
    const auto& b = *static_cast<const core::MethodologyPlan*>(next);
    return a.engineVersion == b.engineVersion && a.projectId == b.projectId &&
           a.generatedAt == b.generatedAt && a.scenes.size() == b.scenes.size() &&
           a.summary == b.summary;
}

template <class Record>
void addSceneListPieces(Pieces& pieces, const std::string& pointer,
                        const std::shared_ptr<const Record>& record) {
    // A missing record becomes one empty piece with no scene pieces.
    if (!record) {
        pieces.push_back({pointer, nullptr, [] { return Json(); }});
        return;
    }
    pieces.push_back(
        {pointer, record, [record] { return shellJson(*record); }, &sameExceptScenes<Record>});
    using Item = typename decltype(Record::scenes)::value_type;
    for (std::size_t i = 0; i < record->scenes.size(); ++i) {
        // Shares ownership of the record, points at one of its scenes.
        std::shared_ptr<const Item> item(record, &record->scenes[i]);
        // Example: the third scene of the breakdown under /result gets the pointer
        // /result/breakdown/scenes/2.
        pieces.push_back({pointer + "/scenes/" + std::to_string(i), item,
                          [item] { return Json(*item); }, &sameRecordValue<Item>});
    }
}

void addPiece(Pieces& pieces, std::string pointer,
              const std::shared_ptr<const PipelineResult>& result) {
    if (!result) {
        pieces.push_back({std::move(pointer), nullptr, [] { return Json(); }});
        return;
    }
    // A present result gets no piece of its own; its five parts are written as separate pieces
    // under its pointer, such as /result/budget.
    addSceneListPieces(pieces, pointer + "/breakdown", result->breakdown);
    addSceneListPieces(pieces, pointer + "/plan", result->plan);
    addPiece(pieces, pointer + "/budget", result->budget);
    addPiece(pieces, pointer + "/stages", result->stages);
    addPiece(pieces, pointer + "/strategy", result->strategy);
}

}  // namespace

// Writes every field of a record through its field list, except that the scenes field is written
// as an empty array; the comparison is between literals, so each field's branch is fixed.
#define ORVEX_SHELL_FIELD(name)              \
    if (std::string_view(#name) == "scenes") \
        j[#name] = Json::array();            \
    else                                     \
        core::putField(j, #name, r.name);
Json shellJson(const core::Breakdown& r) {
    Json j = Json::object();
    ORVEX_FIELDS_Breakdown(ORVEX_SHELL_FIELD) return j;
}
Json shellJson(const core::MethodologyPlan& r) {
    Json j = Json::object();
    ORVEX_FIELDS_MethodologyPlan(ORVEX_SHELL_FIELD) return j;
}
#undef ORVEX_SHELL_FIELD

std::vector<StatePiece> statePieces(const ProjectState& state) {
    Pieces pieces;
    const std::size_t scenes =
        state.result && state.result->breakdown ? state.result->breakdown->scenes.size() : 0;
    // A size estimate: room for the state fields and derived entries, plus scene pieces for both
    // the breakdown and the plan.
    pieces.reserve(24 + 2 * scenes);
#define ORVEX_STATE_PIECE(name) addPiece(pieces, "/" #name, state.name);
    ORVEX_FIELDS_ProjectState(ORVEX_STATE_PIECE)
#undef ORVEX_STATE_PIECE
        // Derived for the header and the Budget page: the ledger against the displayed budget.
        const auto budget = state.result ? state.result->budget : nullptr;
    const auto ledger = state.producerLedger;
    // The derived closures capture shared pointers rather than the state, so they stay valid after
    // the state changes or goes away.
    pieces.push_back({"/producerTotals", nullptr, [budget, ledger] {
                          return Json(core::producerTotals(budget.get(),
                                                           ledger ? *ledger : core::emptyLedger()));
                      }});
    // Derived for the Budget and Optimize pages: the savings card, lever lists and their texts.
    const auto cost = state.costOptimization;
    pieces.push_back({"/economicsView", nullptr, [budget, cost] {
                          return Json(core::economicsView(budget.get(),
                                                          cost ? *cost : core::defaultCostState()));
                      }});
    // Every money figure the pages show, written by the host's one formatter.
    const auto strategy = state.result ? state.result->strategy : nullptr;
    const auto stages = state.result ? state.result->stages : nullptr;
    pieces.push_back(
        {"/moneyTexts", nullptr, [budget, ledger, strategy, stages, projects = state.projects] {
             return Json(core::moneyTexts(
                 budget.get(),
                 core::producerTotals(budget.get(), ledger ? *ledger : core::emptyLedger()),
                 strategy.get(), stages.get(), &projects));
         }});
    // Written again only when the breakdown changes.
    const auto breakdown = state.result ? state.result->breakdown : nullptr;
    pieces.push_back({"/locationSuggestions", breakdown, [breakdown] {
                          return breakdown ? Json(core::suggestLocationMerges(*breakdown))
                                           : Json::array();
                      }});
    return pieces;
}

Json toJson(const PipelineResult& result) {
    Json j = Json::object();
#define ORVEX_RESULT_FIELD(name) j[#name] = result.name ? Json(*result.name) : Json();
    ORVEX_FIELDS_PipelineResult(ORVEX_RESULT_FIELD)
#undef ORVEX_RESULT_FIELD
        return j;
}

Json toJson(const ProjectState& state) {
    return assemblePieces(statePieces(state));
}

}  // namespace orvex::workspace
