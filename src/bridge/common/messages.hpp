#pragma once
// Failure texts of the bridge itself (a command's own failures are its subsystem's texts).

#include <string>
#include <string_view>

namespace orvex::bridge::messages {

std::string unknownCommand(std::string_view command);
std::string argumentsNotAnObject(std::string_view command);
std::string missingArgument(std::string_view command, std::string_view key);
// A present value that does not decode: what it must be, and what was wrong with it.
std::string mistypedArgument(std::string_view command, std::string_view key,
                             std::string_view expected, std::string_view problem);
// A call text that is not {"command": name, "args": {...}}.
std::string malformedCall();
// A call text nested deeper than the bridge reads.
std::string callNestedTooDeep();
// A command that needs a signed-in user, called while nobody is signed in.
std::string notSignedIn();
// A failure that carried no message of its own.
std::string unexpectedFailure(std::string_view command);

}  // namespace orvex::bridge::messages
