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

// Copies the contents of `source` into `destination`, keeping files that already exist there.
// Throws workspace::AccountError "Create dest failed: ..." or "Migrate copy failed: ...; ...".
void copyDirMerge(const std::filesystem::path& source, const std::filesystem::path& destination);
// The second attempt of copyDirMerge; returns the first failure's text (empty on success).
std::string copyRecursive(const std::filesystem::path& source,
                          const std::filesystem::path& destination);

// Runs the import when the account list is empty and the legacy folder exists. Returns true when
// this call imported. Failures of the copy throw; a missing password setting is reported on `log`.
bool migrateLegacyDocuments(const std::filesystem::path& root,
                            const std::optional<std::filesystem::path>& documentsFolder,
                            std::ostream& log);

}  // namespace orvex::host
