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

FileBytes readFileBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {false, {}, osError(errno)};
    FileBytes out{true, {}, {}};
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        out.bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buffer[64 * 1024];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            out = {false, {}, osError(errno)};
            break;
        }
        if (n == 0) break;
        out.bytes.insert(out.bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return out;
}

}  // namespace orvex::host
