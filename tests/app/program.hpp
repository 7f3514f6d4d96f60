#pragma once
// Starts the built program for a test: an argument vector handed to execv (no shell, so no
// quoting), standard input from /dev/null, standard output and error captured.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace orvex::apptest {

struct Environment {
    std::vector<std::pair<std::string, std::string>> set;
    std::vector<std::string> unset;
};

class Program {
  public:
    explicit Program(std::vector<std::string> args, const Environment& env = {}) {
        int out[2], err[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            const int in = open("/dev/null", O_RDONLY);
            dup2(in, 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            // The program's data folder is a fresh one, never the real one.
            char home[] = "/tmp/orvex-app-test-XXXXXX";
            if (mkdtemp(home)) {
                setenv("HOME", home, 1);
                setenv("XDG_CONFIG_HOME", (std::string(home) + "/.config").c_str(), 1);
            }
            for (const auto& name : env.unset) unsetenv(name.c_str());
            for (const auto& [name, value] : env.set) setenv(name.c_str(), value.c_str(), 1);
            std::string binary = ORVEX_BINARY;
            std::vector<char*> argv{binary.data()};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        stop();
        if (out_ >= 0) close(out_);
        if (err_ >= 0) close(err_);
    }

    pid_t pid() const { return pid_; }

    // Reads standard output until `pattern` matches or 20 s pass; returns the match.
    std::string waitForOutput(const std::regex& pattern) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::smatch m;
        while (std::chrono::steady_clock::now() < deadline) {
            if (std::regex_search(stdout_, m, pattern)) return m[0].str();
            if (!readSome(200)) break;
        }
        return {};
    }

    // Stops the program (SIGTERM) and returns everything it wrote on standard error.
    std::string stop() { return finish(true); }
    // Waits for the program to end by itself; returns its standard error.
    std::string wait() { return finish(false); }

    const std::string& output() const { return stdout_; }
    const std::string& errors() const { return stderr_; }
    int exitStatus() const { return exitStatus_; }

  private:
    // Takes what either stream has (both, so that neither pipe fills up); false at the end of
    // both streams.
    bool readSome(int timeoutMs) {
        pollfd p[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        if (out_ < 0 && err_ < 0) return false;
        if (poll(p, 2, timeoutMs) <= 0) return true;
        for (int i = 0; i < 2; ++i) {
            if (!(p[i].revents & (POLLIN | POLLHUP))) continue;
            char buf[65536];
            const ssize_t n = read(p[i].fd, buf, sizeof buf);
            int& fd = i == 0 ? out_ : err_;
            if (n <= 0) {
                close(fd);
                fd = -1;
                continue;
            }
            (i == 0 ? stdout_ : stderr_).append(buf, static_cast<size_t>(n));
        }
        return true;
    }

    std::string finish(bool terminate) {
        if (pid_ > 0) {
            if (terminate) kill(pid_, SIGTERM);
            while (readSome(1000)) {
            }
            int status = 0;
            waitpid(pid_, &status, 0);
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            pid_ = -1;
        }
        return stderr_;
    }

    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    std::string stdout_, stderr_;
    int exitStatus_ = -1;
};

struct Run {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program to its end.
inline Run run(std::vector<std::string> args, const Environment& env = {}) {
    Program program(std::move(args), env);
    program.wait();
    return {program.exitStatus(), program.output(), program.errors()};
}

// Resident memory of a process in KiB (VmRSS), or -1 when unreadable.
inline long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

}  // namespace orvex::apptest
