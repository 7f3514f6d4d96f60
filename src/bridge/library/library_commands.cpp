/*
 * Registers the "library" workspace: a state reader and a set of actions that all reach one
 * LibraryClient through a shared ClientHolder. Before each use the holder asks the root source for
 * the signed-in user's library root. When that root differs from the last one seen, it resets the
 * client, so one user's query, filter or selection never carries over to another user. Uploads
 * arrive as base64 text and are decoded before the client sees them. A file that fails to decode
 * fails the whole call.
 */
#include "bridge/library/library_commands.hpp"

#include <memory>
#include <string>
#include <vector>

#include "bridge/common/workspace_channel.hpp"
#include "host/library/library_port.hpp"
#include "host/platform/system_clock.hpp"
#include "host/platform/system_random.hpp"
#include "workspace/library_client.hpp"

namespace orvex::bridge {

namespace {

// One upload as the page sends it: the file's name, its media type when known, its bytes.
struct UploadArgument {
    std::string name;
    std::optional<std::string> mimeType;
    // Base64 text of the file's contents, turned into bytes by decodeUploads.
    std::string data;  // base64
};
// "name" and "data" must be present, since `at` throws on a missing key. "mimeType" may be absent,
// leaving the optional empty.
void from_json(const Json& j, UploadArgument& v) {
    j.at("name").get_to(v.name);
    core::getOptional(j, "mimeType", v.mimeType);
    j.at("data").get_to(v.data);
}

// Decodes in order and stops at the first failure. For [a.pdf, b.pdf] with bad text in b.pdf, the
// call fails with "File b.pdf: " plus the decoder's problem, and a.pdf never reaches the client
// either.
std::vector<workspace::UploadFile> decodeUploads(const std::vector<UploadArgument>& files) {
    std::vector<workspace::UploadFile> out;
    for (const UploadArgument& f : files) {
        Base64Result bytes = decodeBase64(f.data);
        if (!bytes.problem.empty()) throw CommandError("File " + f.name + ": " + bytes.problem);
        out.push_back({f.name, f.mimeType, std::move(bytes.bytes)});
    }
    return out;
}

// The process's one library client, reset whenever the signed-in user's library changes.
struct ClientHolder {
    // Members are built in declaration order: root, port, clock, localClock, random, then client.
    // The port reads root and the client reads the port, clock, random and localClock, so those
    // members must stay declared above `client`.
    explicit ClientHolder(LibraryRootSource source)
        : root(std::move(source)), port(root), client(port, clock, random, localClock) {}

    workspace::LibraryClient& current() {
        std::optional<std::filesystem::path> now = root();
        // Optional comparison counts signing in, signing out and switching users as changes.
        // lastRoot starts empty, so a first call while signed out does not reset, but a first call
        // while signed in does.
        if (now != lastRoot) {
            client.reset();
            lastRoot = std::move(now);
        }
        return client;
    }

    LibraryRootSource root;
    host::HostLibraryPort port;
    host::SystemClock clock;
    host::LocalWallClock localClock;
    host::SystemRandom random;
    workspace::LibraryClient client;
    std::optional<std::filesystem::path> lastRoot;
};

void registerLibraryWorkspace(CommandTable& table, const LibraryRootSource& root) {
    // Shared ownership lets every lambda's copy keep the holder alive for as long as the table
    // holds any of them.
    auto holder = std::make_shared<ClientHolder>(root);
    // Every action and the state reader go through `c`, so each one runs the root check before
    // touching the client.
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
            // A missing signature list is passed on as an empty one.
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
            // The three texts are grouped into one message value in the order to, subject, body.
            c().emailDocuments(ids, {to, subject, body});
        },
        required<std::vector<std::string>>("ids"), required<std::string>("to"),
        required<std::string>("subject"), required<std::string>("body"));
    a.add("filtered", [c] { return Json(c().filtered()); });
    registerWorkspace(table, std::move(ws));
}

}  // namespace

void registerLibraryCommands(CommandTable& table, LibraryRootSource root) {
    registerLibraryWorkspace(table, root);
}

}  // namespace orvex::bridge
