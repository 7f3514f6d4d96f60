/*
 * Declares registerKitCommands, which adds kit commands to a command table.
 */
#pragma once

#include "bridge/common/command_table.hpp"

namespace orvex::bridge {

void registerKitCommands(CommandTable& table);

}  // namespace orvex::bridge
