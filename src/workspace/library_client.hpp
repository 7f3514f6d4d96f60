#pragma once
// The library client: the signed-in user's document library as the Documents page sees it. It
// holds the manifest in memory, the search, filter and selection, and turns every action into
// host operations followed by a manifest write. Failures never escape: they end in `error`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/common/clock.hpp"
#include "core/library/documents_manifest.hpp"
#include "workspace/library_port.hpp"

namespace orvex::workspace {

struct LibraryState {
    bool ready = false;
    bool loading = false;
    std::optional<std::string> error;
    std::optional<std::string> statusMessage;
    std::string rootPath;
    core::DocumentsManifest manifest;
    std::string query;
    std::string categoryFilter = "all";
    std::vector<std::string> selectedIds;
};
#define ORVEX_FIELDS_LibraryState(F)                                                        \
    F(ready)                                                                                \
    F(loading) F(error) F(statusMessage) F(rootPath) F(manifest) F(query) F(categoryFilter) \
        F(selectedIds)
void to_json(core::Json& j, const LibraryState& v);

// One file chosen for upload.
struct UploadFile {
    std::string name;
    std::optional<std::string> mimeType;  // the file's own media type, when it has one
    std::vector<std::uint8_t> bytes;
};

struct EmailDraft {
    std::string to;
    std::string subject;
    std::string body;
};

inline constexpr const char* kSelectToEmail = "Select at least one document to email.";

// Media type by the text after the last "." (lower-cased); "application/octet-stream" otherwise.
std::string mimeTypeFor(const std::string& fileName);

// Forbidden characters (< > : / \ | ? * ", U+0000-U+001F) become hyphens, white-space runs one
// space, trimmed, at most 180 UTF-16 units.
std::string cleanFileName(const std::string& name);

class LibraryClient {
  public:
    LibraryClient(LibraryPort& port, const core::Clock& clock, core::Random& random)
        : port_(port), clock_(clock), random_(random) {
        reset();
    }

    const LibraryState& state() const { return state_; }
    // Back to the initial state (every change of user).
    void reset();

    void init();
    void refresh();
    void setQuery(std::string query) { state_.query = std::move(query); }
    void setCategoryFilter(std::string category) { state_.categoryFilter = std::move(category); }
    void toggleSelect(const std::string& id);
    void selectAllVisible();
    void clearSelection() { state_.selectedIds.clear(); }
    void uploadFiles(const std::vector<UploadFile>& files, const std::string& category,
                     const std::optional<std::string>& projectId);
    void renameDocument(const std::string& id, const std::string& newName);
    void deleteDocuments(const std::vector<std::string>& ids);
    void openDocument(const std::string& id);
    void revealDocument(const std::string& id);
    void revealLibrary();
    void emailDocuments(const std::vector<std::string>& ids, const EmailDraft& draft);
    std::vector<core::StudioDocument> filtered() const;

  private:
    std::string newDocumentId();
    std::string now() const;
    core::DocumentsManifest emptyManifest(const std::string& rootPath) const;
    const core::StudioDocument* find(const std::string& id) const;

    LibraryPort& port_;
    const core::Clock& clock_;
    core::Random& random_;
    LibraryState state_;
};

}  // namespace orvex::workspace
