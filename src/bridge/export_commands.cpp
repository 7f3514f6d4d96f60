/*
 * Registers no commands; the table is left untouched.
 */
#include "bridge/export_commands.hpp"

namespace orvex::bridge {

void registerExportCommands(CommandTable& table) { (void)table; }

}  // namespace orvex::bridge
