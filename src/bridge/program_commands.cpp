/*
 * Builds the whole program's command table by calling each subsystem's registration in turn, then
 * applies the sign-in rule over the finished table. The session workspace yields the
 * signed-in-user query, which both the library's root source and the sign-in gate reuse.
 */
#include "bridge/program_commands.hpp"

#include <utility>

#include "bridge/accounts/session_workspace.hpp"
#include "bridge/analysis/label_commands.hpp"
#include "bridge/common/app_commands.hpp"
#include "bridge/documents/document_commands.hpp"
#include "bridge/exports/export_commands.hpp"
#include "bridge/intake/intake_commands.hpp"
#include "bridge/kits/kit_commands.hpp"
#include "bridge/kits/kit_pdf_commands.hpp"
#include "bridge/library/library_commands.hpp"
#include "host/platform/data_root.hpp"

namespace orvex::bridge {

CommandTable buildProgramCommands(const std::filesystem::path& dataRoot,
                                  workspace::UserChangeHook onUserChange) {
    CommandTable table;
    registerAppCommands(table);
    registerLabelCommands(table);
    const SignedInUser signedIn =
        registerSessionWorkspace(table, dataRoot, std::move(onUserChange));
    registerIntakeCommands(table);
    registerDocumentCommands(table);
    // The library is always the signed-in user's own, as the session knows them.
    registerLibraryCommands(table, [signedIn, dataRoot]() -> std::optional<std::filesystem::path> {
        // The library root is looked up again on every call, so it follows the current user rather
        // than whoever was signed in at build time.
        if (const auto id = signedIn()) return host::userDocumentsDir(dataRoot, *id);
        return std::nullopt;
    });
    registerExportCommands(table);
    registerKitCommands(table);
    registerKitPdfCommands(table);
    // Each subsystem adds its registration call here as its commands land.
    table.requireSignIn([signedIn] { return signedIn().has_value(); },
                        {std::begin(kSignedOutCommands), std::end(kSignedOutCommands)});
    return table;
}

}  // namespace orvex::bridge
