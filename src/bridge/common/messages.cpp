/*
 * Builds the user-facing failure texts from command and argument names. Names in the "invalid
 * args" texts are wrapped in backticks by quoted, while the other texts use them bare.
 */
#include "bridge/common/messages.hpp"

#include "bridge/common/command_call.hpp"

namespace orvex::bridge::messages {

namespace {
// Wraps a name in backticks, e.g. `project_call`.
std::string quoted(std::string_view s) {
    return "`" + std::string(s) + "`";
}
}  // namespace

std::string unknownCommand(std::string_view command) {
    return "command " + std::string(command) + " not found";
}

std::string argumentsNotAnObject(std::string_view command) {
    return "invalid args for command " + quoted(command) +
           ": expected an object of named arguments";
}

std::string missingArgument(std::string_view command, std::string_view key) {
    // missingArgument("x", "k") gives "invalid args `k` for command `x`: command x missing
    // required key k".
    return "invalid args " + quoted(key) + " for command " + quoted(command) + ": command " +
           std::string(command) + " missing required key " + std::string(key);
}

std::string mistypedArgument(std::string_view command, std::string_view key,
                             std::string_view expected, std::string_view problem) {
    return "invalid args " + quoted(key) + " for command " + quoted(command) + ": must be " +
           std::string(expected) + ", but " + std::string(problem);
}

std::string malformedCall() {
    return "Malformed command call.";
}

std::string callNestedTooDeep() {
    // The depth in the text comes from kMaxCallNesting, so it always matches the limit that
    // command_call.hpp declares.
    return "The command call is nested more than " + std::to_string(kMaxCallNesting) +
           " levels deep.";
}

std::string notSignedIn() {
    return "Not signed in";
}

std::string unexpectedFailure(std::string_view command) {
    return "command " + std::string(command) + " failed";
}

}  // namespace orvex::bridge::messages
