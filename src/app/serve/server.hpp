#pragma once
// The serve shell's server: one event loop on one thread (Asio, with Beast for HTTP and
// WebSocket), so that open pages and slow clients hold no threads. It answers
//
//   GET/HEAD any path        the interface's files (no token needed)
//   POST /__orvex/invoke     one command per request, token in X-Orvex-Token (scripts, tests)
//   GET /__orvex/socket      the page socket: calls with ids and their answers, and the pushes
//
// Every request is judged from its head alone (request_rules.hpp) before any body is read; a
// refused request is answered and its connection closed. Commands run one at a time on the
// command thread (bridge::CommandQueue); the event loop never waits for one.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/serve/request_rules.hpp"
#include "bridge/common/command_queue.hpp"
#include "bridge/common/command_table.hpp"
#include "bridge/common/push_channel.hpp"

namespace orvex::app::serve {

// One of the interface's files as the server sends it.
struct AssetReply {
    int status = 200;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};
// Answers a GET for `path` (no query) given the client's Accept-Encoding.
using AssetSource =
    std::function<AssetReply(std::string_view path, std::string_view acceptEncoding)>;

class Server {
  public:
    // `log` gets one line per dispatched command ("command NAME: ok" or ": failed"), written on
    // the command thread.
    Server(const Limits& limits, std::string token, const bridge::CommandTable& commands,
           bridge::PushChannel& push, AssetSource assets, std::ostream& log);
    ~Server();  // finishes the running command first
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Listens on 127.0.0.1:`port` (0 picks a free port); returns the port, or -1.
    int listen(int port);
    // The command thread, for the workspaces' timers.
    bridge::CommandQueue& queue();
    // Makes SIGINT and SIGTERM stop the server.
    void stopOnSignals();
    // Serves on the calling thread until stop().
    void run();
    // Safe from any thread.
    void stop();

    struct State;  // the loop, the listening socket and the open connections (server.cpp)

  private:
    std::unique_ptr<State> state_;
};

}  // namespace orvex::app::serve
