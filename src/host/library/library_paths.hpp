#pragma once
// Containment of paths in the document library, checked on resolved paths and enforced again at
// the moment of use through a directory descriptor.

#include <filesystem>
#include <string>

#include "host/platform/unique_fd.hpp"

namespace orvex::host {

inline constexpr const char* kOutsideLibrary =
    "Path is outside the ORVEX-Studio Documents library.";

// The canonical form of the library root (the root as given when it cannot be resolved).
std::filesystem::path canonicalRoot(const std::filesystem::path& root);

// True when `path` equals `root` or lies beneath it, folder name by folder name.
bool isWithin(const std::filesystem::path& path, const std::filesystem::path& root);

// A path inside the library, resolved: the resolved folder and the entry name within it.
struct LibraryPath {
    std::filesystem::path root;    // canonical library root
    std::filesystem::path folder;  // canonical folder holding the entry
    std::string name;              // entry name ("" when the path is the root itself)
    std::filesystem::path full() const { return name.empty() ? folder : folder / name; }
};

// Resolves `path` (symlinks followed, ".." normalised; a missing path resolves through its
// parent) and accepts it when it lies inside the library. Throws LibraryError(kOutsideLibrary).
LibraryPath resolveInLibrary(const std::filesystem::path& root, const std::filesystem::path& path);

// Opens the resolved folder and checks, on the opened descriptor, that it is still inside the
// library (a folder swapped for a link after resolving is refused).
UniqueFd openLibraryFolder(const LibraryPath& target);

// Opens the entry itself with O_NOFOLLOW relative to its opened folder, so a link swapped in
// after resolving is refused. Throws LibraryError(kOutsideLibrary) for a link, or the system's
// error text for other failures (ENOENT is reported as such).
UniqueFd openLibraryEntry(const LibraryPath& target, int flags);

}  // namespace orvex::host
