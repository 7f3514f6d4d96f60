/*
 * Adds no commands; the table passed in is left as it was.
 */
#include "bridge/kit_commands.hpp"

namespace orvex::bridge {

void registerKitCommands(CommandTable& table) { (void)table; }

}  // namespace orvex::bridge
