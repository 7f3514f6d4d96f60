#pragma once
// A bare HTTP/1.1 client over loopback sockets (so a test can send exactly the bytes it means,
// or stop half way) and a page socket client on Beast, for the serve shell's tests.

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <cctype>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace orvex::apptest {

struct Response {
    int status = 0;
    std::map<std::string, std::string> headers;  // lower-case names
    std::string body;
};

inline int connectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

inline bool sendAll(int fd, const std::string& bytes) {
    return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// The request line and headers; a Host naming the server unless the test gives its own.
inline std::string head(int port, const std::string& method, const std::string& target,
                        std::map<std::string, std::string> headers) {
    if (!headers.count("Host")) headers["Host"] = "127.0.0.1:" + std::to_string(port);
    if (!headers.count("Connection")) headers["Connection"] = "close";
    std::string text = method + " " + target + " HTTP/1.1\r\n";
    for (const auto& [k, v] : headers) text += k + ": " + v + "\r\n";
    return text + "\r\n";
}

struct Received {
    std::string bytes;
    bool closed = false;  // the server closed the connection (rather than `timeoutMs` passing)
};

// Reads until the server closes the connection, or `timeoutMs` passes without a byte.
inline Received readUntilClosed(int fd, int timeoutMs = 20000) {
    Received r;
    char buf[8192];
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, timeoutMs) > 0) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) {
            r.closed = true;
            break;
        }
        r.bytes.append(buf, static_cast<size_t>(n));
    }
    return r;
}

inline std::string readAll(int fd, int timeoutMs = 20000) {
    return readUntilClosed(fd, timeoutMs).bytes;
}

inline Response parse(const std::string& raw) {
    Response r;
    const auto headEnd = raw.find("\r\n\r\n");
    if (headEnd == std::string::npos) return r;
    r.status = std::stoi(raw.substr(9, 3));
    size_t pos = raw.find("\r\n") + 2;
    while (pos < headEnd) {
        const auto eol = raw.find("\r\n", pos);
        const std::string line = raw.substr(pos, eol - pos);
        const auto colon = line.find(':');
        std::string name = line.substr(0, colon);
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        r.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
        pos = eol + 2;
    }
    r.body = raw.substr(headEnd + 4);
    return r;
}

// One HTTP/1.1 request over a fresh connection. A POST says its body is JSON unless the test
// names another type.
inline Response request(int port, const std::string& method, const std::string& target,
                        std::map<std::string, std::string> headers, const std::string& body = {}) {
    const int fd = connectTo(port);
    if (fd < 0) return {};
    if (!body.empty() || method == "POST") {
        if (!headers.count("Content-Type")) headers["Content-Type"] = "application/json";
        headers["Content-Length"] = std::to_string(body.size());
    }
    (void)sendAll(fd, head(port, method, target, std::move(headers)) + body);
    const Response r = parse(readAll(fd));
    close(fd);
    return r;
}

// A page socket as the bridge script opens it (or with the headers a test chooses).
class PageSocket {
  public:
    // Opens /__orvex/socket; `headers` are added to the handshake ("Host" replaces the host).
    // Returns the handshake's HTTP status: 101 when the socket opened.
    int open(int port, const std::map<std::string, std::string>& headers) {
        namespace websocket = boost::beast::websocket;
        boost::asio::ip::tcp::resolver resolver(io_);
        boost::beast::get_lowest_layer(ws_).connect(
            resolver.resolve("127.0.0.1", std::to_string(port)));
        std::string host = "127.0.0.1:" + std::to_string(port);
        if (const auto it = headers.find("Host"); it != headers.end()) host = it->second;
        ws_.set_option(websocket::stream_base::decorator([headers](websocket::request_type& req) {
            for (const auto& [name, value] : headers) {
                if (name != "Host") req.set(name, value);
            }
        }));
        boost::beast::error_code ec;
        ws_.handshake(response_, host, "/__orvex/socket", ec);
        return static_cast<int>(response_.result_int());
    }

    const boost::beast::websocket::response_type& response() const { return response_; }

    void send(const std::string& text) {
        ws_.text(true);
        ws_.write(boost::asio::buffer(text));
    }

    // The next message, or empty when the socket closed (or nothing came for 20 s).
    std::string next() {
        boost::beast::flat_buffer buffer;
        bool read = false;
        ws_.async_read(buffer, [&read](boost::beast::error_code ec, std::size_t) { read = !ec; });
        io_.restart();
        io_.run_for(std::chrono::seconds(20));
        if (!io_.stopped()) {
            boost::beast::get_lowest_layer(ws_).cancel();
            io_.run();
            return {};
        }
        return read ? boost::beast::buffers_to_string(buffer.data()) : std::string();
    }

  private:
    boost::asio::io_context io_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_{io_};
    boost::beast::websocket::response_type response_;
};

}  // namespace orvex::apptest
