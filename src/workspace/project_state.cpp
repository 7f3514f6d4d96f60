#include "workspace/project_state.hpp"

namespace orvex::workspace {

namespace {

using Pieces = std::vector<StatePiece>;

template <class T>
void addPiece(Pieces& pieces, std::string pointer, const std::shared_ptr<const T>& record) {
    pieces.push_back(
        {std::move(pointer), record, [record] { return record ? Json(*record) : Json(nullptr); }});
}

template <class T>
void addPiece(Pieces& pieces, std::string pointer, const std::optional<T>& value) {
    pieces.push_back(
        {std::move(pointer), nullptr, [value] { return value ? Json(*value) : Json(); }});
}

template <class T>
void addPiece(Pieces& pieces, std::string pointer, const T& value) {
    pieces.push_back({std::move(pointer), nullptr, [value] { return Json(value); }});
}

void addPiece(Pieces& pieces, std::string pointer,
              const std::shared_ptr<const PipelineResult>& result) {
    if (!result) {
        pieces.push_back({std::move(pointer), nullptr, [] { return Json(); }});
        return;
    }
#define ORVEX_RESULT_PIECE(name) addPiece(pieces, pointer + "/" #name, result->name);
    ORVEX_FIELDS_PipelineResult(ORVEX_RESULT_PIECE)
#undef ORVEX_RESULT_PIECE
}

}  // namespace

std::vector<StatePiece> statePieces(const ProjectState& state) {
    Pieces pieces;
    pieces.reserve(24);
#define ORVEX_STATE_PIECE(name) addPiece(pieces, "/" #name, state.name);
    ORVEX_FIELDS_ProjectState(ORVEX_STATE_PIECE)
#undef ORVEX_STATE_PIECE
    // Derived for the header and the Budget page: the ledger against the displayed budget.
    const auto budget = state.result ? state.result->budget : nullptr;
    const auto ledger = state.producerLedger;
    pieces.push_back({"/producerTotals", nullptr, [budget, ledger] {
                          return Json(core::producerTotals(budget.get(),
                                                           ledger ? *ledger : core::emptyLedger()));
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
