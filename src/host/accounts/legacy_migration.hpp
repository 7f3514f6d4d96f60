#pragma once
// One-time import of the documents kept in the legacy single-user folder
// ("ORVEX-Studio Documents" in the user's Documents folder) into a first account.
//
// The account's initial password is an installation setting: the environment variable
// ORVEX_MIGRATION_PASSWORD. Without it no account is created (there is no built-in password);
// the import is skipped with a line on standard error and tried again at the next start.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace orvex::host {

inline constexpr const char* kMigrationPasswordVariable = "ORVEX_MIGRATION_PASSWORD";
inline constexpr const char* kMigrationUsername = "producer";
inline constexpr const char* kMigrationDisplayName = "Producer";
// Folders nested deeper than this are not imported.
inline constexpr int kMaxLegacyDepth = 64;

// Copies the plain files and folders under `source` into `destination` (made private), keeping
// files that already exist there. Symbolic links are never followed: a link, a device or a pipe
// is left out and named on `log`. Returns the first failure's text, empty on success.
std::string copyLegacyTree(const std::filesystem::path& source,
                           const std::filesystem::path& destination, std::ostream& log);

// Runs the import when the account list is empty and the legacy folder exists; returns true when
// this call imported. Never throws: a failed import leaves no account or folder of its own behind,
// is reported on `log`, and is tried again at the next start, while signing in and registering go
// on as usual.
bool migrateLegacyDocuments(const std::filesystem::path& root,
                            const std::optional<std::filesystem::path>& documentsFolder,
                            std::ostream& log);

}  // namespace orvex::host
