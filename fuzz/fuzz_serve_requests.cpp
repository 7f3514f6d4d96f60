// One client's bytes as the serve shell reads them: the request's head under the server's caps,
// the decision taken from it, then, as the decision says, the refusal, the command body and its
// call, or the page socket's handshake and its frames and calls. Nothing may crash, hang or grow
// without bound; every path ends in an answer or a closed connection.
#include <boost/beast/_experimental/test/stream.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/serve/request_guard.hpp"
#include "app/serve/request_rules.hpp"
#include "app/serve/socket_calls.hpp"
#include "app/serve/socket_options.hpp"

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using namespace orvex::app::serve;
using orvex::bridge::Outcome;

// The seeds carry this token and name port 8080.
const std::string kToken(64, 'a');

Limits fuzzLimits() {
    Limits limits;
    limits.commandBytes = 1 << 20;  // the same code, a smaller cap, faster runs
    return limits;
}

void answer(const SocketCall& call) {
    const Outcome outcome =
        call.call ? Outcome::success(call.call->args) : Outcome::failure(call.error);
    (void)socketReply(call.id, outcome);
}

void serveSocket(beast::test::stream& connection, const Head& head, const Limits& limits) {
    websocket::stream<beast::test::stream&> ws(connection);
    configureSocket(ws, limits, offersSocketProtocol(head));
    beast::error_code ec;
    ws.accept(head, ec);
    if (ec) return;
    for (;;) {
        beast::flat_buffer message;
        ws.read(message, ec);
        if (ec) return;
        answer(readSocketCall(beast::buffers_to_string(message.data())));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Limits limits = fuzzLimits();
    static const RequestGuard guard(8080, kToken);
    boost::asio::io_context io;
    beast::test::stream connection(io), client(io);
    connection.connect(client);
    connection.append({reinterpret_cast<const char*>(data), size});
    // The server reads what arrived, as it arrived: a byte at a time leaves nothing past the
    // head in its buffer, as a client that waits for the answer does.
    connection.read_size(1);
    client.close();

    beast::flat_buffer buffer;
    HeadParser head;
    limitHead(head, limits);
    beast::error_code ec;
    http::read_header(connection, buffer, head, ec);
    if (ec) {
        if (const auto refusal = refusalForUnreadable(ec)) {
            std::ostringstream out;
            out << refusalResponse(*refusal, 11);
        }
        return 0;
    }
    const Decision decision = decide(head.get(), guard, limits);
    switch (decision.route) {
        case Route::Refuse: {
            std::ostringstream out;
            out << refusalResponse(decision, head.get().version());
            break;
        }
        case Route::Asset:
            (void)pathOf(head.get().target());
            break;
        case Route::Invoke: {
            http::request_parser<http::string_body> body(std::move(head));
            body.body_limit(limits.commandBytes);
            http::read(connection, buffer, body, ec);
            if (!ec) answer(readSocketCall(body.get().body()));
            break;
        }
        case Route::Socket:
            serveSocket(connection, head.release(), limits);
            break;
    }
    return 0;
}
