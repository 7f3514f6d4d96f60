/*
 * Drives the document library for the page. LibraryClient holds a LibraryState whose manifest
 * lists the documents, and every change goes through the library port, which stores files and
 * saves the manifest. Mutations copy the manifest, change the copy, save it through the port, and
 * only then replace the state, so a failed save leaves the shown list as it was. Failures are
 * caught and put into state_.error rather than thrown. to_json writes the state's fields plus
 * filteredIds, which filterDocuments computes as the search-and-category view sorted newest first.
 */
#include "workspace/library_client.hpp"

#include <algorithm>
#include <exception>
#include <map>
#include <stdexcept>

#include "core/common/case_mapping.hpp"
#include "core/common/file_names.hpp"
#include "core/common/time_format.hpp"
#include "core/common/utf8.hpp"
#include "core/documents/document_dates.hpp"
#include "core/documents/template_blocks.hpp"
#include "core/documents/template_catalog.hpp"

namespace orvex::workspace {

using core::Json;

namespace {

// Absent texts are written as null, as the page expects.
template <class T>
void putState(Json& j, const char* key, const T& value) {
    j[key] = value;
}
// This overload is chosen over the template for optional strings and writes null when the value is
// empty.
void putState(Json& j, const char* key, const std::optional<std::string>& value) {
    j[key] = value ? Json(*value) : Json(nullptr);
}

}  // namespace

#define ORVEX_PUT_STATE(name) putState(j, #name, v.name);
void to_json(Json& j, const LibraryState& v) {
    j = Json::object();
    // The field-list macro expands to one putState call per field; filteredIds is derived each
    // time the state is serialised rather than stored.
    ORVEX_FIELDS_LibraryState(ORVEX_PUT_STATE) Json ids = Json::array();
    for (const auto& d : filterDocuments(v)) ids.push_back(d.id);
    j["filteredIds"] = std::move(ids);
}
#undef ORVEX_PUT_STATE

std::vector<core::StudioDocument> filterDocuments(const LibraryState& state) {
    // The query is trimmed and lowercased once; an empty query matches every document in the
    // chosen category.
    const std::string q = core::toLower(core::trimJs(state.query));
    const std::string& c = state.categoryFilter;
    std::vector<core::StudioDocument> out;
    for (const auto& d : state.manifest.documents) {
        // The category "all" turns the category filter off; any other text must equal the
        // document's category exactly.
        if (c != "all" && d.category != c) continue;
        if (!q.empty()) {
            // Case-insensitive substring match over name, file name, category and notes; missing
            // notes count as empty text.
            const bool hit = core::toLower(d.name).find(q) != std::string::npos ||
                             core::toLower(d.fileName).find(q) != std::string::npos ||
                             core::toLower(d.category).find(q) != std::string::npos ||
                             core::toLower(d.notes.value_or("")).find(q) != std::string::npos;
            if (!hit) continue;
        }
        out.push_back(d);
    }
    // ISO stamps order as text; equal stamps keep manifest order.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.updatedAt > b.updatedAt; });
    return out;
}

std::string mimeTypeFor(const std::string& fileName) {
    static const std::map<std::string, std::string, std::less<>> types = {
        {"pdf", "application/pdf"},
        {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"txt", "text/plain"},
        {"md", "text/markdown"},
        {"html", "text/html"},
        {"htm", "text/html"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},
        {"webp", "image/webp"},
        {"heic", "image/heic"},
        {"csv", "text/csv"},
        {"rtf", "application/rtf"},
        {"pages", "application/vnd.apple.pages"},
        {"zip", "application/zip"},
    };
    // Takes the text after the last dot and lowercases it, so "report.PDF" looks up "pdf". A name
    // with no dot is looked up whole, so "pdf" alone also maps to application/pdf.
    const auto dot = fileName.rfind('.');
    const std::string ext =
        core::toLower(dot == std::string::npos ? fileName : fileName.substr(dot + 1));
    const auto it = types.find(ext);
    // An unlisted extension, or the empty one left by a trailing dot, falls back to
    // application/octet-stream.
    return it == types.end() ? "application/octet-stream" : it->second;
}

namespace {

std::string withoutExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    // Cuts at the last dot, so "cut.v2.pdf" becomes "cut.v2"; a name without a dot stays whole.
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string lastSegment(const std::string& path, const std::string& fallback) {
    // Splits on either slash style, so host paths from any platform yield their file name; a path
    // that ends in a separator yields the fallback.
    const auto slash = path.find_last_of("/\\");
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    return last.empty() ? fallback : last;
}

std::string countText(std::size_t n) {
    return std::to_string(n);
}

}  // namespace

std::string LibraryClient::now() const {
    return core::isoNow(clock_);
}

core::DocumentsManifest LibraryClient::emptyManifest(const std::string& rootPath) const {
    return {std::string(core::kManifestVersion), rootPath, {}, now()};
}

std::string LibraryClient::newDocumentId() {
    static const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    // Ids have the form doc_, then the base-36 time, an underscore and six random characters drawn
    // from digits and lowercase letters.
    std::string id = "doc_" + core::base36Time(clock_) + "_";
    for (int i = 0; i < 6; ++i) {
        // Scales the random value into the 36-character table; the clamp keeps any result outside
        // 0 to 35 inside the table.
        const auto k = static_cast<int>(random_.next() * 36);
        id += digits[std::clamp(k, 0, 35)];
    }
    return id;
}

const core::StudioDocument* LibraryClient::find(const std::string& id) const {
    for (const auto& d : state_.manifest.documents) {
        // The returned pointer points into state_.manifest and stays valid only until that
        // manifest is replaced.
        if (d.id == id) return &d;
    }
    return nullptr;
}

void LibraryClient::reset() {
    // Drops everything, including selection and filters, then puts an empty manifest with an empty
    // root in its place.
    state_ = LibraryState{};
    state_.manifest = emptyManifest("");
}

void LibraryClient::init() {
    state_.loading = true;
    state_.error.reset();
    try {
        core::DocumentsManifest m = port_.ensureLibrary();
        state_.rootPath = m.rootPath;
        state_.statusMessage = "Library ready · " + countText(m.documents.size()) + " document(s)";
        state_.manifest = std::move(m);
    } catch (const std::exception& e) {
        state_.error = e.what();
        // Even on failure the page gets an empty manifest, and ready is set either way so the page
        // stops waiting.
        state_.manifest = emptyManifest("");
    }
    state_.loading = false;
    state_.ready = true;
}

// Unlike init, refresh leaves loading and any earlier error untouched, and keeps the old manifest
// on failure.
void LibraryClient::refresh() {
    try {
        core::DocumentsManifest m = port_.ensureLibrary();
        state_.rootPath = m.rootPath;
        state_.statusMessage = "Refreshed · " + countText(m.documents.size()) + " document(s)";
        state_.manifest = std::move(m);
    } catch (const std::exception& e) {
        state_.error = e.what();
    }
}

void LibraryClient::toggleSelect(const std::string& id) {
    // Toggles membership while keeping the selection order; the id need not exist in the manifest.
    auto& ids = state_.selectedIds;
    const auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end()) {
        ids.erase(it);
    } else {
        ids.push_back(id);
    }
}

void LibraryClient::selectAllVisible() {
    state_.selectedIds.clear();
    // Replaces the selection with exactly the documents the current search and category show.
    for (const auto& d : filtered()) state_.selectedIds.push_back(d.id);
}

void LibraryClient::uploadFiles(const std::vector<UploadFile>& files, const std::string& category,
                                const std::optional<std::string>& projectId) {
    state_.loading = true;
    state_.error.reset();
    try {
        (void)port_.ensureLibrary();
        // All uploads in one call share a single timestamp.
        const std::string stamp = now();
        std::vector<core::StudioDocument> added;
        for (const UploadFile& file : files) {
            const std::string n = core::cleanFileName(file.name);
            const std::string p = port_.storeFileBytes(category, n, file.bytes);
            core::StudioDocument d;
            d.id = newDocumentId();
            d.name = withoutExtension(n);
            // The host may store a file under a name other than the one asked for, so the file
            // name comes from the returned path, falling back to the cleaned name.
            d.fileName = lastSegment(p, n);
            d.category = category;
            d.path = p;
            // A supplied MIME type wins unless it is empty; otherwise the type is guessed from the
            // extension.
            d.mimeType = file.mimeType && !file.mimeType->empty() ? *file.mimeType : mimeTypeFor(n);
            d.sizeBytes = file.bytes.size();
            d.source = "upload";
            d.projectId = projectId;
            d.createdAt = stamp;
            d.updatedAt = stamp;
            added.push_back(std::move(d));
        }
        core::DocumentsManifest next = state_.manifest;
        // New documents go before the existing ones, in upload order.
        std::vector<core::StudioDocument> documents = added;
        documents.insert(documents.end(), next.documents.begin(), next.documents.end());
        next.documents = std::move(documents);
        next.updatedAt = stamp;
        port_.saveManifest(next);
        state_.manifest = std::move(next);
        state_.loading = false;
        // files.size() equals the number of documents added, because any failing file throws
        // before this line.
        state_.statusMessage = "Uploaded " + countText(files.size()) + " file(s) to " + category;
        state_.selectedIds.clear();
        // The newly added documents become the whole selection.
        for (const auto& d : added) state_.selectedIds.push_back(d.id);
    } catch (const std::exception& e) {
        state_.loading = false;
        state_.error = e.what();
    }
}

core::TemplateFill LibraryClient::completeFill(core::TemplateFill fill) const {
    // A blank or whitespace-only title becomes "Untitled Project", and a blank date becomes
    // today's long date from the local clock.
    fill.projectTitle = std::string(core::trimJs(fill.projectTitle));
    if (fill.projectTitle.empty()) fill.projectTitle = "Untitled Project";
    fill.date = std::string(core::trimJs(fill.date));
    if (fill.date.empty()) fill.date = core::longDate(localClock_);
    return fill;
}

namespace {

// "Signed: Ana Ruiz, producer" (a signature without a name shows its slot), or empty.
std::string signatureNote(const std::vector<core::CapturedSignature>& signatures) {
    // The first name gets the "Signed: " prefix and each later one a comma, so two signers give
    // "Signed: A, B".
    std::string note;
    for (const auto& s : signatures) {
        note += note.empty() ? "Signed: " : ", ";
        note += s.signerName.empty() ? s.slotId : s.signerName;
    }
    return note;
}

}  // namespace

void LibraryClient::createFromTemplate(const std::string& templateId,
                                       const core::TemplateFill& given,
                                       const std::optional<std::string>& projectId,
                                       const std::vector<core::CapturedSignature>& signatures) {
    state_.loading = true;
    state_.error.reset();
    try {
        const core::TemplateFill fill = completeFill(given);
        // The template is looked up with the completed fill; an unknown id stops the call before
        // anything is rendered or stored.
        const auto tpl = core::findTemplate(templateId, fill);
        if (!tpl) throw std::runtime_error(kUnknownTemplate);
        // A length problem in the fill or the signatures is thrown as its own message, before the
        // host renders anything.
        if (auto problem = core::fillLengthProblem(fill, signatures))
            throw std::runtime_error(*problem);
        (void)port_.ensureLibrary();
        // The PDF is rendered in memory from the template, fill, blocks and signatures, then
        // stored under the template's category.
        const std::vector<std::uint8_t> pdf = port_.renderTemplatePdf(
            *tpl, fill, core::templateBlocks(templateId, fill, localClock_), signatures);
        const std::string n = core::cleanFileName(core::templatePdfFileName(*tpl, fill));
        const std::string p = port_.storeFileBytes(tpl->category, n, pdf);

        const std::string stamp = now();
        core::StudioDocument d;
        d.id = newDocumentId();
        // With a party name the document is named "<template name> — <party>"; without one it
        // takes the template name alone.
        d.name = fill.partyName.empty() ? tpl->name : tpl->name + " — " + fill.partyName;
        d.fileName = lastSegment(p, n);
        d.category = tpl->category;
        d.path = p;
        d.mimeType = "application/pdf";
        d.sizeBytes = pdf.size();
        d.source = "template";
        d.templateId = tpl->id;
        d.projectId = projectId;
        std::string notes = fill.notes;
        // The notes and the signature note are joined with " · "; notes stay unset when both are
        // empty.
        if (const std::string signedBy = signatureNote(signatures); !signedBy.empty()) {
            notes += (notes.empty() ? "" : " · ") + signedBy;
        }
        if (!notes.empty()) d.notes = notes;
        d.createdAt = stamp;
        d.updatedAt = stamp;

        core::DocumentsManifest next = state_.manifest;
        // The new document is placed first in the manifest.
        next.documents.insert(next.documents.begin(), d);
        next.updatedAt = stamp;
        port_.saveManifest(next);
        state_.manifest = std::move(next);
        state_.loading = false;
        std::string status = "Created signed PDF “" + d.name + "” in " + d.category;
        if (!signatures.empty()) {
            status += " · " + countText(signatures.size()) + " signature(s)";
        }
        state_.statusMessage = std::move(status);
        // Selection and category filter move to the new document so that it is both visible and
        // selected.
        state_.selectedIds = {d.id};
        state_.categoryFilter = d.category;
    } catch (const std::exception& e) {
        state_.loading = false;
        state_.error = e.what();
        // Returning here keeps a failed creation from trying to open anything.
        return;
    }
    try {
        // front() is the document just created, because the state now holds the manifest that
        // begins with it.
        port_.openPath(state_.manifest.documents.front().path);
    } catch (const std::exception&) {
        // The document is made and listed; a missing viewer is not a failure of creation.
    }
}

void LibraryClient::renameDocument(const std::string& id, const std::string& newName) {
    const core::StudioDocument* doc = find(id);
    // Unknown ids are ignored without setting an error.
    if (!doc) return;
    try {
        const auto dot = doc->fileName.rfind('.');
        // The old extension, with its dot, is kept whatever the new name says: renaming a.pdf to
        // b.txt gives b.pdf.
        const std::string ext = dot == std::string::npos ? "" : doc->fileName.substr(dot);
        const std::string base = core::cleanFileName(withoutExtension(newName));
        const std::string p = port_.renameFile(doc->path, base + ext);
        core::DocumentsManifest next = state_.manifest;
        const std::string stamp = now();
        // Every manifest entry carrying the id is updated with the new name, path and stamp.
        for (auto& d : next.documents) {
            if (d.id != id) continue;
            d.name = base;
            d.fileName = lastSegment(p, base + ext);
            d.path = p;
            d.updatedAt = stamp;
        }
        next.updatedAt = stamp;
        port_.saveManifest(next);
        state_.manifest = std::move(next);
        state_.statusMessage = "Renamed to " + base;
    } catch (const std::exception& e) {
        state_.error = e.what();
    }
}

void LibraryClient::deleteDocuments(const std::vector<std::string>& ids) {
    state_.loading = true;
    state_.error.reset();
    try {
        auto chosen = [&](const core::StudioDocument& d) {
            return std::find(ids.begin(), ids.end(), d.id) != ids.end();
        };
        std::size_t n = 0;
        for (const auto& d : state_.manifest.documents) {
            if (!chosen(d)) continue;
            // Paths starting with blob: are skipped for file deletion and are only removed from
            // the manifest.
            if (d.path.rfind("blob:", 0) != 0) port_.deleteFile(d.path);
            // n counts only chosen ids found in the manifest, so unknown ids do not inflate the
            // status count.
            ++n;
        }
        core::DocumentsManifest next = state_.manifest;
        // Removes every entry whose id is among ids; the same id listed twice has no further
        // effect.
        std::erase_if(next.documents, chosen);
        next.updatedAt = now();
        port_.saveManifest(next);
        state_.manifest = std::move(next);
        state_.loading = false;
        state_.selectedIds.clear();
        state_.statusMessage = "Deleted " + countText(n) + " document(s)";
    } catch (const std::exception& e) {
        state_.loading = false;
        state_.error = e.what();
    }
}

void LibraryClient::openDocument(const std::string& id) {
    const core::StudioDocument* doc = find(id);
    if (!doc) return;
    try {
        port_.openPath(doc->path);
    } catch (const std::exception& e) {
        state_.error = e.what();
    }
}

void LibraryClient::revealDocument(const std::string& id) {
    const core::StudioDocument* doc = find(id);
    if (!doc) return;
    try {
        port_.revealPath(doc->path);
    } catch (const std::exception& e) {
        state_.error = e.what();
    }
}

void LibraryClient::revealLibrary() {
    try {
        // Falls back to the port's root when no root path has been recorded in the state.
        port_.revealPath(state_.rootPath.empty() ? port_.libraryRoot() : state_.rootPath);
    } catch (const std::exception& e) {
        state_.error = e.what();
    }
}

void LibraryClient::emailDocuments(const std::vector<std::string>& ids, const EmailDraft& draft) {
    // Paths follow manifest order, not the order of ids, and unknown ids are skipped.
    std::vector<std::string> paths;
    for (const auto& d : state_.manifest.documents) {
        if (std::find(ids.begin(), ids.end(), d.id) != ids.end()) paths.push_back(d.path);
    }
    // An empty selection is reported in the state without calling the port.
    if (paths.empty()) {
        state_.error = kSelectToEmail;
        return;
    }
    try {
        // The text the port returns becomes the status message, and success also clears any
        // earlier error.
        state_.statusMessage = port_.composeEmail(draft.to, draft.subject, draft.body, paths);
        state_.error.reset();
    } catch (const std::exception& e) {
        state_.error = e.what();
    }
}

}  // namespace orvex::workspace
