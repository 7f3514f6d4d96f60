#pragma once
// Commands of the document templates: the catalog and a project's default fill. Filled forms
// become documents through the library workspace ("createFromTemplate").

#include "bridge/common/command_table.hpp"
#include "core/common/clock.hpp"

namespace orvex::bridge {

// `clock` gives today's date for default fills and empty dates; it must outlive the table.
void registerDocumentCommands(CommandTable& table, const core::Clock& clock);
// The same with this machine's local wall clock.
void registerDocumentCommands(CommandTable& table);

}  // namespace orvex::bridge
