#include "workspace/state_pieces.hpp"

namespace orvex::workspace {

void placePiece(core::Json& state, std::string_view pointer, core::Json value) {
    if (pointer.empty()) {
        state = std::move(value);
        return;
    }
    core::Json* target = &state;
    std::size_t start = 1;
    for (;;) {
        const std::size_t slash = pointer.find('/', start);
        const std::string key(pointer.substr(start, slash - start));
        if (slash == std::string_view::npos) {
            (*target)[key] = std::move(value);
            return;
        }
        core::Json& next = (*target)[key];
        if (!next.is_object()) next = core::Json::object();
        target = &next;
        start = slash + 1;
    }
}

core::Json assemblePieces(const std::vector<StatePiece>& pieces) {
    core::Json state = core::Json::object();
    for (const StatePiece& piece : pieces) placePiece(state, piece.pointer, piece.write());
    return state;
}

}  // namespace orvex::workspace
