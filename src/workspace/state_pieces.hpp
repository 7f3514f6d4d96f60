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
    // Optional: true when two records of this piece (the held one, the new one) write the same
    // JSON although they are different objects, so the held JSON is kept.
    bool (*sameValue)(const void* held, const void* next) = nullptr;
};

// sameValue for a piece whose record is a T compared with its operator==.
template <class T>
bool sameRecordValue(const void* held, const void* next) {
    return *static_cast<const T*>(held) == *static_cast<const T*>(next);
}

// Puts a piece's JSON at its pointer inside a state object being assembled. Pointers of pieces
// are "" or plain "/field" and "/field/sub" paths (no escapes); a last token of digits under an
// array is an index into it (a list written item by item, in order).
void placePiece(core::Json& state, std::string_view pointer, core::Json value);

// The whole state from its pieces, written afresh.
core::Json assemblePieces(const std::vector<StatePiece>& pieces);

}  // namespace orvex::workspace
