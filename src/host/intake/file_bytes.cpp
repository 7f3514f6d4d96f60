/*
 * Reads a whole file into memory after checking, on the open descriptor, that it is a regular file
 * within the size limit, then reads it in 64 KiB chunks until end of file. Every failure returns
 * ok false with empty bytes and a text, and the descriptor is closed on every path.
 */
#include "host/intake/file_bytes.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvex::host {

namespace {

std::string osError(int code) {
    return std::strerror(code);
}

}  // namespace

FileBytes readFileBytes(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a pipe with no writer does not wait; never a controlling
    // terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return {false, {}, osError(errno)};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        return {false, {}, osError(code)};
    }
    // Checked on the descriptor already open, so the file tested is the file read.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return {false, {}, std::string(kNotRegularFile)};
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return {false, {}, std::string(core::kScriptTooLarge)};
    }
    FileBytes out{true, {}, {}};
    // Sized from fstat; growth past that size is caught inside the loop.
    out.bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buffer[64 * 1024];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR) continue;
            out = {false, {}, osError(errno)};
            break;
        }
        if (n == 0) break;
        // The file may have grown since it was measured.
        if (out.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            out = {false, {}, std::string(core::kScriptTooLarge)};
            break;
        }
        out.bytes.insert(out.bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return out;
}

}  // namespace orvex::host
