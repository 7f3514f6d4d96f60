/*
 * Implements DocumentLibrary's disk operations on its root folder. These cover creating the
 * category folders, loading, pruning and saving the manifest, and storing, renaming, deleting,
 * opening and revealing files, plus building mail drafts. Most path operations first pass through
 * resolveInLibrary and then act relative to a folder descriptor from openLibraryFolder or
 * openLibraryEntry. New files are written through writeFileAtomically without replacement. When a
 * chosen name is taken before the write lands, another name is picked, up to 8 times. Errors
 * surface as LibraryError with user-facing text.
 */
#include "host/library/document_library.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "core/common/file_names.hpp"
#include "core/common/utf8.hpp"
#include "host/library/library_error.hpp"
#include "host/library/library_files.hpp"
#include "host/library/library_names.hpp"
#include "host/library/library_paths.hpp"
#include "host/library/mail_draft.hpp"
#include "host/platform/desktop_launch.hpp"
#include "host/platform/private_files.hpp"

namespace orvex::host {

namespace fs = std::filesystem;

namespace {

// Text for an errno value in the generic category.
std::string errnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// The prefix is prepended to the error's message; callers passing "" get the bare message.
void createFolders(const fs::path& folder, const std::string& prefix) {
    const std::error_code ec = makePrivateFolder(folder);
    if (ec) throw LibraryError(prefix + ec.message());
}

// Uses symlink_status, so a dangling link counts as present; an error while reading the status
// counts as absent.
bool existsAny(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

}  // namespace

core::DocumentsManifest DocumentLibrary::ensureLibrary() const {
    createFolders(root_, "Create library root failed: ");
    for (std::string_view category : core::kDocumentCategories) {
        createFolders(root_ / category, "Create category '" + std::string(category) + "' failed: ");
    }
    // The returned manifest always carries the current root, even when nothing was pruned and
    // nothing is saved.
    core::DocumentsManifest manifest = loadManifestDisk(root_);
    manifest.rootPath = root_.string();
    const std::size_t before = manifest.documents.size();
    // For example, a manifest listing 5 documents, one of whose files is gone, is saved back with
    // 4.
    std::erase_if(manifest.documents,
                  [](const core::StudioDocument& d) { return !existsAny(d.path); });
    if (manifest.documents.size() != before) saveManifestDisk(root_, manifest);
    return manifest;
}

core::DocumentsManifest DocumentLibrary::loadManifest() const {
    // Only the root is created here, not the category folders, and a failure gives the bare error
    // message.
    createFolders(root_, "");
    return loadManifestDisk(root_);
}

void DocumentLibrary::saveManifest(const core::DocumentsManifest& manifest) const {
    saveManifestDisk(root_, manifest);
}

std::string DocumentLibrary::store(const std::string& category, const std::string& fileName,
                                   std::string_view bytes, const char* failurePrefix) const {
    // The category is checked before any folder is created, so an unknown category leaves the disk
    // untouched.
    if (!core::isDocumentCategory(category)) {
        throw LibraryError("Unknown document category: " + category);
    }
    createFolders(root_ / category, "");
    const LibraryPath folder = resolveInLibrary(root_, root_ / category);
    // The target's folder is the category folder itself, with no entry name, so the descriptor is
    // that folder after the containment check.
    UniqueFd dir = openLibraryFolder({folder.root, folder.full(), {}});
    const std::string clean = core::cleanFileName(fileName);
    // A name taken between choosing it and the rename is never overwritten: choose again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const fs::path target = uniquePath(folder.full() / clean);
        try {
            // False means another entry took the name after uniquePath chose it; the loop then
            // picks again.
            if (writeFileAtomically(dir.get(), target.filename().string(), bytes, false)) {
                return target.string();
            }
        } catch (const std::system_error& e) {
            // Write errors become LibraryError prefixed by the caller's text, such as "Write text
            // failed: ".
            throw LibraryError(failurePrefix + e.code().message());
        }
    }
    // Reached after 8 consecutive lost races for a name.
    throw LibraryError("Could not allocate a unique filename.");
}

std::string DocumentLibrary::saveText(const std::string& category, const std::string& fileName,
                                      std::string_view contents) const {
    return store(category, fileName, contents, "Write text failed: ");
}

std::string DocumentLibrary::saveBytes(const std::string& category, const std::string& fileName,
                                       std::string_view bytes) const {
    return store(category, fileName, bytes, "Write file failed: ");
}

std::string DocumentLibrary::rename(const std::string& path, const std::string& newFileName) const {
    const LibraryPath source = resolveInLibrary(root_, path);
    // An empty name means the path resolved to the library root itself.
    if (source.name.empty()) throw LibraryError("Invalid path");
    UniqueFd dir = openLibraryFolder(source);
    const std::string clean = core::cleanFileName(newFileName);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const fs::path target = uniquePath(source.folder / clean);
        const std::string name = target.filename().string();
        // RENAME_NOREPLACE inside the same folder descriptor means an existing name is never
        // overwritten. EEXIST retries with a fresh name, and the folder is synced so the rename is
        // durable.
        if (::renameat2(dir.get(), source.name.c_str(), dir.get(), name.c_str(),
                        RENAME_NOREPLACE) == 0) {
            ::fsync(dir.get());
            return target.string();
        }
        // Any error other than a name clash ends the attempts.
        if (errno != EEXIST) throw LibraryError("Rename failed: " + errnoText(errno));
    }
    throw LibraryError("Could not allocate a unique filename.");
}

void DocumentLibrary::remove(const std::string& path) const {
    const LibraryPath target = resolveInLibrary(root_, path);
    if (target.name.empty()) throw LibraryError("Refusing to delete a directory.");
    UniqueFd dir = openLibraryFolder(target);
    struct stat st {};
    // AT_SYMLINK_NOFOLLOW checks a link itself rather than its target, so a link to a directory is
    // unlinked while a real directory is refused. A missing entry returns quietly.
    if (::fstatat(dir.get(), target.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return;
        throw LibraryError("Delete failed: " + errnoText(errno));
    }
    if (S_ISDIR(st.st_mode)) throw LibraryError("Refusing to delete a directory.");
    // ENOENT here means the entry vanished after the stat, which also counts as done.
    if (::unlinkat(dir.get(), target.name.c_str(), 0) != 0 && errno != ENOENT) {
        throw LibraryError("Delete failed: " + errnoText(errno));
    }
}

void DocumentLibrary::open(const std::string& path) const {
    const LibraryPath target = resolveInLibrary(root_, path);
    if (!existsAny(target.full())) throw LibraryError("File not found on disk.");
    // An empty name is the root folder, which is handed to the default app without the entry
    // check.
    if (!target.name.empty()) {
        // Refuses a link swapped in after resolving.
        (void)openLibraryEntry(target, O_RDONLY | O_NONBLOCK);
    }
    if (auto failure = openWithDefaultApp(target.full().string())) throw LibraryError(*failure);
}

void DocumentLibrary::reveal(const std::string& path) const {
    // A path that does not exist falls back to revealing the library root.
    const fs::path chosen = existsAny(path) ? fs::path(path) : root_;
    if (auto failure = openInFileManager(chosen)) throw LibraryError(*failure);
}

std::string DocumentLibrary::composeEmail(const std::string& to, const std::string& subject,
                                          const std::string& body,
                                          const std::vector<std::string>& attachmentPaths) const {
    std::vector<std::string> resolved;
    // Every attachment must exist and pass the entry check before the draft is composed; the first
    // one that fails throws.
    for (const std::string& path : attachmentPaths) {
        if (!existsAny(path)) throw LibraryError("Attachment missing: " + path);
        const LibraryPath target = resolveInLibrary(root_, path);
        (void)openLibraryEntry(target, O_RDONLY | O_NONBLOCK);
        resolved.push_back(target.full().string());
    }
    return composeMailDraft(to, subject, body, resolved);
}

}  // namespace orvex::host
