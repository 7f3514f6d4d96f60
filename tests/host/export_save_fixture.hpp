#pragma once
// A stand-in save dialog for the export tests: answers with a fixed path (or cancels) and keeps
// the request it was shown; and a temporary folder removed afterwards.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "workspace/save_dialog_port.hpp"

namespace orvex::testing {

class StandInSaveDialog final : public workspace::SaveDialogPort {
  public:
    std::optional<std::string> answer;  // nothing: the user cancels
    std::optional<workspace::SaveDialogRequest> shown;

    std::optional<std::string> chooseSavePath(const workspace::SaveDialogRequest& r) override {
        shown = r;
        return answer;
    }
};

class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvex-export-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace orvex::testing
