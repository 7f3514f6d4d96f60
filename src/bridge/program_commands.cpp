#include "bridge/program_commands.hpp"

#include <utility>

#include "bridge/app_commands.hpp"
#include "bridge/auth_commands.hpp"
#include "bridge/document_commands.hpp"
#include "bridge/intake_commands.hpp"
#include "bridge/label_commands.hpp"

namespace orvex::bridge {

CommandTable buildProgramCommands(workspace::UserChangeHook onUserChange) {
    CommandTable table;
    registerAppCommands(table);
    registerLabelCommands(table);
    registerAuthCommands(table, std::move(onUserChange));
    registerIntakeCommands(table);
    registerDocumentCommands(table);
    // Each subsystem adds its registration call here as its commands land.
    return table;
}

}  // namespace orvex::bridge
