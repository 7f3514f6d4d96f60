/*
 * Writes JSON and other text files so that readers see either the old contents or the new ones,
 * never a mix. writeJsonFile makes the parent folder private, serializes with two-space
 * indentation and passes the text to replaceFileContents. That function writes a temporary file
 * beside the target, flushes it, renames it over the target and flushes the folder. Failures come
 * back as error text from replaceFileContents and are turned into AccountError by writeJsonFile.
 */
#include "host/platform/json_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "host/platform/private_files.hpp"
#include "workspace/account_port.hpp"

namespace orvex::host {

namespace fs = std::filesystem;

namespace {

std::string errnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Loops because write may take fewer bytes than asked; an interrupted call (EINTR) is retried, and
// any other error stops with errno left for the caller.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string replaceFileContents(const fs::path& path, const std::string& text) {
    // The temporary file sits in the target's own folder because rename replaces atomically only
    // within one filesystem; for example /a/b.json gets /a/.b.json.XXXXXX, whose six X's mkostemp
    // fills in.
    std::string temp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return errnoText(errno);
    if (!writeAll(fd, text) || fsync(fd) != 0) {
        // errno is saved first because close and unlink may overwrite it.
        const int error = errno;
        close(fd);
        unlink(temp.c_str());
        return errnoText(error);
    }
    if (close(fd) != 0 || rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return errnoText(error);
    }
    // The rename itself is made durable by flushing the folder.
    const int dir = open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return {};
}

void writeJsonFile(const fs::path& path, const Json& value) {
    if (const std::error_code ec = makePrivateFolder(path.parent_path()))
        throw workspace::AccountError("Create parent failed: " + ec.message());
    std::string text;
    try {
        text = value.dump(2);
    } catch (const std::exception& e) {
        throw workspace::AccountError(std::string("Serialize failed: ") + e.what());
    }
    if (const std::string error = replaceFileContents(path, text); !error.empty()) {
        throw workspace::AccountError("Write failed: " + error);
    }
}

}  // namespace orvex::host
