#include "bridge/program_commands.hpp"

#include "bridge/app_commands.hpp"
#include "bridge/auth_commands.hpp"
#include "bridge/label_commands.hpp"
#include "bridge/library_commands.hpp"

namespace orvex::bridge {

CommandTable buildProgramCommands() {
    CommandTable table;
    registerAppCommands(table);
    registerLabelCommands(table);
    registerAuthCommands(table);
    registerLibraryCommands(table, libraryRootFromEnvironment);
    // Each subsystem adds its registration call here as its commands land.
    return table;
}

}  // namespace orvex::bridge
