/*
 * Declares registerExportCommands over the bridge command table.
 */
#pragma once

#include "bridge/command_table.hpp"

namespace orvex::bridge {

void registerExportCommands(CommandTable& table);

}  // namespace orvex::bridge
