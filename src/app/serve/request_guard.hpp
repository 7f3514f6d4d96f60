#pragma once
// The checks a command request, or the opening of a page socket, passes before anything is
// dispatched.

#include <string>
#include <string_view>

namespace orvex::app::serve {

enum class Verdict { Allowed, BadHost, BadOrigin, MissingToken, WrongToken, NotJson };

struct RequestFacts {
    std::string_view host;  // the Host header
    bool hasOrigin = false;
    std::string_view origin;  // the Origin header, when sent
    bool hasToken = false;
    std::string_view token;        // the X-Orvex-Token header, when sent
    std::string_view contentType;  // the Content-Type header
};

// The answer to a refused request: HTTP status and the one message text.
struct Refusal {
    int status;
    const char* text;
};
Refusal refusalFor(Verdict verdict);

class RequestGuard {
  public:
    RequestGuard(int port, std::string token);

    // Host is checked for every request (against DNS rebinding); the rest only for commands,
    // from the headers alone, before a command's body is read.
    bool hostAllowed(std::string_view host) const;
    Verdict checkCommand(const RequestFacts& facts) const;
    // The page socket's handshake: Host, Origin and token as for a command (it has no body, so
    // no content type).
    Verdict checkSocket(const RequestFacts& facts) const;

    const std::string& token() const { return token_; }

  private:
    int port_;
    std::string token_;
};

// 32 bytes from the system's secure random source, as 64 hex digits.
std::string newAccessToken();

// Compares without leaking, through timing, how much of the token matched.
bool constantTimeEquals(std::string_view a, std::string_view b);

}  // namespace orvex::app::serve
