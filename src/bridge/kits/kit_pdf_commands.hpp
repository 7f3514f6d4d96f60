/*
 * Declares registerKitPdfCommands, which adds kit PDF commands to a table.
 */
#pragma once

#include "bridge/common/command_table.hpp"

namespace orvex::bridge {

void registerKitPdfCommands(CommandTable& table);

}  // namespace orvex::bridge
