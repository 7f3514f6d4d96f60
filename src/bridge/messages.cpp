/*
 * Builds the bridge's own failure texts: unknown command, arguments that are not an object, a
 * missing or mistyped key, and a failure without a message. Some texts wrap names in backticks
 * through `quoted` and others leave them bare.
 */
#include "bridge/messages.hpp"

namespace orvex::bridge::messages {

namespace {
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
    // For command "foo" and key "id" this gives: invalid args `id` for command `foo`: command foo
    // missing required key id.
    return "invalid args " + quoted(key) + " for command " + quoted(command) + ": command " +
           std::string(command) + " missing required key " + std::string(key);
}

std::string mistypedArgument(std::string_view command, std::string_view key, std::string_view got,
                             std::string_view expected) {
    return "invalid args " + quoted(key) + " for command " + quoted(command) +
           ": invalid type: " + std::string(got) + ", expected " + std::string(expected);
}

std::string unexpectedFailure(std::string_view command) {
    return "command " + std::string(command) + " failed";
}

}  // namespace orvex::bridge::messages
