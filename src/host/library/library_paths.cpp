/*
 * Resolves paths against the canonical library root and opens folders and entries only after
 * confirming containment. resolveInLibrary canonicalises the path (for a missing entry, its parent
 * plus the name) and compares components with the root. openLibraryFolder re-checks where the
 * opened descriptor really points. openLibraryEntry opens the name relative to that descriptor
 * without following a final link.
 */
#include "host/library/library_paths.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "host/library/library_error.hpp"

namespace orvex::host {

namespace fs = std::filesystem;

fs::path canonicalRoot(const fs::path& root) {
    std::error_code ec;
    fs::path c = fs::canonical(root, ec);
    // A root that cannot be canonicalised, such as one not yet created, falls back to its lexical
    // normal form.
    return ec ? root.lexically_normal() : c;
}

// Compares whole components, so root /a/lib does not contain /a/library/x, because "library"
// differs from "lib".
bool isWithin(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // trailing separator of the root
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

LibraryPath resolveInLibrary(const fs::path& root, const fs::path& path) {
    const fs::path lib = canonicalRoot(root);
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) throw LibraryError(kOutsideLibrary);
    fs::path resolved = fs::canonical(absolute, ec);
    if (ec) {
        // Missing: the parent resolved, followed by the entry name.
        const fs::path name = absolute.filename();
        fs::path parent = fs::canonical(absolute.parent_path(), ec);
        if (ec) parent = absolute.parent_path();
        resolved = (parent / name).lexically_normal();
    }
    if (!isWithin(resolved, lib)) throw LibraryError(kOutsideLibrary);
    LibraryPath out{lib, resolved, {}};
    // A path equal to the root keeps an empty name; a final "." or ".." is rejected.
    if (resolved != lib) {
        std::string name = resolved.filename().string();
        if (name.empty() || name == "." || name == "..") throw LibraryError(kOutsideLibrary);
        out.folder = resolved.parent_path();
        out.name = std::move(name);
    }
    return out;
}

namespace {

std::string systemError(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// Where the descriptor really points, read back from the kernel.
fs::path descriptorPath(int fd) {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    return ec ? fs::path() : p;
}

}  // namespace

UniqueFd openLibraryFolder(const LibraryPath& target) {
    UniqueFd dir(::open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) throw LibraryError(systemError(errno));
    const fs::path actual = descriptorPath(dir.get());
    // The kernel's view of the opened folder is checked, so a folder swapped for a link after
    // resolving is refused.
    if (actual.empty() || !isWithin(actual, target.root)) throw LibraryError(kOutsideLibrary);
    return dir;
}

UniqueFd openLibraryEntry(const LibraryPath& target, int flags) {
    if (target.name.empty()) throw LibraryError(kOutsideLibrary);
    UniqueFd dir = openLibraryFolder(target);
    UniqueFd fd(::openat(dir.get(), target.name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        const int err = errno;
        // With O_NOFOLLOW, ELOOP means the final component is a symlink, which is reported as
        // outside the library.
        if (err == ELOOP) throw LibraryError(kOutsideLibrary);
        throw LibraryError(systemError(err));
    }
    return fd;
}

}  // namespace orvex::host
