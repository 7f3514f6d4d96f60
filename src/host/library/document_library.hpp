#pragma once
// One user's document library on disk: the six category folders, the manifest and the file
// operations the library client asks for. Every path argument is checked for containment in the
// library at the moment of use. Failures throw LibraryError with the text shown to the user.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/library/documents_manifest.hpp"

namespace orvex::host {

inline constexpr const char* kNotSignedIn =
    "Not logged in. Sign in to access the documents library.";

class DocumentLibrary {
  public:
    explicit DocumentLibrary(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }

    // Creates the folders, loads the manifest and drops documents whose files are gone (the
    // manifest is rewritten only when something was dropped).
    core::DocumentsManifest ensureLibrary() const;
    core::DocumentsManifest loadManifest() const;
    void saveManifest(const core::DocumentsManifest& manifest) const;

    // Store under a free, cleaned name in the category's folder; return the stored path.
    std::string saveText(const std::string& category, const std::string& fileName,
                         std::string_view contents) const;
    std::string saveBytes(const std::string& category, const std::string& fileName,
                          std::string_view bytes) const;

    std::string rename(const std::string& path, const std::string& newFileName) const;
    void remove(const std::string& path) const;
    void open(const std::string& path) const;
    void reveal(const std::string& path) const;
    std::string composeEmail(const std::string& to, const std::string& subject,
                             const std::string& body,
                             const std::vector<std::string>& attachmentPaths) const;

  private:
    std::string store(const std::string& category, const std::string& fileName,
                      std::string_view bytes, const char* failurePrefix) const;

    std::filesystem::path root_;
};

}  // namespace orvex::host
