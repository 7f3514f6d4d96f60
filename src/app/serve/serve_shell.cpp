#include "app/serve/serve_shell.hpp"

#include <charconv>
#include <ostream>

#include "app/assets/asset_table.hpp"
#include "app/serve/bridge_script.hpp"
#include "app/serve/request_guard.hpp"
#include "app/serve/server.hpp"

namespace orvex::app::serve {

namespace {

constexpr std::string_view kBridgeScriptPath = "/orvex-bridge.js";

AssetReply serveAsset(std::string_view path, std::string_view acceptEncoding) {
    if (path == kBridgeScriptPath) {
        return {
            200, "text/javascript; charset=utf-8", {{"Cache-Control", "no-cache"}}, kBridgeScript};
    }
    const auto* asset = assets::resolveRequest(path);
    if (asset == nullptr) return {404, "text/plain; charset=utf-8", {}, "Not found"};
    AssetReply reply{
        200,
        std::string(asset->mimeType),
        {{"Vary", "Accept-Encoding"},
         {"Cache-Control",
          assets::isImmutable(*asset) ? "public, max-age=31536000, immutable" : "no-cache"}},
        {}};
    // A client that accepts brotli gets the stored compressed bytes as they are. Otherwise the
    // asset is decompressed, and a failure there becomes a 500.
    if (assets::acceptsBrotli(acceptEncoding)) {
        reply.headers.emplace_back("Content-Encoding", "br");
        reply.body = asset->compressed();
        return reply;
    }
    auto body = assets::decompress(*asset);
    if (!body) return {500, "text/plain; charset=utf-8", {}, "The embedded interface is damaged."};
    reply.body = std::move(*body);
    return reply;
}

}  // namespace

// A later --port overrides an earlier one. A trailing "--port" with no value falls through to
// "unknown argument: --port".
std::string parseServeOptions(int argc, char** argv, ServeOptions& options) {
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view value;
        if (arg == "--port" && i + 1 < argc) {
            value = argv[++i];
        } else if (arg.starts_with("--port=")) {
            value = arg.substr(7);
        } else {
            return "unknown argument: " + std::string(arg);
        }
        int port = -1;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
        // "80x" fails because parsing stops before the end, "-1" parses but is below range, and
        // "70000" is above it.
        if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
            return "--port needs a number from 0 to 65535";
        }
        options.port = port;
    }
    return {};
}

int runServe(const ServeOptions& options, Program& program, std::ostream& out, std::ostream& err) {
    std::string token;
    try {
        token = newAccessToken();
    } catch (const std::exception& e) {
        err << "orvex-studio: " << e.what() << "\n";
        return 1;
    }
    Server server(Limits{}, token, program.commands, program.push, serveAsset, err);
    // listen returns -1 on failure. Port 0 only asks the system for a free port, so a usable bound
    // port is always positive.
    const int port = server.listen(options.port);
    if (port <= 0) {
        err << "orvex-studio: cannot listen on 127.0.0.1:" << options.port << "\n";
        return 1;
    }
    // The attachment is a local object, so it stays in place until runServe returns after run
    // ends.
    const QueueAttachment attachment(program, server.queue());
    server.stopOnSignals();
    // std::endl flushes, so the address is visible before run blocks.
    out << "ORVEX-Studio is serving the interface at http://127.0.0.1:" << port
        << "/?token=" << token << std::endl;
    server.run();
    return 0;
}

}  // namespace orvex::app::serve
