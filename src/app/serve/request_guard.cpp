/*
 * Decides whether a request's headers name this server and carry the launch token, and turns each
 * refusal into a status and message. hostAllowed compares Host with the two loopback spellings at
 * the bound port. checkSocket adds the Origin check, then requires a token, then compares it in
 * time that does not depend on where the strings differ. checkCommand runs checkSocket first and
 * only then asks for a JSON content type, so a caller without a token gets the token refusal
 * rather than the content-type one. newAccessToken makes the token that requests are compared
 * against.
 */
#include "app/serve/request_guard.hpp"

#include <sys/random.h>

#include <array>
#include <boost/beast/core/string.hpp>
#include <stdexcept>

namespace orvex::app::serve {

namespace {

// "application/json", optionally with parameters ("; charset=utf-8"), in any letter case.
bool isJsonMediaType(std::string_view value) {
    // The media type is everything before the first ';', or the whole value when there is none.
    // For example, " Application/JSON ; charset=utf-8" trims to "Application/JSON", which matches.
    std::string_view type = value.substr(0, value.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.remove_suffix(1);
    while (!type.empty() && (type.front() == ' ' || type.front() == '\t')) type.remove_prefix(1);
    return boost::beast::iequals(type, "application/json");  // ASCII letters, any case
}

}  // namespace

RequestGuard::RequestGuard(int port, std::string token) : port_(port), token_(std::move(token)) {}

bool RequestGuard::hostAllowed(std::string_view host) const {
    const std::string port = std::to_string(port_);
    return host == "127.0.0.1:" + port || host == "localhost:" + port;
}

Verdict RequestGuard::checkCommand(const RequestFacts& facts) const {
    const Verdict caller = checkSocket(facts);
    if (caller != Verdict::Allowed) return caller;
    return isJsonMediaType(facts.contentType) ? Verdict::Allowed : Verdict::NotJson;
}

Verdict RequestGuard::checkSocket(const RequestFacts& facts) const {
    if (!hostAllowed(facts.host)) return Verdict::BadHost;
    if (facts.hasOrigin) {
        const std::string port = std::to_string(port_);
        if (facts.origin != "http://127.0.0.1:" + port &&
            facts.origin != "http://localhost:" + port) {
            return Verdict::BadOrigin;
        }
    }
    // An empty token header counts as missing, so no comparison is made for it.
    if (!facts.hasToken || facts.token.empty()) return Verdict::MissingToken;
    if (!constantTimeEquals(facts.token, token_)) return Verdict::WrongToken;
    return Verdict::Allowed;
}

Refusal refusalFor(Verdict verdict) {
    switch (verdict) {
        case Verdict::BadHost:
            return {403, "Requests must be addressed to this server."};
        case Verdict::BadOrigin:
            return {403, "Requests from other sites are refused."};
        case Verdict::MissingToken:
        case Verdict::WrongToken:
            return {401,
                    "Missing or wrong access token: open the address printed by orvex-studio "
                    "serve."};
        case Verdict::NotJson:
            return {415, "Command requests must be sent as application/json."};
        case Verdict::Allowed:
            break;
    }
    return {200, ""};
}

std::string newAccessToken() {
    std::array<unsigned char, 32> bytes{};
    size_t filled = 0;
    // getrandom may fill fewer bytes than asked, so it is called until all 32 are filled. A
    // negative return throws, and runServe reports that and exits.
    while (filled < bytes.size()) {
        const ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (n < 0) throw std::runtime_error("the system's random source is unavailable");
        filled += static_cast<size_t>(n);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    // Each byte becomes two lowercase digits, high nibble first: 0xA7 gives "a7", so the token is
    // 64 characters long.
    for (unsigned char b : bytes) {
        token += kHex[b >> 4];
        token += kHex[b & 15];
    }
    return token;
}

bool constantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;  // the token's length is no secret
    unsigned char diff = 0;
    // OR-ing every byte's difference visits all positions whatever the first mismatch is. diff
    // stays zero only when every pair matched.
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace orvex::app::serve
