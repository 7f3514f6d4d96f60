/*
 * Reads a shell's call text into a command name, its arguments and its id. Before parsing,
 * nestingWithin scans the brackets outside strings in one pass, so deeply nested text is refused
 * without recursion. The text is then parsed without exceptions and must be an object with a
 * string "command".
 */
#include "bridge/common/command_call.hpp"

#include "bridge/common/messages.hpp"

namespace orvex::bridge {

bool nestingWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // Inside a string, a backslash escapes the next character, so \" does not close the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > limit) return false;
                break;
            case ']':
            case '}':
                // Unbalanced closing brackets can push depth below zero; such text then fails the
                // parse that follows.
                --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

ReadCall readCommandCall(std::string_view text) {
    if (!nestingWithin(text, kMaxCallNesting)) return {std::nullopt, messages::callNestedTooDeep()};
    Json call = Json::parse(text, nullptr, false);
    if (call.is_discarded() || !call.is_object()) return {std::nullopt, messages::malformedCall()};
    const auto idField = call.find("id");
    // The id is taken before the command is checked, so a malformed call still carries it; an
    // absent id gives null.
    Json id = idField == call.end() ? Json() : std::move(*idField);
    const auto command = call.find("command");
    if (command == call.end() || !command->is_string()) {
        return {std::nullopt, messages::malformedCall(), std::move(id)};
    }
    const auto args = call.find("args");
    return {
        CommandCall{command->get<std::string>(), args == call.end() ? Json() : std::move(*args)},
        {},
        std::move(id)};
}

}  // namespace orvex::bridge
