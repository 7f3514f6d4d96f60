#include "app/serve/serve_shell.hpp"

#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <memory>
#include <ostream>
#include <thread>

#include "app/assets/asset_table.hpp"
#include "app/serve/request_guard.hpp"
#include "bridge/common/command_call.hpp"
#include "bridge/common/command_queue.hpp"

namespace orvex::app::serve {

namespace {

using bridge::Json;

constexpr const char* kInvokePath = "/__orvex/invoke";
constexpr const char* kEventsPath = "/api/events";
constexpr const char* kTokenHeader = "X-Orvex-Token";
// The largest real call is a 50 MB PDF sent as base64 text (4 characters per 3 bytes, about
// 67 MiB); the rest is room for the other arguments.
constexpr size_t kMaxCommandBytes = 80u * 1024u * 1024u;

// Places the bridge object in the page: it picks the token up from the address (keeping it for
// the tab and taking it out of the visible address) and sends it with every command request.
constexpr const char* kBridgeScript = R"JS((function () {
  "use strict";
  if (window.__ORVEX__) return;
  var KEY = "orvex-studio:serve-token";
  var params = new URLSearchParams(window.location.search);
  var token = params.get("token");
  if (token) {
    try { window.sessionStorage.setItem(KEY, token); } catch (e) {}
    params.delete("token");
    var query = params.toString();
    window.history.replaceState(window.history.state, "",
      window.location.pathname + (query ? "?" + query : "") + window.location.hash);
  } else {
    try { token = window.sessionStorage.getItem(KEY); } catch (e) {}
  }
  function invoke(command, args) {
    return fetch("/__orvex/invoke", {
      method: "POST",
      headers: { "Content-Type": "application/json", "X-Orvex-Token": token || "" },
      body: JSON.stringify({ command: String(command), args: args == null ? {} : args })
    }).then(function (response) {
      return response.json().catch(function () {
        return { ok: false, error: "The host answered " + response.status + "." };
      });
    }).then(function (body) {
      if (body.ok) return body.value;
      throw new Error(body.error);
    });
  }
  Object.defineProperty(window, "__ORVEX__", {
    value: Object.freeze({ shell: "serve", invoke: invoke }),
    enumerable: false, configurable: false, writable: false
  });
})();
)JS";

void setCommonHeaders(httplib::Response& res) {
    res.set_header("Content-Security-Policy", std::string(assets::kContentSecurityPolicy));
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Referrer-Policy", "no-referrer");
}

void refuse(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(Json{{"ok", false}, {"error", text}}.dump(), "application/json");
}

void sendBytes(httplib::Response& res, const std::string& type,
               std::shared_ptr<const std::string> bytes) {
    res.set_content_provider(
        bytes->size(), type, [bytes](size_t offset, size_t length, httplib::DataSink& sink) {
            return sink.write(bytes->data() + offset, std::min(length, bytes->size() - offset));
        });
}

void serveAsset(const httplib::Request& req, httplib::Response& res) {
    setCommonHeaders(res);
    if (req.path == "/orvex-bridge.js") {
        res.set_header("Cache-Control", "no-cache");
        res.set_content(kBridgeScript, "text/javascript; charset=utf-8");
        return;
    }
    const auto* asset = assets::resolveRequest(req.path);
    if (asset == nullptr) {
        res.status = 404;
        res.set_content("Not found", "text/plain; charset=utf-8");
        return;
    }
    const std::string type(asset->mimeType);
    res.set_header("Vary", "Accept-Encoding");
    res.set_header("Cache-Control", assets::isImmutable(*asset)
                                        ? "public, max-age=31536000, immutable"
                                        : "no-cache");
    // Bodies go out through sized providers: the server library would otherwise compress a
    // body on its own (again, or against the client's "br;q=0").
    if (assets::acceptsBrotli(req.get_header_value("Accept-Encoding"))) {
        res.set_header("Content-Encoding", "br");
        sendBytes(res, type, std::make_shared<const std::string>(asset->compressed()));
        return;
    }
    auto body = assets::decompress(*asset);
    if (!body) {
        res.status = 500;
        res.set_content("The embedded interface is damaged.", "text/plain; charset=utf-8");
        return;
    }
    sendBytes(res, type, std::make_shared<const std::string>(std::move(*body)));
}

// The headers of a request decide whether it may go on; a command request's body is read only
// after its Host, Origin, token and content type passed.
Verdict admit(const RequestGuard& guard, const httplib::Request& req) {
    const std::string host = req.get_header_value("Host");
    const bool events = req.path == kEventsPath;
    if (req.path != kInvokePath && !events)
        return guard.hostAllowed(host) ? Verdict::Allowed : Verdict::BadHost;
    const std::string origin = req.get_header_value("Origin");
    const std::string token = req.get_header_value(kTokenHeader);
    const std::string type = req.get_header_value("Content-Type");
    const Verdict verdict = guard.checkCommand(
        {host, req.has_header("Origin"), origin, req.has_header(kTokenHeader), token, type});
    // The push stream is a GET without a body: its content type does not matter.
    return events && verdict == Verdict::NotJson ? Verdict::Allowed : verdict;
}

// Refuses; whatever body was sent stays unread (the connection closes after the answer).
void refuse(httplib::Response& res, Verdict verdict) {
    const Refusal refusal = refusalFor(verdict);
    refuse(res, refusal.status, refusal.text);
}

// The push stream: one "data: <message>" event per push, and a comment line every few seconds
// so that a page that went away is noticed.
// (Its token and origin were checked before routing.)
void serveEvents(bridge::PushChannel& push, httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    auto subscription = std::make_shared<bridge::PushSubscription>(push);
    res.set_chunked_content_provider(
        "text/event-stream", [subscription](size_t, httplib::DataSink& sink) {
            const auto message = subscription->next(std::chrono::seconds(2));
            const std::string event = message ? "data: " + *message + "\n\n" : ":\n\n";
            return sink.is_writable() && sink.write(event.data(), event.size());
        });
}

void serveCommand(bridge::CommandQueue& queue, std::ostream& log, const httplib::Request& req,
                  httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    bridge::ReadCall read = bridge::readCommandCall(req.body);
    if (!read.call) return refuse(res, 400, read.error);
    const std::string& command = read.call->command;
    const bridge::Outcome outcome = queue.call(command, std::move(read.call->args));
    // One line per dispatched command: its name and outcome, never its arguments.
    log << "command " << command << (outcome.ok ? ": ok" : ": failed") << std::endl;
    const Json reply = outcome.ok ? Json{{"ok", true}, {"value", outcome.value}}
                                  : Json{{"ok", false}, {"error", outcome.error}};
    // With its charset named the server library leaves the reply uncompressed: compressing it
    // (Brotli at its slowest setting, for browsers that accept it) cost more than a hundred
    // milliseconds per state patch of a feature screenplay, on a connection that never leaves
    // the machine.
    res.set_content(reply.dump(), "application/json; charset=utf-8");
}

}  // namespace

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
        if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
            return "--port needs a number from 0 to 65535";
        }
        options.port = port;
    }
    return {};
}

int runServe(const ServeOptions& options, Program& program, std::ostream& out, std::ostream& err) {
    // Signals are taken by one waiting thread, so the server can stop cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port("127.0.0.1");
    } else if (!server.bind_to_port("127.0.0.1", port)) {
        port = -1;
    }
    if (port <= 0) {
        err << "orvex-studio: cannot listen on 127.0.0.1:" << options.port << "\n";
        return 1;
    }

    std::string token;
    try {
        token = newAccessToken();
    } catch (const std::exception& e) {
        err << "orvex-studio: " << e.what() << "\n";
        return 1;
    }
    const RequestGuard guard(port, token);
    bridge::CommandQueue queue(program.commands);
    const QueueAttachment attachment(program, queue);

    // Command bodies may carry whole files as base64 text; beyond this a request is refused.
    server.set_payload_max_length(kMaxCommandBytes);
    // One request per connection: after a refusal the unread body must not be taken for the
    // next request (the server library would read it as one endless request line).
    server.set_keep_alive_max_count(1);
    // Both run on the headers alone, before the server reads a body.
    server.set_pre_routing_handler([&guard](const httplib::Request& req, httplib::Response& res) {
        const Verdict verdict = admit(guard, req);
        if (verdict == Verdict::Allowed) return httplib::Server::HandlerResponse::Unhandled;
        refuse(res, verdict);
        return httplib::Server::HandlerResponse::Handled;
    });
    server.set_expect_100_continue_handler(
        [&guard](const httplib::Request& req, httplib::Response& res) {
            const Verdict verdict = admit(guard, req);
            if (verdict == Verdict::Allowed) return 100;
            refuse(res, verdict);
            return res.status;
        });
    server.Post(kInvokePath, [&](const httplib::Request& req, httplib::Response& res) {
        serveCommand(queue, err, req, res);
    });
    server.Get(kEventsPath, [&](const httplib::Request&, httplib::Response& res) {
        serveEvents(program.push, res);
    });
    server.Get(".*", serveAsset);

    std::thread stopper([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });

    out << "ORVEX-Studio is serving the interface at http://127.0.0.1:" << port
        << "/?token=" << token << std::endl;
    const bool clean = server.listen_after_bind();
    // Wake the signal thread if the server ended on its own.
    if (stopper.joinable()) {
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    }
    return clean ? 0 : 1;
}

}  // namespace orvex::app::serve
