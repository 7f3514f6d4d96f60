#include "bridge/common/app_commands.hpp"

#include <string>

namespace orvex::bridge {

void registerAppCommands(CommandTable& table) {
    table.add("app_info", [] { return std::string(kProductName) + " " + std::string(kVersion); });
}

}  // namespace orvex::bridge
