#include "bridge/library/library_commands.hpp"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bridge/common/workspace_channel.hpp"
#include "host/library/document_library.hpp"
#include "host/library/library_error.hpp"
#include "host/library/library_port.hpp"
#include "host/platform/local_clock.hpp"
#include "workspace/library_client.hpp"

namespace orvex::bridge {

namespace {

class WallClock final : public core::Clock {
  public:
    std::int64_t nowMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

class DeviceRandom final : public core::Random {
  public:
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

  private:
    std::mt19937_64 gen_{std::random_device{}()};
};

// Runs a library operation, turning its failure into the command's failure text.
template <class Fn>
auto guarded(Fn&& fn) {
    try {
        return fn();
    } catch (const host::LibraryError& e) {
        throw CommandError(e.what());
    }
}

host::DocumentLibrary libraryOf(const LibraryRootSource& root) {
    std::optional<std::filesystem::path> lib = root();
    if (!lib) throw CommandError(host::kNotSignedIn);
    return host::DocumentLibrary(*lib);
}

std::string_view bytesView(const Bytes& b) {
    return {reinterpret_cast<const char*>(b.data.data()), b.data.size()};
}

// One upload as the page sends it: the file's name, its media type when known, its bytes.
struct UploadArgument {
    std::string name;
    std::optional<std::string> mimeType;
    std::string data;  // base64
};
void from_json(const Json& j, UploadArgument& v) {
    j.at("name").get_to(v.name);
    core::getOptional(j, "mimeType", v.mimeType);
    j.at("data").get_to(v.data);
}

std::vector<workspace::UploadFile> decodeUploads(const std::vector<UploadArgument>& files) {
    std::vector<workspace::UploadFile> out;
    for (const UploadArgument& f : files) {
        Base64Result bytes = decodeBase64(f.data);
        if (!bytes.problem.empty()) throw CommandError("File " + f.name + ": " + bytes.problem);
        out.push_back({f.name, f.mimeType, std::move(bytes.bytes)});
    }
    return out;
}

void registerDocumentCommands(CommandTable& table, const LibraryRootSource& root) {
    table.add("documents_get_root", [root] { return libraryOf(root).root().string(); });
    table.add("documents_ensure_library",
              [root] { return guarded([&] { return Json(libraryOf(root).ensureLibrary()); }); });
    table.add("documents_load_manifest",
              [root] { return guarded([&] { return Json(libraryOf(root).loadManifest()); }); });
    table.add(
        "documents_save_manifest",
        [root](const core::DocumentsManifest& m) {
            guarded([&] { libraryOf(root).saveManifest(m); });
        },
        required<core::DocumentsManifest>("manifest"));
    table.add(
        "documents_save_text",
        [root](const std::string& category, const std::string& fileName,
               const std::string& contents) {
            return guarded([&] { return libraryOf(root).saveText(category, fileName, contents); });
        },
        required<std::string>("category"), required<std::string>("fileName"),
        required<std::string>("contents"));
    table.add(
        "documents_save_bytes",
        [root](const std::string& category, const std::string& fileName, const Bytes& data) {
            return guarded(
                [&] { return libraryOf(root).saveBytes(category, fileName, bytesView(data)); });
        },
        required<std::string>("category"), required<std::string>("fileName"),
        required<Bytes>("data"));
    table.add(
        "documents_read_text",
        [root](const std::string& path) {
            return guarded([&] { return libraryOf(root).readText(path); });
        },
        required<std::string>("path"));
    table.add(
        "documents_file_size",
        [](const std::string& path) {
            return guarded([&] { return host::documentFileSize(path); });
        },
        required<std::string>("path"));
    table.add(
        "documents_rename",
        [root](const std::string& path, const std::string& newFileName) {
            return guarded([&] { return libraryOf(root).rename(path, newFileName); });
        },
        required<std::string>("path"), required<std::string>("newFileName"));
    table.add(
        "documents_delete",
        [root](const std::string& path) { guarded([&] { libraryOf(root).remove(path); }); },
        required<std::string>("path"));
    table.add(
        "documents_open",
        [root](const std::string& path) { guarded([&] { libraryOf(root).open(path); }); },
        required<std::string>("path"));
    table.add(
        "documents_reveal",
        [root](const std::string& path) {
            // The library is needed only to fall back to its folder.
            std::error_code ec;
            if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
                guarded([&] { host::DocumentLibrary(path).reveal(path); });
            } else {
                guarded([&] { libraryOf(root).reveal(path); });
            }
        },
        required<std::string>("path"));
    table.add(
        "documents_compose_email",
        [root](const std::string& to, const std::string& subject, const std::string& body,
               const std::vector<std::string>& attachmentPaths) {
            return guarded(
                [&] { return libraryOf(root).composeEmail(to, subject, body, attachmentPaths); });
        },
        required<std::string>("to"), required<std::string>("subject"),
        required<std::string>("body"), required<std::vector<std::string>>("attachmentPaths"));
}

// The process's one library client, reset whenever the signed-in user's library changes.
struct ClientHolder {
    explicit ClientHolder(LibraryRootSource source)
        : root(std::move(source)), port(root), client(port, clock, random, localClock) {}

    workspace::LibraryClient& current() {
        std::optional<std::filesystem::path> now = root();
        if (now != lastRoot) {
            client.reset();
            lastRoot = std::move(now);
        }
        return client;
    }

    LibraryRootSource root;
    host::HostLibraryPort port;
    WallClock clock;
    host::LocalWallClock localClock;
    DeviceRandom random;
    workspace::LibraryClient client;
    std::optional<std::filesystem::path> lastRoot;
};

void registerLibraryWorkspace(CommandTable& table, const LibraryRootSource& root) {
    auto holder = std::make_shared<ClientHolder>(root);
    auto c = [holder]() -> workspace::LibraryClient& { return holder->current(); };
    Workspace ws;
    ws.prefix = "library";
    ws.state = [c] { return Json(c().state()); };
    CommandTable& a = ws.actions;
    a.add("reset", [c] { c().reset(); });
    a.add("init", [c] { c().init(); });
    a.add("refresh", [c] { c().refresh(); });
    a.add(
        "setQuery", [c](const std::string& q) { c().setQuery(q); }, required<std::string>("query"));
    a.add(
        "setCategoryFilter", [c](const std::string& v) { c().setCategoryFilter(v); },
        required<std::string>("category"));
    a.add(
        "toggleSelect", [c](const std::string& id) { c().toggleSelect(id); },
        required<std::string>("id"));
    a.add("selectAllVisible", [c] { c().selectAllVisible(); });
    a.add("clearSelection", [c] { c().clearSelection(); });
    a.add(
        "uploadFiles",
        [c](const std::vector<UploadArgument>& files, const std::string& category,
            const std::optional<std::string>& projectId) {
            c().uploadFiles(decodeUploads(files), category, projectId);
        },
        required<std::vector<UploadArgument>>("files"), required<std::string>("category"),
        optional<std::string>("projectId"));
    a.add(
        "createFromTemplate",
        [c](const std::string& templateId, const core::TemplateFill& fill,
            const std::optional<std::string>& projectId,
            const std::optional<std::vector<core::CapturedSignature>>& signatures) {
            c().createFromTemplate(templateId, fill, projectId,
                                   signatures.value_or(std::vector<core::CapturedSignature>{}));
        },
        required<std::string>("templateId"), required<core::TemplateFill>("fill"),
        optional<std::string>("projectId"),
        optional<std::vector<core::CapturedSignature>>("signatures"));
    a.add(
        "renameDocument",
        [c](const std::string& id, const std::string& name) { c().renameDocument(id, name); },
        required<std::string>("id"), required<std::string>("newName"));
    a.add(
        "deleteDocuments", [c](const std::vector<std::string>& ids) { c().deleteDocuments(ids); },
        required<std::vector<std::string>>("ids"));
    a.add(
        "openDocument", [c](const std::string& id) { c().openDocument(id); },
        required<std::string>("id"));
    a.add(
        "revealDocument", [c](const std::string& id) { c().revealDocument(id); },
        required<std::string>("id"));
    a.add("revealLibrary", [c] { c().revealLibrary(); });
    a.add(
        "emailDocuments",
        [c](const std::vector<std::string>& ids, const std::string& to, const std::string& subject,
            const std::string& body) {
            c().emailDocuments(ids, {to, subject, body});
        },
        required<std::vector<std::string>>("ids"), required<std::string>("to"),
        required<std::string>("subject"), required<std::string>("body"));
    a.add("filtered", [c] { return Json(c().filtered()); });
    registerWorkspace(table, std::move(ws));
}

}  // namespace

void registerLibraryCommands(CommandTable& table, LibraryRootSource root) {
    registerDocumentCommands(table, root);
    registerLibraryWorkspace(table, root);
}

std::optional<std::filesystem::path> libraryRootFromEnvironment() {
    const char* value = std::getenv("ORVEX_LIBRARY_ROOT");
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

}  // namespace orvex::bridge
