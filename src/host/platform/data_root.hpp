#pragma once
// Where ORVEX-Studio keeps its data on this computer.
//
//   R = $XDG_CONFIG_HOME (default ~/.config) / "ORVEX-Studio"
//   R/users/{id}/projects/    the account's project database
//   R/users/{id}/documents/   the account's document library
//   R/users/{id}/settings.json

#include <filesystem>
#include <optional>
#include <string>

namespace orvex::host {

inline constexpr const char* kAppFolderName = "ORVEX-Studio";
inline constexpr const char* kLegacyFolderName = "ORVEX-Studio Documents";

// R; throws workspace::AccountError when the system has no configuration folder.
std::filesystem::path appDataRoot();
// Creates R and R/users with all missing parents.
void ensureAppDirs(const std::filesystem::path& root);

std::filesystem::path userDir(const std::filesystem::path& root, const std::string& userId);
std::filesystem::path userProjectsDir(const std::filesystem::path& root, const std::string& userId);
std::filesystem::path userDocumentsDir(const std::filesystem::path& root,
                                       const std::string& userId);

// The user's Documents folder (`xdg-user-dir DOCUMENTS`, else ~/Documents); nullopt when the
// system knows no home folder.
std::optional<std::filesystem::path> userDocumentsFolder();

}  // namespace orvex::host
