#include "host/platform/data_root.hpp"

#include <cstdlib>
#include <system_error>

#include "host/platform/private_files.hpp"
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

// $HOME when it names an absolute folder. Nothing else stands in for it: without a home the
// program has no place of its own and says so, rather than writing beside whatever folder it
// was started in.
std::optional<fs::path> homeFolder() {
    return absoluteEnv("HOME");
}

void createFolder(const fs::path& path, const char* what) {
    const std::error_code ec = makePrivateFolder(path);
    if (ec) throw workspace::AccountError(std::string(what) + " failed: " + ec.message());
}

}  // namespace

std::optional<fs::path> appDataRoot() {
    if (auto config = absoluteEnv("XDG_CONFIG_HOME")) return *config / kAppFolderName;
    if (auto home = homeFolder()) return *home / ".config" / kAppFolderName;
    return std::nullopt;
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
