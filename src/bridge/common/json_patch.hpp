#pragma once
// The changes between two JSON documents as RFC 6902 operations ("add", "remove", "replace"),
// with RFC 6901 pointers. Objects are compared key by key, recursively; arrays of equal length
// element by element; an array whose length changed is replaced whole.

#include <string>
#include <string_view>

#include "bridge/common/command_table.hpp"

namespace orvex::bridge {

// Appends to `patches` (a JSON array) the operations that turn `before` into `after`; `pointer`
// is where both sit in the larger document ("" for the root).
void appendJsonDiff(const Json& before, const Json& after, const std::string& pointer,
                    Json& patches);

// A key escaped for a JSON Pointer ("~" -> "~0", "/" -> "~1").
std::string escapePointerToken(std::string_view key);

}  // namespace orvex::bridge
