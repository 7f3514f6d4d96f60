#include "host/accounts/legacy_migration.hpp"

#include <fcntl.h>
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
#include "workspace/account_port.hpp"

namespace orvex::host {

namespace fs = std::filesystem;
using workspace::AccountError;

namespace {

constexpr std::size_t kCopyBufferBytes = 64000;

std::string errnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Copies one file's bytes (links followed); returns the failure text, empty on success.
std::string copyFileBytes(const fs::path& from, const fs::path& to) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errnoText(errno);
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        const int error = errno;
        close(in);
        return errnoText(error);
    }
    std::vector<char> buffer(kCopyBufferBytes);
    std::string failure;
    for (;;) {
        const ssize_t n = read(in, buffer.data(), buffer.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            failure = errnoText(errno);
            break;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                failure = errnoText(errno);
                break;
            }
            done += w;
        }
        if (!failure.empty()) break;
    }
    close(in);
    if (close(out) != 0 && failure.empty()) failure = errnoText(errno);
    return failure;
}

}  // namespace

std::string copyRecursive(const fs::path& source, const fs::path& destination) {
    std::error_code ec;
    fs::create_directories(destination, ec);
    if (ec) return ec.message();
    fs::directory_iterator it(source, ec), end;
    if (ec) return ec.message();
    for (; it != end; it.increment(ec)) {
        if (ec) return ec.message();
        const fs::path target = destination / it->path().filename();
        if (it->is_directory(ec)) {
            if (std::string failure = copyRecursive(it->path(), target); !failure.empty()) {
                return failure;
            }
        } else if (!fs::exists(fs::symlink_status(target, ec))) {
            if (std::string failure = copyFileBytes(it->path(), target); !failure.empty()) {
                return failure;
            }
        }
    }
    return ec ? ec.message() : std::string();
}

void copyDirMerge(const fs::path& source, const fs::path& destination) {
    std::error_code ec;
    fs::create_directories(destination, ec);
    if (ec) throw AccountError("Create dest failed: " + ec.message());
    fs::copy(source, destination, fs::copy_options::recursive | fs::copy_options::skip_existing,
             ec);
    if (!ec) return;
    const std::string second = copyRecursive(source, destination);
    if (!second.empty()) throw AccountError("Migrate copy failed: " + ec.message() + "; " + second);
}

bool migrateLegacyDocuments(const fs::path& root, const std::optional<fs::path>& documentsFolder,
                            std::ostream& log) {
    if (!documentsFolder) return false;
    const fs::path legacy = *documentsFolder / kLegacyFolderName;
    std::error_code ec;
    if (!fs::is_directory(legacy, ec)) return false;
    if (!loadUsersFile(root).users.empty()) return false;

    const char* password = std::getenv(kMigrationPasswordVariable);
    if (password == nullptr || !passwordRuleFailure(password).empty()) {
        log << "ORVEX-Studio: the documents in " << legacy.string()
            << " were not imported into an account: set " << kMigrationPasswordVariable
            << " to the first account's initial password (6 to 128 characters). The import is "
               "tried again at the next start."
            << std::endl;
        return false;
    }

    const std::string createdAt = nowIso();
    UserRecord record{newUserIdNow(UsersFile{}), kMigrationUsername, kMigrationDisplayName,
                      hashPassword(password),    createdAt,          createdAt};
    ensureUserDirs(root, record.id);
    const fs::path documents = userDocumentsDir(root, record.id);
    copyDirMerge(legacy, documents);

    const std::string note = "from=" + legacy.string() + "\nto=" + documents.string() +
                             "\nat=" + nowIso() + "\nusername=" + kMigrationUsername + "\n";
    replaceFileContents(root / ".migrated_from_legacy_docs", note);  // a failure here is ignored

    UsersFile users = loadUsersFile(root);
    users.users.push_back(record);
    saveUsersFile(root, users);
    writeCurrentUser(root, record.id);
    return true;
}

}  // namespace orvex::host
