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

// R, the one data folder of the program; nothing when the system names no configuration or home
// folder (the program then refuses to start rather than write somewhere else).
std::optional<std::filesystem::path> appDataRoot();
inline constexpr const char* kNoDataRoot =
    "Could not resolve application data directory on this system: set HOME (or "
    "XDG_CONFIG_HOME) to a folder.";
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
