/*
 * Declares the kit command registration over the bridge's command table.
 */
#pragma once

#include "bridge/command_table.hpp"

namespace orvex::bridge {

void registerKitCommands(CommandTable& table);

}  // namespace orvex::bridge
