/*
 * Declares the host side of the workspace library port, holding only a function that names the
 * current user's library root. The class keeps no library of its own and asks that function again
 * on every call.
 */
#pragma once
// The library client's port, served by the signed-in user's document library on disk.

#include <filesystem>
#include <functional>
#include <optional>

#include "workspace/library_port.hpp"

namespace orvex::host {

// Yields the signed-in user's library root, or nothing when nobody is signed in.
using LibraryRootProvider = std::function<std::optional<std::filesystem::path>()>;

class HostLibraryPort final : public workspace::LibraryPort {
  public:
    // The provider may be empty; calls that need the library then fail as if nobody were signed
    // in.
    explicit HostLibraryPort(LibraryRootProvider root) : root_(std::move(root)) {}

    core::DocumentsManifest ensureLibrary() override;
    std::string libraryRoot() override;
    void saveManifest(const core::DocumentsManifest& manifest) override;
    std::string storeFileBytes(const std::string& category, const std::string& fileName,
                               const std::vector<std::uint8_t>& bytes) override;
    void deleteFile(const std::string& path) override;
    std::string renameFile(const std::string& path, const std::string& newFileName) override;
    void revealPath(const std::string& path) override;
    void openPath(const std::string& path) override;
    std::string composeEmail(const std::string& to, const std::string& subject,
                             const std::string& body,
                             const std::vector<std::string>& attachmentPaths) override;
    // Does not consult the root provider, so it works with nobody signed in.
    std::vector<std::uint8_t> renderTemplatePdf(
        const core::DocumentTemplate& tpl, const core::TemplateFill& fill,
        const std::vector<core::LayoutBlock>& blocks,
        const std::vector<core::CapturedSignature>& signatures) override;

  private:
    // Owned copy of the provider, called afresh by each library method.
    LibraryRootProvider root_;
};

}  // namespace orvex::host
