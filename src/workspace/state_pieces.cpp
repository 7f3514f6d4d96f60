/*
 * Builds a workspace state's JSON from its pieces by writing each piece's JSON at its pointer and
 * creating objects along the way. Pieces are placed in list order, so a later piece overwrites or
 * extends what an earlier one placed.
 */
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
        // For "/result/breakdown", the first pass takes "result" and the second takes "breakdown",
        // where slash is npos and substr runs to the end.
        const std::string key(pointer.substr(start, slash - start));
        if (slash == std::string_view::npos) {
            // A last token made only of digits, under an array, is an index. The array is grown
            // with nulls to reach it; for example, "/days/3" on a one-item array resizes it to
            // four items.
            if (target->is_array() && !key.empty() &&
                key.find_first_not_of("0123456789") == std::string::npos) {
                const auto index = static_cast<std::size_t>(std::stoul(key));
                if (index >= target->size())
                    target->get_ref<core::Json::array_t&>().resize(index + 1);
                (*target)[index] = std::move(value);
                return;
            }
            (*target)[key] = std::move(value);
            return;
        }
        core::Json& next = (*target)[key];
        // A scalar or null met along the path becomes an empty object so the path can go on. An
        // existing object or array is kept, so pieces placed earlier survive.
        if (!next.is_object() && !next.is_array()) next = core::Json::object();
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
