#pragma once
// The "library" workspace: the signed-in user's document library, every document addressed by
// its id in the library's manifest, never by a path from the page.

#include <filesystem>
#include <functional>
#include <optional>

#include "bridge/common/command_table.hpp"

namespace orvex::bridge {

// Yields the signed-in user's library root (R/users/{id}/documents), or nothing when nobody is
// signed in.
using LibraryRootSource = std::function<std::optional<std::filesystem::path>()>;

void registerLibraryCommands(CommandTable& table, LibraryRootSource root);

}  // namespace orvex::bridge
