#pragma once
// Failure texts of the bridge itself (a command's own failures are its subsystem's texts).

#include <string>
#include <string_view>

namespace orvex::bridge::messages {

std::string unknownCommand(std::string_view command);
std::string argumentsNotAnObject(std::string_view command);
std::string missingArgument(std::string_view command, std::string_view key);
std::string mistypedArgument(std::string_view command, std::string_view key, std::string_view got,
                             std::string_view expected);
// A failure that carried no message of its own.
std::string unexpectedFailure(std::string_view command);

}  // namespace orvex::bridge::messages
