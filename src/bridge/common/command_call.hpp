#pragma once
// Reading one command call as a shell receives it from its page: the JSON text
// {"command": name, "args": {...}}. Both shells read calls through here, so they refuse the same
// calls with the same texts.

#include <optional>
#include <string>
#include <string_view>

#include "bridge/common/command_table.hpp"

namespace orvex::bridge {

// Deeper nesting than this is refused before the text is parsed: parsing and copying JSON
// recurse once per level, and a body of a few hundred thousand "[" would exhaust the stack.
inline constexpr int kMaxCallNesting = 512;

struct CommandCall {
    std::string command;
    Json args;  // the "args" value as sent (null when absent)
};

struct ReadCall {
    std::optional<CommandCall> call;
    std::string error;  // set when `call` is empty
    // The call's "id" as sent, when the text is an object that has one (also for a malformed
    // call): a shell that carries many calls over one connection answers each under its id.
    Json id;
};

// True when no array or object in `text` opens more than `limit` levels deep (brackets inside
// JSON strings do not count). Linear in the text, without recursion.
bool nestingWithin(std::string_view text, int limit);

ReadCall readCommandCall(std::string_view text);

}  // namespace orvex::bridge
