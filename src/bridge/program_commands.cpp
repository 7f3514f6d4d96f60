#include "bridge/program_commands.hpp"

#include <utility>

#include "bridge/accounts/auth_commands.hpp"
#include "bridge/analysis/label_commands.hpp"
#include "bridge/common/app_commands.hpp"
#include "bridge/documents/document_commands.hpp"
#include "bridge/exports/export_commands.hpp"
#include "bridge/intake/intake_commands.hpp"
#include "bridge/kits/kit_commands.hpp"
#include "bridge/kits/kit_pdf_commands.hpp"
#include "bridge/library/library_commands.hpp"
#include "host/accounts/account_service.hpp"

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
