#pragma once
// Application identity and the commands that report it.

#include <string_view>

#include "bridge/common/command_table.hpp"

namespace orvex::bridge {

inline constexpr std::string_view kProductName = "ORVEX-Studio";
inline constexpr std::string_view kVersion = "0.2.0";
inline constexpr std::string_view kDescription =
    "ORVEX-Studio — methodology intelligence for independent virtual production";

// "app_info": no arguments, answers "ORVEX-Studio 0.2.0".
void registerAppCommands(CommandTable& table);

}  // namespace orvex::bridge
