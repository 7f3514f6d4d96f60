#pragma once
// Handing files and addresses to the desktop: the default application, the file manager and
// programs run with an argument vector (never through a shell).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvex::host {

// Starts `argv` (argv[0] looked up on PATH) without waiting. Returns the system's error text
// when it cannot be started.
std::optional<std::string> spawnDetached(const std::vector<std::string>& argv);

// Runs `argv` and waits for it. The exit status (-1 when it did not exit normally), or the
// system's error text when it cannot be started.
struct RunResult {
    bool started = false;
    int exitStatus = -1;
    std::string error;
};
RunResult runAndWait(const std::vector<std::string>& argv);

// Opens a file, folder or address with the default application (xdg-open), without waiting.
std::optional<std::string> openWithDefaultApp(const std::string& target);

// A file is shown selected in its folder (the file manager's ShowItems D-Bus call); anything
// else, or when no file manager answers, is opened with xdg-open (a file's folder for a file).
std::optional<std::string> openInFileManager(const std::filesystem::path& path);

}  // namespace orvex::host
