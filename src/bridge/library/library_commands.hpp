#pragma once
// The document library's host commands ("documents_*") and the "library" workspace.

#include <filesystem>
#include <functional>
#include <optional>

#include "bridge/common/command_table.hpp"

namespace orvex::bridge {

// Yields the signed-in user's library root (R/users/{id}/documents), or nothing when nobody is
// signed in.
using LibraryRootSource = std::function<std::optional<std::filesystem::path>()>;

void registerLibraryCommands(CommandTable& table, LibraryRootSource root);

// The library root named by the environment variable ORVEX_LIBRARY_ROOT, when set.
std::optional<std::filesystem::path> libraryRootFromEnvironment();

}  // namespace orvex::bridge
