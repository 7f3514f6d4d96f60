/*
 * Provides durable file writes inside a library folder and reads and writes the JSON manifest.
 * writeFileAtomically writes to a hidden, randomly named temporary file in the same folder, syncs
 * it and renames it onto the target. It can refuse to overwrite, and it removes the temporary file
 * on any failure. The manifest loader returns an unsaved fresh manifest when the file is absent,
 * and the saver stamps root and time before writing with replacement.
 */
#include "host/library/library_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include "host/accounts/account_store.hpp"
#include "host/library/library_error.hpp"
#include "host/library/library_paths.hpp"
#include "host/platform/private_files.hpp"
#include "host/platform/system_random.hpp"

namespace orvex::host {

namespace fs = std::filesystem;

std::string libraryNow() {
    return nowIso();
}

namespace {

[[noreturn]] void throwErrno() {
    throw std::system_error(errno, std::generic_category());
}

// The name is the pid plus random bits in hex behind a leading dot. O_EXCL at the open turns a
// clash into an EEXIST error rather than reuse of a file.
std::string temporaryName() {
    static thread_local SystemRandom random;
    std::ostringstream s;
    s << ".orvex-tmp-" << ::getpid() << '-' << std::hex << random.bits();
    return s.str();
}

}  // namespace

bool writeFileAtomically(int dirFd, const std::string& name, std::string_view bytes, bool replace) {
    const std::string tmp = temporaryName();
    UniqueFd fd(::openat(dirFd, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         kPrivateFileMode));
    if (fd.get() < 0) throwErrno();
    try {
        std::size_t done = 0;
        // Loops over short writes and retries when a write is interrupted by a signal (EINTR).
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                throwErrno();
            }
            done += static_cast<std::size_t>(n);
        }
        if (::fsync(fd.get()) != 0) throwErrno();
        const unsigned flags = replace ? 0U : RENAME_NOREPLACE;
        if (::renameat2(dirFd, tmp.c_str(), dirFd, name.c_str(), flags) != 0) {
            // Without `replace`, an existing target removes the temporary file and returns false
            // so the caller can choose another name.
            if (errno == EEXIST && !replace) {
                ::unlinkat(dirFd, tmp.c_str(), 0);
                return false;
            }
            throwErrno();
        }
    } catch (...) {
        ::unlinkat(dirFd, tmp.c_str(), 0);
        throw;
    }
    ::fsync(dirFd);
    return true;
}

core::DocumentsManifest loadManifestDisk(const fs::path& lib) {
    const fs::path file = lib / kManifestFileName;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) {
        // A fresh manifest has the current version, this root, no documents and the current time,
        // and it is not written to disk.
        return {std::string(core::kManifestVersion), lib.string(), {}, libraryNow()};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A read error is told apart from reaching end of file, and only the error throws.
    if (!in && !in.eof()) {
        throw LibraryError("Read manifest: " +
                           std::error_code(errno, std::generic_category()).message());
    }
    try {
        return core::Json::parse(text.str()).get<core::DocumentsManifest>();
    } catch (const std::exception& e) {
        throw LibraryError(std::string("Parse manifest: ") + e.what());
    }
}

// The manifest is taken by value so that rootPath and updatedAt are set on the copy.
void saveManifestDisk(const fs::path& lib, core::DocumentsManifest manifest) {
    manifest.rootPath = lib.string();
    manifest.updatedAt = libraryNow();
    const std::string text = core::dumpPretty(core::Json(manifest));
    try {
        UniqueFd dir(::open(lib.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() < 0) throwErrno();
        writeFileAtomically(dir.get(), kManifestFileName, text, true);
    } catch (const std::system_error& e) {
        throw LibraryError("Write manifest: " + e.code().message());
    }
}

}  // namespace orvex::host
