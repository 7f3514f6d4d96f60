/*
 * Declares the kit PDF command registration over the command table.
 */
#pragma once

#include "bridge/command_table.hpp"

namespace orvex::bridge {

void registerKitPdfCommands(CommandTable& table);

}  // namespace orvex::bridge
