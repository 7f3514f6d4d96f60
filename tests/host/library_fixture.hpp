/*
 * Provides LibraryFixture, which gives each test a fresh base folder from mkdtemp, a library root
 * three levels below it and a bin folder placed first on PATH. The bin folder holds shell scripts
 * named xdg-open and xdg-email. Each script writes its arguments, NUL-separated, to <name>.args in
 * STAND_IN_DIR and exits with STAND_IN_EXIT, so tests read what a program received through argsOf
 * and force a failure by changing the exit code. TearDown restores PATH and removes the base
 * folder; SetUp sets the other variables again for every test.
 */
#pragma once
// A temporary library root and stand-in desktop programs (xdg-open, xdg-email) on PATH that
// record their argument vectors.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orvex::host::testing {

namespace fs = std::filesystem;

// For a missing file the stream fails to open and the result is an empty string.
inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

class LibraryFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "orvex-lib-XXXXXX").string();
        base = fs::path(::mkdtemp(tmpl.data()));
        root = base / "users" / "u1" / "documents";
        bin = base / "bin";
        fs::create_directories(bin);
        installStandIn("xdg-open");
        installStandIn("xdg-email");
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
        // No session bus: revealing falls back to xdg-open.
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent-orvex-bus", 1);
        ::setenv("STAND_IN_DIR", bin.c_str(), 1);
        ::setenv("STAND_IN_EXIT", "0", 1);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        std::error_code ec;
        fs::remove_all(base, ec);
    }

    void installStandIn(const std::string& name) {
        const fs::path script = bin / name;
        writeFile(script, "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$STAND_IN_DIR/" + name +
                              ".args\"\nexit \"$STAND_IN_EXIT\"\n");
        // owner_all makes the script executable, so it can be found and run through PATH.
        fs::permissions(script, fs::perms::owner_all);
    }

    // The argument vector the stand-in received (without the program name); waits briefly for
    // programs started without waiting.
    std::vector<std::string> argsOf(const std::string& name) const {
        const fs::path log = bin / (name + ".args");
        // Waits up to 200 × 10 ms = 2 s for the log to appear, then 20 ms more so a program still
        // writing can finish. If no log ever appears, the result is empty.
        for (int i = 0; i < 200 && !fs::exists(log); ++i) ::usleep(10000);
        ::usleep(20000);
        std::vector<std::string> out;
        std::string all = readFile(log);
        std::string item;
        // Every NUL ends one argument, so empty arguments are kept, while trailing bytes without a
        // NUL are dropped.
        for (char c : all) {
            if (c == '\0') {
                out.push_back(item);
                item.clear();
            } else {
                item += c;
            }
        }
        return out;
    }

    fs::path base, root, bin;
    std::string oldPath;
};

}  // namespace orvex::host::testing
