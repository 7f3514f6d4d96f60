#pragma once
// What the library client needs from the host: the library's folders, files and mail drafts.
// Every operation throws std::runtime_error with the text shown to the user on failure.
// Drawing a filled form as a PDF lives here too: the PDF writer is the host's.

#include <cstdint>
#include <string>
#include <vector>

#include "core/documents/document_records.hpp"
#include "core/library/documents_manifest.hpp"

namespace orvex::workspace {

class LibraryPort {
  public:
    virtual ~LibraryPort() = default;
    virtual core::DocumentsManifest ensureLibrary() = 0;
    virtual std::string libraryRoot() = 0;
    virtual void saveManifest(const core::DocumentsManifest& manifest) = 0;
    virtual std::string storeFileBytes(const std::string& category, const std::string& fileName,
                                       const std::vector<std::uint8_t>& bytes) = 0;
    virtual void deleteFile(const std::string& path) = 0;
    virtual std::string renameFile(const std::string& path, const std::string& newFileName) = 0;
    virtual void revealPath(const std::string& path) = 0;
    virtual void openPath(const std::string& path) = 0;
    virtual std::string composeEmail(const std::string& to, const std::string& subject,
                                     const std::string& body,
                                     const std::vector<std::string>& attachmentPaths) = 0;
    // The form's blocks drawn as PDF bytes with the captured signatures; a signature image that
    // cannot be used fails with one message and no PDF.
    virtual std::vector<std::uint8_t> renderTemplatePdf(
        const core::DocumentTemplate& tpl, const core::TemplateFill& fill,
        const std::vector<core::LayoutBlock>& blocks,
        const std::vector<core::CapturedSignature>& signatures) = 0;
};

}  // namespace orvex::workspace
