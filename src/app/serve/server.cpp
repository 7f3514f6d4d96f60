#include "app/serve/server.hpp"

#include <array>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <csignal>
#include <deque>
#include <map>
#include <optional>
#include <ostream>

#include "app/serve/socket_calls.hpp"
#include "app/serve/socket_options.hpp"

namespace orvex::app::serve {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {
class HttpSession;
class SocketSession;
}  // namespace

struct Server::State {
    State(const Limits& limits, std::string token, bridge::PushChannel& push, AssetSource assets,
          std::ostream& log)
        : limits(limits),
          token(std::move(token)),
          push(push),
          assets(std::move(assets)),
          log(log) {}

    void accept();
    void admit(tcp::socket socket);
    void deliverPush(const std::string& message);
    // Runs on the command thread; `answer` gets the outcome there, after the log line.
    void dispatch(std::string command, bridge::Json args,
                  std::function<void(bridge::Outcome)> answer);

    Limits limits;
    std::string token;
    bridge::PushChannel& push;
    AssetSource assets;
    std::ostream& log;
    std::optional<RequestGuard> guard;  // once listening (it names the port)
    std::size_t open = 0;               // open connections; touched on the loop's thread only
    std::vector<std::weak_ptr<SocketSession>> sockets;
    std::map<std::string, std::string, std::less<>> lastPush;  // workspace → its newest push
    // Where refused clients' bytes go to be dropped (one loop thread: one buffer serves all).
    std::array<char, 16 * 1024> scratch{};
    int pushSubscription = 0;
    // Sessions live in the loop's handlers: the loop goes before the members above, which the
    // sessions use while they end.
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    asio::steady_timer acceptRetry{io};
    std::optional<asio::signal_set> signals;
    // Its thread posts answers to the loop: it goes first.
    std::optional<bridge::CommandQueue> queue;
};

namespace {

using State = Server::State;

// Counts a connection for as long as it is open.
class ConnectionSlot {
  public:
    explicit ConnectionSlot(State& state) : state_(&state) { ++state_->open; }
    ConnectionSlot(ConnectionSlot&& other) noexcept
        : state_(std::exchange(other.state_, nullptr)) {}
    ConnectionSlot& operator=(ConnectionSlot&&) = delete;
    ~ConnectionSlot() {
        if (state_) --state_->open;
    }

  private:
    State* state_;
};

// How long, and how much, a refused client may go on sending before its connection closes.
constexpr std::chrono::milliseconds kLingering{1000};
constexpr std::size_t kLingeringBytes = 64 * 1024;

const Decision kCommandTooLarge{Route::Refuse, 413, "Command requests are limited to 80 MiB."};

bool expectsContinue(const Head& head) {
    const auto it = head.find(http::field::expect);
    return it != head.end() && beast::iequals(it->value(), "100-continue");
}

// One connection until it becomes a page socket or closes. Reads a head, judges it, then answers
// a file, reads an admitted command's body, or hands the connection to a SocketSession.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    HttpSession(tcp::socket socket, State& state)
        : stream_(std::move(socket)), state_(state), slot_(state) {}

    void start() { readHead(); }

  private:
    void readHead() {
        head_.emplace();
        limitHead(*head_, state_.limits);
        stream_.expires_after(state_.limits.headerDeadline);
        http::async_read_header(
            stream_, buffer_, *head_,
            beast::bind_front_handler(&HttpSession::onHead, shared_from_this()));
    }

    void onHead(beast::error_code ec, std::size_t) {
        if (ec) {
            const auto refusal = refusalForUnreadable(ec);
            return refusal ? refuse(*refusal, 11) : close();
        }
        const Head& head = head_->get();
        const Decision decision = decide(head, *state_.guard, state_.limits);
        switch (decision.route) {
            case Route::Refuse:
                return refuse(decision, head.version());
            case Route::Asset:
                return serveAsset();
            case Route::Socket:
                return openSocket();
            case Route::Invoke:
                return readCommand();
        }
    }

    // The refusal, then a lingering close: the server stops sending and discards what the
    // client still sends for a moment, so that closing does not reset the connection (which
    // would take the unread refusal with it), but never reads a body into memory.
    void refuse(const Decision& decision, unsigned version) {
        auto res =
            std::make_shared<http::response<http::string_body>>(refusalResponse(decision, version));
        stream_.expires_after(state_.limits.transferDeadline);
        http::async_write(stream_, *res,
                          [self = shared_from_this(), res](beast::error_code ec, auto) {
                              if (ec) return self->close();
                              beast::error_code ignored;
                              self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                              self->stream_.expires_after(kLingering);
                              self->discard(0);
                          });
    }

    void discard(std::size_t discarded) {
        if (discarded >= kLingeringBytes) return close();
        stream_.async_read_some(
            asio::buffer(state_.scratch),
            [self = shared_from_this(), discarded](beast::error_code ec, std::size_t n) {
                if (ec) return self->close();
                self->discard(discarded + n);
            });
    }

    void serveAsset() {
        const Head& head = head_->get();
        AssetReply reply = state_.assets(pathOf(head.target()), head[http::field::accept_encoding]);
        // A body sent with a GET is never read: the connection closes after the answer.
        const bool keepAlive = head.keep_alive() && head_->is_done();
        http::response_header<> header;
        header.version(head.version());
        header.result(static_cast<http::status>(reply.status));
        setCommonHeaders(header);
        header.set(http::field::content_type, reply.contentType);
        for (const auto& [name, value] : reply.headers) header.set(name, value);
        if (head.method() == http::verb::head) {
            auto res = std::make_shared<http::response<http::empty_body>>(std::move(header));
            res->keep_alive(keepAlive);
            res->content_length(reply.body.size());
            return write(std::move(res), keepAlive);
        }
        auto res = std::make_shared<http::response<http::string_body>>(std::move(header),
                                                                       std::move(reply.body));
        res->keep_alive(keepAlive);
        res->prepare_payload();
        write(std::move(res), keepAlive);
    }

    void readCommand() {
        const bool waitsForContinue = expectsContinue(head_->get());
        body_.emplace(std::move(*head_));
        head_.reset();
        body_->body_limit(state_.limits.commandBytes);
        // A declared length over the limit is refused before a byte of it is read.
        if (const auto length = body_->content_length();
            length && *length > state_.limits.commandBytes) {
            return refuse(kCommandTooLarge, body_->get().version());
        }
        if (!waitsForContinue) return readBody();
        auto go = std::make_shared<http::response<http::empty_body>>(http::status::continue_,
                                                                     body_->get().version());
        stream_.expires_after(state_.limits.transferDeadline);
        http::async_write(stream_, *go,
                          [self = shared_from_this(), go](beast::error_code ec, auto) {
                              if (ec) return self->close();
                              self->readBody();
                          });
    }

    void readBody() {
        stream_.expires_after(state_.limits.transferDeadline);
        http::async_read(stream_, buffer_, *body_,
                         beast::bind_front_handler(&HttpSession::onBody, shared_from_this()));
    }

    void onBody(beast::error_code ec, std::size_t) {
        const unsigned version = body_->get().version();
        if (ec == http::error::body_limit) {
            return refuse(kCommandTooLarge, version);
        }
        if (ec) return close();
        stream_.expires_never();  // the command may take long; the client waits for it
        const bool keepAlive = body_->get().keep_alive();
        const std::string body = std::move(body_->get().body());
        body_.reset();
        bridge::ReadCall read = bridge::readCommandCall(body);
        if (!read.call) {
            return answerCommand(http::status::bad_request,
                                 invokeReply(bridge::Outcome::failure(read.error)), version,
                                 keepAlive);
        }
        state_.dispatch(
            std::move(read.call->command), std::move(read.call->args),
            [self = shared_from_this(), version, keepAlive](bridge::Outcome outcome) {
                // Written out on the command thread, sent on the loop's.
                asio::post(
                    self->stream_.get_executor(),
                    [self, version, keepAlive, reply = invokeReply(std::move(outcome))]() mutable {
                        self->answerCommand(http::status::ok, std::move(reply), version, keepAlive);
                    });
            });
    }

    void answerCommand(http::status status, std::string reply, unsigned version, bool keepAlive) {
        auto res = std::make_shared<http::response<http::string_body>>(status, version);
        setCommonHeaders(*res);
        // Never compressed: replies do not leave the machine, and compressing a large state
        // patch costs more than sending it.
        res->set(http::field::content_type, "application/json; charset=utf-8");
        res->set(http::field::cache_control, "no-store");
        res->keep_alive(keepAlive);
        res->body() = std::move(reply);
        res->prepare_payload();
        write(std::move(res), keepAlive);
    }

    void openSocket();

    template <class Response>
    void write(std::shared_ptr<Response> res, bool keepAlive) {
        stream_.expires_after(state_.limits.transferDeadline);
        http::async_write(stream_, *res,
                          [self = shared_from_this(), res, keepAlive](beast::error_code ec, auto) {
                              if (ec || !keepAlive) return self->close();
                              self->readHead();
                          });
    }

    // Whatever the client still sends is never read.
    void close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

    beast::tcp_stream stream_;
    State& state_;
    ConnectionSlot slot_;
    beast::flat_buffer buffer_;
    std::optional<HeadParser> head_;
    std::optional<http::request_parser<http::string_body>> body_;
};

// A page's socket: its calls go to the command thread, their answers and the pushes come back
// in order of completion, one write at a time.
class SocketSession : public std::enable_shared_from_this<SocketSession> {
  public:
    SocketSession(beast::tcp_stream stream, State& state, ConnectionSlot slot)
        : ws_(std::move(stream)), state_(state), slot_(std::move(slot)) {}

    void accept(Head head) {
        beast::get_lowest_layer(ws_).expires_never();  // the socket keeps its own time
        websocket::stream_base::timeout timeout{};
        timeout.handshake_timeout = state_.limits.headerDeadline;
        // No idle limit: a large state can take the socket's writing longer than any sensible
        // limit (and the stream's pings wait behind it), and a page that goes away closes its
        // socket with it; the connection cap bounds the rest.
        timeout.idle_timeout = websocket::stream_base::none();
        timeout.keep_alive_pings = false;
        ws_.set_option(timeout);
        configureSocket(ws_, state_.limits, offersSocketProtocol(head));
        ws_.async_accept(head,
                         beast::bind_front_handler(&SocketSession::onAccept, shared_from_this()));
    }

    // A push replaces one of the same workspace that is still waiting to go out.
    void push(const std::string& workspace, const std::string& message) {
        for (std::size_t i = writing_ ? 1 : 0; i < outbox_.size(); ++i) {
            if (outbox_[i].workspace == workspace) {
                outbox_[i].text = socketPush(message);
                return;
            }
        }
        send(socketPush(message), workspace);
    }

  private:
    struct Outgoing {
        std::string text;
        std::string workspace;  // for a push
    };

    void onAccept(beast::error_code ec) {
        if (ec) return;
        state_.sockets.push_back(weak_from_this());
        // A page that (re)connects learns where each workspace stands.
        for (const auto& [workspace, message] : state_.lastPush) push(workspace, message);
        read();
    }

    void read() {
        ws_.async_read(buffer_,
                       beast::bind_front_handler(&SocketSession::onRead, shared_from_this()));
    }

    void onRead(beast::error_code ec, std::size_t) {
        // Closed, silent for too long, or broke the protocol (the stream has answered that).
        if (ec) return;
        if (!ws_.got_text()) {
            ws_.async_close(websocket::close_reason(websocket::close_code::bad_payload,
                                                    "Calls are sent as text."),
                            [self = shared_from_this()](beast::error_code) {});
            return;
        }
        SocketCall call = readSocketCall(
            {static_cast<const char*>(buffer_.cdata().data()), buffer_.cdata().size()});
        buffer_.consume(buffer_.size());
        if (!call.call) {
            send(socketReply(call.id, bridge::Outcome::failure(std::move(call.error))));
        } else {
            state_.dispatch(
                std::move(call.call->command), std::move(call.call->args),
                [self = shared_from_this(), id = std::move(call.id)](bridge::Outcome outcome) {
                    asio::post(self->ws_.get_executor(),
                               [self, reply = socketReply(id, std::move(outcome))]() mutable {
                                   self->send(std::move(reply));
                               });
                });
        }
        read();
    }

    void send(std::string text, std::string workspace = {}) {
        outbox_.push_back({std::move(text), std::move(workspace)});
        if (!writing_) writeNext();
    }

    void writeNext() {
        writing_ = true;
        ws_.text(true);
        ws_.async_write(asio::buffer(outbox_.front().text),
                        beast::bind_front_handler(&SocketSession::onWrite, shared_from_this()));
    }

    void onWrite(beast::error_code ec, std::size_t) {
        writing_ = false;
        if (ec) {
            outbox_.clear();
            return;
        }
        outbox_.pop_front();
        if (!outbox_.empty()) writeNext();
    }

    websocket::stream<beast::tcp_stream> ws_;
    State& state_;
    ConnectionSlot slot_;
    beast::flat_buffer buffer_;
    std::deque<Outgoing> outbox_;
    bool writing_ = false;
};

void HttpSession::openSocket() {
    Head head = head_->release();
    head_.reset();
    std::make_shared<SocketSession>(std::move(stream_), state_, std::move(slot_))
        ->accept(std::move(head));
}

}  // namespace

void State::accept() {
    acceptor.async_accept(io, [this](beast::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted) return;
        if (!ec) {
            admit(std::move(socket));
            return accept();
        }
        // Out of descriptors or the like: try again shortly rather than spin.
        acceptRetry.expires_after(std::chrono::milliseconds(100));
        acceptRetry.async_wait([this](beast::error_code waitEc) {
            if (!waitEc) accept();
        });
    });
}

void State::admit(tcp::socket socket) {
    if (open >= limits.maxConnections) {
        // The refusal fits a fresh socket's send buffer: written at once, never waited on.
        static const std::string kBusy = [] {
            const std::string body =
                R"({"ok":false,"error":"ORVEX-Studio has too many open connections: close some of its tabs and try again."})";
            return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
                   "Connection: close\r\nContent-Length: " +
                   std::to_string(body.size()) + "\r\n\r\n" + body;
        }();
        beast::error_code ignored;
        socket.non_blocking(true, ignored);
        // What the client already sent is dropped first, so that closing does not reset the
        // connection and take the refusal with it.
        socket.read_some(asio::buffer(scratch), ignored);
        socket.write_some(asio::buffer(kBusy), ignored);
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        return;
    }
    std::make_shared<HttpSession>(std::move(socket), *this)->start();
}

void State::deliverPush(const std::string& message) {
    const bridge::Json parsed = bridge::Json::parse(message, nullptr, false);
    const auto workspace = parsed.is_object() ? parsed.find("workspace") : parsed.end();
    if (workspace == parsed.end() || !workspace->is_string()) return;
    const std::string name = workspace->get<std::string>();
    lastPush[name] = message;
    std::erase_if(sockets, [&](const std::weak_ptr<SocketSession>& weak) {
        const auto socket = weak.lock();
        if (socket) socket->push(name, message);
        return !socket;
    });
}

void State::dispatch(std::string command, bridge::Json args,
                     std::function<void(bridge::Outcome)> answer) {
    queue->post(command, std::move(args),
                [this, command, answer = std::move(answer)](bridge::Outcome outcome) {
                    // One line per dispatched command: its name and outcome, never its arguments.
                    log << "command " << command << (outcome.ok ? ": ok" : ": failed") << std::endl;
                    answer(std::move(outcome));
                });
}

Server::Server(const Limits& limits, std::string token, const bridge::CommandTable& commands,
               bridge::PushChannel& push, AssetSource assets, std::ostream& log)
    : state_(std::make_unique<State>(limits, std::move(token), push, std::move(assets), log)) {
    state_->queue.emplace(commands);
    State* state = state_.get();
    state_->pushSubscription = push.subscribe([state](const std::string& message) {
        asio::post(state->io, [state, message] { state->deliverPush(message); });
    });
}

Server::~Server() {
    state_->io.stop();
    state_->queue.reset();  // no command runs, so nothing pushes any more
    state_->push.unsubscribe(state_->pushSubscription);
}

int Server::listen(int port) {
    beast::error_code ec;
    const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"),
                                 static_cast<unsigned short>(port));
    auto& acceptor = state_->acceptor;
    acceptor.open(endpoint.protocol(), ec);
    if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(state_->limits.backlog, ec);
    if (ec) return -1;
    const int bound = acceptor.local_endpoint().port();
    state_->guard.emplace(bound, state_->token);
    return bound;
}

bridge::CommandQueue& Server::queue() {
    return *state_->queue;
}

void Server::stopOnSignals() {
    state_->signals.emplace(state_->io, SIGINT, SIGTERM);
    state_->signals->async_wait([this](beast::error_code ec, int) {
        if (!ec) stop();
    });
}

void Server::run() {
    state_->accept();
    state_->io.run();
}

void Server::stop() {
    state_->io.stop();
}

}  // namespace orvex::app::serve
