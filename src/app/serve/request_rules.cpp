/*
 * Turns a parsed request head into a Decision without reading any body. decide checks the field
 * count, then Host, then routes by path to the invoke endpoint, the page socket or the assets,
 * each with its own method and guard checks. requestToken and factsOf gather what the guard needs,
 * taking the token from X-Orvex-Token or from a socket subprotocol. refusalForUnreadable maps
 * parser errors to refusals, and refusalResponse renders any refusal as a closing JSON answer.
 * limitHead prepares the parser that produces the head.
 */
#include "app/serve/request_rules.hpp"

#include <boost/beast/websocket/rfc6455.hpp>
#include <iterator>

#include "bridge/common/command_table.hpp"

namespace orvex::app::serve {

namespace {

namespace websocket = boost::beast::websocket;

// Only spaces and tabs are trimmed, the whitespace allowed around header list items.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Calls `each` with every comma-separated item of a header value, trimmed.
template <class Each>
bool anyItem(std::string_view value, Each each) {
    // Stops at the first item for which `each` returns true. An empty value still yields one empty
    // item. For "a, b", `each` is called with "a" and then with "b".
    while (true) {
        const auto comma = value.find(',');
        if (each(trim(value.substr(0, comma)))) return true;
        if (comma == std::string_view::npos) return false;
        value.remove_prefix(comma + 1);
    }
}

// A missing field gives an empty view, which fails both the Host match and the JSON media-type
// check.
std::string_view fieldOf(const Head& head, std::string_view name) {
    const auto it = head.find(name);
    return it == head.end() ? std::string_view() : std::string_view(it->value());
}

// hasOrigin separates an absent Origin from an empty one, so an empty Origin header is still
// checked, and refused.
RequestFacts factsOf(const Head& head, const std::optional<std::string_view>& token) {
    const auto origin = head.find(http::field::origin);
    return {fieldOf(head, "Host"),
            origin != head.end(),
            origin != head.end() ? std::string_view(origin->value()) : std::string_view(),
            token.has_value(),
            token.value_or(std::string_view()),
            fieldOf(head, "Content-Type")};
}

Decision refuse(int status, std::string text) {
    return {Route::Refuse, status, std::move(text)};
}

Decision refuse(Verdict verdict) {
    const Refusal refusal = refusalFor(verdict);
    return refuse(refusal.status, refusal.text);
}

}  // namespace

void limitHead(HeadParser& parser, const Limits& limits) {
    parser.header_limit(limits.headerBytes);
    // No limit on the length a head declares: the head is judged first (a refusal for a missing
    // token must not turn into one for size), and no body is read by this parser.
    parser.body_limit(boost::none);
    // An admitted command's body is read by a parser of its own, with its own limit.
    parser.eager(false);
}

std::string_view pathOf(std::string_view target) {
    return target.substr(0, target.find_first_of("?#"));
}

std::optional<std::string_view> requestToken(const Head& head) {
    // The header takes precedence over the subprotocol even when it is empty. In that case the
    // subprotocol is not consulted and the guard refuses the empty token as missing.
    if (const auto header = head.find(kTokenHeader); header != head.end()) {
        return std::string_view(header->value());
    }
    std::optional<std::string_view> token;
    // The first item with the prefix supplies the token: "orvex, orvex-token.ab12" yields "ab12".
    anyItem(fieldOf(head, "Sec-WebSocket-Protocol"), [&token](std::string_view item) {
        if (!item.starts_with(kSocketTokenPrefix)) return false;
        token = item.substr(kSocketTokenPrefix.size());
        return true;
    });
    return token;
}

bool offersSocketProtocol(const Head& head) {
    return anyItem(fieldOf(head, "Sec-WebSocket-Protocol"),
                   [](std::string_view item) { return item == kSocketProtocol; });
}

Decision decide(const Head& head, const RequestGuard& guard, const Limits& limits) {
    // The field count is checked first, so a head with too many fields gets 431 before any other
    // check, even a bad Host.
    if (static_cast<std::size_t>(std::distance(head.begin(), head.end())) > limits.headerFields) {
        return refuse(431, "The request has too many header fields.");
    }
    // Host is checked before the path, so assets are also refused to a foreign Host.
    if (!guard.hostAllowed(fieldOf(head, "Host"))) return refuse(Verdict::BadHost);
    const std::string_view path = pathOf(head.target());
    const http::verb method = head.method();
    // The comparison uses the path without its query, so "/__orvex/invoke?x=1" is still the
    // command endpoint.
    if (path == kInvokePath) {
        if (method != http::verb::post) {
            return {Route::Refuse, 405, "Commands are sent with POST.", "POST"};
        }
        const Verdict verdict = guard.checkCommand(factsOf(head, requestToken(head)));
        return verdict == Verdict::Allowed ? Decision{Route::Invoke, 200, {}} : refuse(verdict);
    }
    if (path == kSocketPath) {
        const Verdict verdict = guard.checkSocket(factsOf(head, requestToken(head)));
        if (verdict != Verdict::Allowed) return refuse(verdict);
        // The guard runs before the upgrade check, so a plain GET without a token gets 401, not
        // 426.
        if (!websocket::is_upgrade(head)) {
            return refuse(426, "The page's connection is opened as a WebSocket.");
        }
        return {Route::Socket, 101, {}};
    }
    // Every other path is an asset: only GET and HEAD are answered, and no token is needed.
    if (method != http::verb::get && method != http::verb::head) {
        return {Route::Refuse, 405, "Only GET and HEAD are answered here.", "GET, HEAD"};
    }
    return {Route::Asset, 200, {}};
}

std::optional<Decision> refusalForUnreadable(boost::system::error_code ec) {
    // Errors in the HTTP parser's category, other than the two below, get 400. Errors of any other
    // category, such as a timeout or a reset, close the connection silently.
    if (ec == http::error::header_limit) return refuse(431, "The request's head is too large.");
    // A connection that ended, timed out or was closed is closed without an answer.
    if (ec == http::error::end_of_stream || ec == http::error::partial_message ||
        &ec.category() != &make_error_code(http::error::bad_target).category()) {
        return std::nullopt;
    }
    return refuse(400, "The request is not valid HTTP.");
}

http::response<http::string_body> refusalResponse(const Decision& decision, unsigned version) {
    http::response<http::string_body> res{static_cast<http::status>(decision.status), version};
    setCommonHeaders(res);
    res.set(http::field::content_type, "application/json");
    res.set(http::field::cache_control, "no-store");
    if (!decision.allow.empty()) res.set(http::field::allow, decision.allow);
    // The connection closes after the refusal, and Allow is set only for a 405.
    res.keep_alive(false);
    // Building the body as JSON escapes the text. For example, a 405 gives
    // {"ok":false,"error":"Commands are sent with POST."}.
    res.body() = bridge::Json{{"ok", false}, {"error", decision.text}}.dump();
    res.prepare_payload();
    return res;
}

}  // namespace orvex::app::serve
