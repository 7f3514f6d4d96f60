/*
 * Serves each library request by building a DocumentLibrary from whatever root the provider
 * returns at that moment, then forwarding the call to it. A sign-in or sign-out between calls is
 * therefore seen by the next call, and no library object outlives a call. Every method except
 * renderTemplatePdf goes through libraryOf, so they all throw LibraryError(kNotSignedIn) when
 * nobody is signed in. renderTemplatePdf forwards straight to the document renderer and needs no
 * root.
 */
#include "host/library/library_port.hpp"

#include "host/documents/document_pdf.hpp"
#include "host/library/document_library.hpp"
#include "host/library/library_error.hpp"

namespace orvex::host {

namespace {

DocumentLibrary libraryOf(const LibraryRootProvider& root) {
    // An empty provider function is treated the same as a provider that reports nobody signed in.
    std::optional<std::filesystem::path> lib = root ? root() : std::nullopt;
    if (!lib) throw LibraryError(kNotSignedIn);
    return DocumentLibrary(*lib);
}

}  // namespace

core::DocumentsManifest HostLibraryPort::ensureLibrary() {
    return libraryOf(root_).ensureLibrary();
}

std::string HostLibraryPort::libraryRoot() {
    return libraryOf(root_).root().string();
}

void HostLibraryPort::saveManifest(const core::DocumentsManifest& manifest) {
    libraryOf(root_).saveManifest(manifest);
}

std::string HostLibraryPort::storeFileBytes(const std::string& category,
                                            const std::string& fileName,
                                            const std::vector<std::uint8_t>& bytes) {
    // The byte vector is viewed as characters in place through a string_view, with no conversion
    // pass.
    return libraryOf(root_).saveBytes(
        category, fileName,
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void HostLibraryPort::deleteFile(const std::string& path) {
    libraryOf(root_).remove(path);
}

std::string HostLibraryPort::renameFile(const std::string& path, const std::string& newFileName) {
    return libraryOf(root_).rename(path, newFileName);
}

void HostLibraryPort::revealPath(const std::string& path) {
    libraryOf(root_).reveal(path);
}

void HostLibraryPort::openPath(const std::string& path) {
    libraryOf(root_).open(path);
}

std::string HostLibraryPort::composeEmail(const std::string& to, const std::string& subject,
                                          const std::string& body,
                                          const std::vector<std::string>& attachmentPaths) {
    return libraryOf(root_).composeEmail(to, subject, body, attachmentPaths);
}

std::vector<std::uint8_t> HostLibraryPort::renderTemplatePdf(
    const core::DocumentTemplate& tpl, const core::TemplateFill& fill,
    const std::vector<core::LayoutBlock>& blocks,
    const std::vector<core::CapturedSignature>& signatures) {
    return host::renderTemplatePdf(tpl, fill, blocks, signatures);
}

}  // namespace orvex::host
