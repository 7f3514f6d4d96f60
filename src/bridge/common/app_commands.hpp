#pragma once
// Application identity and the commands that report it.

#include <string>
#include <string_view>

#include "bridge/common/command_table.hpp"
#include "orvex_version.hpp"

namespace orvex::bridge {

inline constexpr std::string_view kProductName = "ORVEX-Studio";
using orvex::kVersion;
inline constexpr std::string_view kDescription =
    "ORVEX-Studio — methodology intelligence for independent virtual production";

// The product's name and version as the program reports them ("ORVEX-Studio 1.2.3").
std::string productVersion();

// "app_info": no arguments, answers productVersion().
void registerAppCommands(CommandTable& table);

}  // namespace orvex::bridge
