#pragma once
// What the serve shell decides from a request's head alone, before a byte of any body is read:
// the caps on the head, where the request goes, and the answer to a refused one. Nothing here
// touches a socket, so the whole of it can be fed bytes directly (the fuzz target does).

#include <boost/beast/http.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/assets/asset_table.hpp"
#include "app/serve/request_guard.hpp"

namespace orvex::app::serve {

namespace http = boost::beast::http;

inline constexpr std::string_view kInvokePath = "/__orvex/invoke";
inline constexpr std::string_view kSocketPath = "/__orvex/socket";
inline constexpr std::string_view kTokenHeader = "X-Orvex-Token";
// A page cannot set headers on a WebSocket: it offers the protocol "orvex" and carries the token
// as a second protocol "orvex-token.<token>". The server answers naming "orvex" only.
inline constexpr std::string_view kSocketProtocol = "orvex";
inline constexpr std::string_view kSocketTokenPrefix = "orvex-token.";

struct Limits {
    // From the connection's first byte (or the end of the previous answer) to the end of the
    // request's head; a client that trickles its head is closed when it passes.
    std::chrono::milliseconds headerDeadline{5000};
    std::uint32_t headerBytes = 16 * 1024;  // request line and fields together
    std::size_t headerFields = 100;
    // Open connections of every kind (page sockets included); one more is answered 503 and closed.
    std::size_t maxConnections = 256;
    int backlog = 128;
    // The largest real call is a 50 MB PDF sent as base64 text (4 characters per 3 bytes, about
    // 67 MiB); the rest is room for the other arguments. Applies to a command request's body and
    // to one socket message.
    std::uint64_t commandBytes = 80ull * 1024 * 1024;
    // A command body, and any answer, must move within this.
    std::chrono::milliseconds transferDeadline{60000};
};

using Head = http::request<http::empty_body>;
using HeadParser = http::request_parser<http::empty_body>;

// Gives a fresh parser the caps on the head's size.
void limitHead(HeadParser& parser, const Limits& limits);

enum class Route { Asset, Invoke, Socket, Refuse };

struct Decision {
    Route route = Route::Refuse;
    int status = 0;               // for Route::Refuse
    std::string text;             // the refusal's message
    std::string_view allow = {};  // for 405: the methods the path answers
};

// Host on every request; Origin and token on the command endpoint and the page socket; the JSON
// content type on commands; the number of fields and the method everywhere.
Decision decide(const Head& head, const RequestGuard& guard, const Limits& limits);

// The answer to a head the parser gave up on (too large, not HTTP), or nothing when the
// connection simply ended or timed out and is only to be closed.
std::optional<Decision> refusalForUnreadable(boost::system::error_code ec);

// The refusal as sent: the status, {"ok":false,"error":text}, the interface's security headers,
// and "Connection: close" (what the client sent after the head is never read).
http::response<http::string_body> refusalResponse(const Decision& decision, unsigned version);

// Content-security policy and the two headers that go with it, on every answer.
template <class Fields>
void setCommonHeaders(Fields& fields) {
    fields.set("Content-Security-Policy", assets::kContentSecurityPolicy);
    fields.set("X-Content-Type-Options", "nosniff");
    fields.set("Referrer-Policy", "no-referrer");
}

// The request target without its query or fragment.
std::string_view pathOf(std::string_view target);

// The per-launch token a request carries: the X-Orvex-Token header, else a socket protocol
// "orvex-token.<token>"; nothing when it carries neither.
std::optional<std::string_view> requestToken(const Head& head);

// True when the client offered the "orvex" socket protocol (the handshake's answer then names it).
bool offersSocketProtocol(const Head& head);

}  // namespace orvex::app::serve
