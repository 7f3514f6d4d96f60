#include "host/platform/data_root.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "host/platform/process_output.hpp"
#include "workspace/account_port.hpp"

namespace orvex::host {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::optional<fs::path> homeFolder() {
    if (auto home = absoluteEnv("HOME")) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/') {
        return fs::path(found->pw_dir);
    }
    return std::nullopt;
}

void createFolder(const fs::path& path, const char* what) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) throw workspace::AccountError(std::string(what) + " failed: " + ec.message());
}

}  // namespace

fs::path appDataRoot() {
    if (auto config = absoluteEnv("XDG_CONFIG_HOME")) return *config / kAppFolderName;
    if (auto home = homeFolder()) return *home / ".config" / kAppFolderName;
    throw workspace::AccountError("Could not resolve application data directory on this system.");
}

void ensureAppDirs(const fs::path& root) {
    createFolder(root, "Create app data root");
    createFolder(root / "users", "Create users dir");
}

fs::path userDir(const fs::path& root, const std::string& userId) {
    return root / "users" / userId;
}

fs::path userProjectsDir(const fs::path& root, const std::string& userId) {
    return userDir(root, userId) / "projects";
}

fs::path userDocumentsDir(const fs::path& root, const std::string& userId) {
    return userDir(root, userId) / "documents";
}

std::optional<fs::path> userDocumentsFolder() {
    const auto home = homeFolder();
    if (auto out = runToolOutput({"xdg-user-dir", "DOCUMENTS"})) {
        while (!out->empty() && (out->back() == '\n' || out->back() == '\r')) out->pop_back();
        fs::path reported(*out);
        // The tool answers the home folder itself when no Documents folder is configured.
        if (reported.is_absolute() && (!home || reported != *home)) return reported;
    }
    if (home) return *home / "Documents";
    return std::nullopt;
}

}  // namespace orvex::host
