#pragma once
// A workspace state's JSON in pieces. A piece is one part of the state object: where it sits (a
// JSON Pointer such as "/result/breakdown"; "" for the whole state), the record it is written
// from (null for small values that are cheap to write again) and how to write it. A piece whose
// record pointer is unchanged holds the same JSON as before, so the bridge need neither write
// nor compare it again.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/json.hpp"

namespace orvex::workspace {

struct StatePiece {
    std::string pointer;
    std::shared_ptr<const void> record;
    std::function<core::Json()> write;
};

// Puts a piece's JSON at its pointer inside a state object being assembled. Pointers of pieces
// are "" or plain "/field" and "/field/sub" paths (no escapes).
void placePiece(core::Json& state, std::string_view pointer, core::Json value);

// The whole state from its pieces, written afresh.
core::Json assemblePieces(const std::vector<StatePiece>& pieces);

}  // namespace orvex::workspace
