#pragma once
// The options every page socket gets, for the server's sockets and the fuzz target's alike.

#include <boost/beast/websocket.hpp>

#include "app/serve/request_rules.hpp"

namespace orvex::app::serve {

// One message may carry a whole file as base64 (as a command body may); the handshake's answer
// carries the interface's security headers and names the "orvex" protocol when it was offered.
template <class Stream>
void configureSocket(boost::beast::websocket::stream<Stream>& ws, const Limits& limits,
                     bool namesProtocol) {
    namespace websocket = boost::beast::websocket;
    ws.read_message_max(limits.commandBytes);
    ws.set_option(websocket::stream_base::decorator([namesProtocol](websocket::response_type& res) {
        setCommonHeaders(res);
        if (namesProtocol) res.set(http::field::sec_websocket_protocol, kSocketProtocol);
    }));
}

}  // namespace orvex::app::serve
