/*
 * Measures a running process through /proc: milliseconds since it started, and resident memory for
 * one process or for a process plus its direct children. A helper pulls one numbered field from
 * /proc/PID/stat, which supplies both the start time and each process's parent id.
 */
#include "startup_measures.hpp"

#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace orvex::app::smoke {

namespace {

// Field `index` (1-based, as in proc(5)) of /proc/PID/stat; the command name may hold spaces,
// so fields are counted after its closing parenthesis.
std::string statField(pid_t pid, int index) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos) return {};
    // Skipping ") " puts the stream at field 3, where the loop's count starts.
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    for (int i = 3; i <= index && rest >> field; ++i) {
    }
    return field;
}

}  // namespace

double millisecondsSinceProcessStart() {
    // Prefixing "0" makes an empty field parse as zero instead of throwing. Field 22 is the start
    // time in clock ticks since boot, the same origin as CLOCK_BOOTTIME; 250 ticks at 100 Hz give
    // 2.5 s.
    const double ticks = std::stod("0" + statField(getpid(), 22));
    const double startSeconds = ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowSeconds = static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
    return (nowSeconds - startSeconds) * 1000.0;
}

long residentKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            long kib = -1;
            in >> kib;
            return kib;
        }
        // Drops the rest of the line so the next key read begins a new line.
        in.ignore(4096, '\n');
    }
    return -1;
}

long residentKiBWithChildren(pid_t pid) {
    long total = residentKiB(pid);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        // Only all-digit entries are processes; field 4 is each one's parent id.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t child = static_cast<pid_t>(std::stol(name));
        if (statField(child, 4) == std::to_string(pid)) {
            const long kib = residentKiB(child);
            // A child that reports -1 or 0 adds nothing to the total.
            if (kib > 0) total += kib;
        }
    }
    return total;
}

}  // namespace orvex::app::smoke
