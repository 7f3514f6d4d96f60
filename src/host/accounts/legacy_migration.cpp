/*
 * Imports the legacy single-user documents folder into a newly created first account.
 * migrateLegacyDocuments checks for the folder and the password variable, makes the account's
 * folders and copies the tree. Only then does it add the account to users.json, so a failed copy
 * leaves no account. TreeCopy walks the tree through open folder descriptors, with folder()
 * listing a folder and one() handling each entry. copyBytes writes each plain file into a new
 * private file.
 */
#include "host/accounts/legacy_migration.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "host/accounts/account_rules.hpp"
#include "host/accounts/account_store.hpp"
#include "host/accounts/password_hash.hpp"
#include "host/platform/data_root.hpp"
#include "host/platform/json_file.hpp"
#include "host/platform/private_files.hpp"
#include "host/platform/unique_fd.hpp"
#include "workspace/account_port.hpp"

namespace orvex::host {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCopyBufferBytes = 64000;

std::string errnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Copies an open file's bytes into a new private file; returns the failure text.
std::string copyBytes(int in, const fs::path& to) {
    // O_CREAT with O_EXCL fails if anything already has the name, a link included, so no existing
    // file is overwritten or written through.
    UniqueFd out(
        ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFileMode));
    if (out.get() < 0) return errnoText(errno);
    std::vector<char> buffer(kCopyBufferBytes);
    for (;;) {
        // Reads until end of file. EINTR retries; any other error stops the copy with its text.
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errnoText(errno);
        }
        // write may take fewer bytes than asked, so the rest of the block is written until all n
        // bytes are out.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w =
                ::write(out.get(), buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return errnoText(errno);
            }
            done += w;
        }
    }
    // The close result is checked because a write error can first show up at close. release()
    // keeps UniqueFd from closing the descriptor again.
    if (::close(out.release()) != 0) return errnoText(errno);
    return {};
}

struct TreeCopy {
    std::ostream& log;

    // Copies the entries of the open folder `dir` (at `source`, for messages) into `destination`.
    std::string folder(int dir, const fs::path& source, const fs::path& destination, int depth) {
        // depth counts folders below `source`. Past kMaxLegacyDepth, this text fails the whole
        // import.
        if (depth > kMaxLegacyDepth) return source.string() + ": folders nested too deep";
        if (const std::error_code ec = makePrivateFolder(destination)) return ec.message();
        // The listing runs on a duplicate because closedir closes the descriptor it was given,
        // while `dir` stays in use by fstatat and openat in one().
        const int listing = ::dup(dir);
        if (listing < 0) return errnoText(errno);
        DIR* entries = ::fdopendir(listing);
        if (!entries) {
            const int error = errno;
            ::close(listing);
            return errnoText(error);
        }
        std::string failure;
        while (const dirent* entry = ::readdir(entries)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            failure = one(dir, name, source / name, destination / name, depth);
            // The first failing entry stops the walk; entries already copied stay in place.
            if (!failure.empty()) break;
        }
        ::closedir(entries);
        return failure;
    }

    // One entry: a folder is entered, a plain file copied unless its name is taken, anything
    // else (a link above all) left out. Opened with O_NOFOLLOW, so a link is never followed even
    // when one is swapped in while the import runs.
    std::string one(int dir, const std::string& name, const fs::path& source,
                    const fs::path& destination, int depth) {
        struct stat seen {};
        if (::fstatat(dir, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0)
            return source.string() + ": " + errnoText(errno);
        // Links, devices, pipes and sockets are logged and skipped, which does not count as a
        // failure.
        if (!S_ISDIR(seen.st_mode) && !S_ISREG(seen.st_mode)) return skipped(source);
        if (S_ISREG(seen.st_mode)) {
            struct stat existing {};
            // A plain file whose destination name already exists, in any form, is kept and not
            // copied.
            if (::lstat(destination.c_str(), &existing) == 0) return {};
        }
        UniqueFd fd(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
            // ELOOP is what O_NOFOLLOW gives when the name has become a link, so that case is
            // skipped rather than failed.
            if (errno == ELOOP) return skipped(source);
            return source.string() + ": " + errnoText(errno);
        }
        // Swapped for something else since it was looked at: left out.
        if (st.st_ino != seen.st_ino || (st.st_mode & S_IFMT) != (seen.st_mode & S_IFMT))
            return skipped(source);
        // A folder recurses on its own descriptor, which this call's UniqueFd closes once the
        // subtree is done.
        if (S_ISDIR(st.st_mode)) return folder(fd.get(), source, destination, depth + 1);
        // Read in blocking mode from here on (O_NONBLOCK only kept the open from waiting).
        ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
        if (std::string failure = copyBytes(fd.get(), destination); !failure.empty())
            return source.string() + ": " + failure;
        return {};
    }

    std::string skipped(const fs::path& source) {
        log << "ORVEX-Studio: " << source.string()
            << " was not imported (only plain files and folders are)." << std::endl;
        return {};
    }
};

}  // namespace

std::string copyLegacyTree(const fs::path& source, const fs::path& destination, std::ostream& log) {
    // The top folder must itself be a real folder and not a link, or the copy fails with the
    // open's error.
    UniqueFd dir(::open(source.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.get() < 0) return source.string() + ": " + errnoText(errno);
    return TreeCopy{log}.folder(dir.get(), source, destination, 0);
}

bool migrateLegacyDocuments(const fs::path& root, const std::optional<fs::path>& documentsFolder,
                            std::ostream& log) {
    if (!documentsFolder) return false;
    const fs::path legacy = *documentsFolder / kLegacyFolderName;
    std::error_code ec;
    // symlink_status means a link with the legacy folder's name does not count as the folder. An
    // error also reads as no folder.
    if (!fs::is_directory(fs::symlink_status(legacy, ec))) return false;

    const char* password = std::getenv(kMigrationPasswordVariable);
    // The password must pass the same rules as a typed one; an unset or refused value skips the
    // import.
    if (password == nullptr || !passwordRuleFailure(password).empty()) {
        log << "ORVEX-Studio: the documents in " << legacy.string()
            << " were not imported into an account: set " << kMigrationPasswordVariable
            << " to the first account's initial password (6 to 128 characters). The import is "
               "tried again at the next start."
            << std::endl;
        return false;
    }

    std::string accountFolder;
    try {
        if (!loadUsersFile(root).users.empty()) return false;
        const std::string createdAt = nowIso();
        // The id is chosen against an empty list, since the list has just been seen empty.
        UserRecord record{newUserIdNow(UsersFile{}), kMigrationUsername, kMigrationDisplayName,
                          hashPassword(password),    createdAt,          createdAt};
        // Set before the folders are made, so the catch below removes them if anything fails
        // before the account is saved.
        accountFolder = userDir(root, record.id).string();
        ensureUserDirs(root, record.id);
        const fs::path documents = userDocumentsDir(root, record.id);
        if (std::string failure = copyLegacyTree(legacy, documents, log); !failure.empty())
            throw workspace::AccountError("Migrate copy failed: " + failure);

        const std::string note = "from=" + legacy.string() + "\nto=" + documents.string() +
                                 "\nat=" + nowIso() + "\nusername=" + kMigrationUsername + "\n";
        replaceFileContents(root / ".migrated_from_legacy_docs", note);  // a failure is ignored

        // The account list is re-read and extended only after the copy, so a failure before this
        // point leaves users.json unchanged.
        UsersFile users = loadUsersFile(root);
        users.users.push_back(record);
        saveUsersFile(root, users);
        accountFolder.clear();  // the account exists from here on
        try {
            writeCurrentUser(root, record.id);
        } catch (const std::exception&) {
            // The account is there; its owner signs in by hand.
        }
        return true;
    } catch (const std::exception& e) {
        if (!accountFolder.empty()) fs::remove_all(accountFolder, ec);
        log << "ORVEX-Studio: the documents in " << legacy.string() << " could not be imported ("
            << e.what() << "). Nothing was changed; the import is tried again at the next start."
            << std::endl;
        return false;
    }
}

}  // namespace orvex::host
