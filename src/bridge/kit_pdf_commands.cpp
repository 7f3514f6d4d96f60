/*
 * Adds no kit PDF commands; the given table stays unchanged.
 */
#include "bridge/kit_pdf_commands.hpp"

namespace orvex::bridge {

void registerKitPdfCommands(CommandTable& table) { (void)table; }

}  // namespace orvex::bridge
