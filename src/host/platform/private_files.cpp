/*
 * Creates folders and files that only their owner can reach. createPrivateFolders makes each
 * missing path component with mode 0700. makePrivateFolder then opens the final folder and passes
 * the descriptor to tighten, which strips group and other bits when any are set. openPrivateFile
 * applies the same tightening to the file it opens or creates.
 */
#include "host/platform/private_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace orvex::host {

namespace fs = std::filesystem;

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Takes group and other access away from an open file or folder that has them.
std::error_code tighten(int fd, mode_t wanted) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return lastError();
    // Modes that are already owner-only are left as found, so a 0500 folder is not raised to 0700.
    if ((st.st_mode & 077) == 0) return {};
    if (::fchmod(fd, wanted) != 0) return lastError();
    return {};
}

}  // namespace

std::error_code createPrivateFolders(const fs::path& folder) {
    fs::path partial;
    for (const fs::path& part : folder.lexically_normal()) {
        partial /= part;
        // Root, empty, "." and ".." components are only appended, never created; EEXIST from a
        // component that already exists counts as success.
        if (part.empty() || part == "/" || part == "." || part == "..") continue;
        if (::mkdir(partial.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST)
            return lastError();
    }
    return {};
}

std::error_code makePrivateFolder(const fs::path& folder) {
    if (folder.empty()) return {};
    if (const std::error_code failure = createPrivateFolders(folder)) return failure;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return lastError();
    const std::error_code failure = tighten(fd, kPrivateFolderMode);
    ::close(fd);
    return failure;
}

int openPrivateFile(const fs::path& file, int flags) {
    const int fd = ::open(file.c_str(), flags | O_CREAT | O_CLOEXEC, kPrivateFileMode);
    if (fd < 0) return -1;
    if (tighten(fd, kPrivateFileMode)) {
        // errno is saved before close, which may change it, so the caller still sees the fstat or
        // fchmod failure.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

void keepNewFilesPrivate() {
    ::umask(077);
}

}  // namespace orvex::host
