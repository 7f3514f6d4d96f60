#pragma once
// The library client: the signed-in user's document library as the Documents page sees it. It
// holds the manifest in memory, the search, filter and selection, and turns every action into
// host operations followed by a manifest write. Failures never escape: they end in `error`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/common/clock.hpp"
#include "core/documents/document_records.hpp"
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
#define ORVEX_FIELDS_LibraryState(F) \
    F(ready)                         \
    F(loading)                       \
    F(error) F(statusMessage) F(rootPath) F(manifest) F(query) F(categoryFilter) F(selectedIds)
// The state's fields, then "filteredIds": the ids of `filterDocuments`, for the page's list.
void to_json(core::Json& j, const LibraryState& v);

// The documents matching the query (trimmed, lower-cased, in name, file name, category or notes)
// and the category filter, newest first; equal times keep manifest order.
std::vector<core::StudioDocument> filterDocuments(const LibraryState& state);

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
inline constexpr const char* kUnknownTemplate = "Unknown template.";

// Media type by the text after the last "." (lower-cased); "application/octet-stream" otherwise.
std::string mimeTypeFor(const std::string& fileName);

class LibraryClient {
  public:
    // `clock` stamps the manifest (UTC); `localClock` gives the producer's calendar date for
    // forms filled without one.
    LibraryClient(LibraryPort& port, const core::Clock& clock, core::Random& random,
                  const core::Clock& localClock)
        : port_(port), clock_(clock), localClock_(localClock), random_(random) {
        reset();
    }
    LibraryClient(LibraryPort& port, const core::Clock& clock, core::Random& random)
        : LibraryClient(port, clock, random, clock) {}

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
    // Draws the template's form as a PDF, stores it in the template's category, records it first
    // in the manifest, selects it, filters to its category and opens it.
    void createFromTemplate(const std::string& templateId, const core::TemplateFill& fill,
                            const std::optional<std::string>& projectId,
                            const std::vector<core::CapturedSignature>& signatures = {});
    void renameDocument(const std::string& id, const std::string& newName);
    void deleteDocuments(const std::vector<std::string>& ids);
    void openDocument(const std::string& id);
    void revealDocument(const std::string& id);
    void revealLibrary();
    void emailDocuments(const std::vector<std::string>& ids, const EmailDraft& draft);
    std::vector<core::StudioDocument> filtered() const { return filterDocuments(state_); }

  private:
    std::string newDocumentId();
    std::string now() const;
    core::DocumentsManifest emptyManifest(const std::string& rootPath) const;
    core::TemplateFill completeFill(core::TemplateFill fill) const;
    const core::StudioDocument* find(const std::string& id) const;

    LibraryPort& port_;
    const core::Clock& clock_;
    const core::Clock& localClock_;
    core::Random& random_;
    LibraryState state_;
};

}  // namespace orvex::workspace
