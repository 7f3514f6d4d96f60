#pragma once
// Durable writes in the document library and the manifest file.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/library/documents_manifest.hpp"

namespace orvex::host {

inline constexpr const char* kManifestFileName = ".orvex-manifest.json";

// The time stamp written by the library (the accounts' `nowIso`).
std::string libraryNow();

// Writes `bytes` to a temporary file in the folder open at `dirFd`, flushes it to disk and
// renames it to `name`. With `replace` false an existing `name` is never overwritten (returns
// false). Throws std::system_error on failure, leaving no temporary file behind.
bool writeFileAtomically(int dirFd, const std::string& name, std::string_view bytes, bool replace);

// The manifest in LIB, or a new one (not written) when there is none. Throws LibraryError with
// "Read manifest: {error}" or "Parse manifest: {error}".
core::DocumentsManifest loadManifestDisk(const std::filesystem::path& lib);

// Writes a copy with rootPath := LIB and updatedAt := now. Throws "Write manifest: {error}".
void saveManifestDisk(const std::filesystem::path& lib, core::DocumentsManifest manifest);

}  // namespace orvex::host
