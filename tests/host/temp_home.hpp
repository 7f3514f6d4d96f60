/*
 * Gives each test its own home folder under the system temp folder and points the environment at
 * it, so code that finds its data folder through HOME or XDG_CONFIG_HOME writes there. The
 * constructor records the three variables it changes before changing them; the destructor restores
 * them from that list and then deletes the folder. readFile and writeFile are helpers for files
 * inside it.
 */
#pragma once
// A temporary home folder for one test: HOME and XDG_CONFIG_HOME point into it (the data root is
// then <home>/.config/ORVEX-Studio), the legacy-import password setting is cleared, and
// everything is put back and removed afterwards.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace orvex::testing {

class TempHome {
  public:
    TempHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvex-home-XXXXXX").string();
        home_ = mkdtemp(pattern.data());
        save("HOME");
        save("XDG_CONFIG_HOME");
        save("ORVEX_MIGRATION_PASSWORD");
        setenv("HOME", home_.c_str(), 1);
        // Setting XDG_CONFIG_HOME explicitly stops an inherited value from moving the data root
        // elsewhere.
        setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
        unsetenv("ORVEX_MIGRATION_PASSWORD");
    }
    ~TempHome() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& home() const { return home_; }
    std::filesystem::path root() const { return home_ / ".config" / "ORVEX-Studio"; }

  private:
    void save(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        // An unset variable is kept as nullopt, so the destructor unsets it instead of setting it
        // to empty.
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    std::filesystem::path home_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace orvex::testing
