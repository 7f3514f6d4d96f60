/*
 * Joins the product name and version into one text and registers "app_info", which takes no
 * arguments and answers with that text.
 */
#include "bridge/common/app_commands.hpp"

#include <string>

namespace orvex::bridge {

std::string productVersion() {
    return std::string(kProductName) + " " + std::string(kVersion);
}

void registerAppCommands(CommandTable& table) {
    table.add("app_info", [] { return productVersion(); });
}

}  // namespace orvex::bridge
