#include "bridge/program_commands.hpp"

#include <utility>

#include "bridge/app_commands.hpp"
#include "bridge/auth_commands.hpp"
#include "bridge/document_commands.hpp"
#include "bridge/export_commands.hpp"
#include "bridge/intake_commands.hpp"
#include "bridge/kit_commands.hpp"
#include "bridge/kit_pdf_commands.hpp"
#include "bridge/label_commands.hpp"
#include "bridge/library_commands.hpp"
#include "host/account_service.hpp"

namespace orvex::bridge {

namespace {

// The signed-in user's document library; a folder given in the environment wins (tests).
std::optional<std::filesystem::path> signedInLibraryRoot() {
    if (auto fromEnvironment = libraryRootFromEnvironment()) return fromEnvironment;
    return host::signedInDocumentsDir();
}

}  // namespace

CommandTable buildProgramCommands(workspace::UserChangeHook onUserChange) {
    CommandTable table;
    registerAppCommands(table);
    registerLabelCommands(table);
    registerAuthCommands(table, std::move(onUserChange));
    registerIntakeCommands(table);
    registerDocumentCommands(table);
    registerLibraryCommands(table, signedInLibraryRoot);
    registerExportCommands(table);
    registerKitCommands(table);
    registerKitPdfCommands(table);
    // Each subsystem adds its registration call here as its commands land.
    return table;
}

}  // namespace orvex::bridge
