// The serve shell's server object with small limits and a command table of its own: what the
// program's limits would take too long to show.

#include <gtest/gtest.h>

#include <future>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/serve/server.hpp"
#include "http_client.hpp"

namespace {

using namespace orvex::apptest;
using orvex::app::serve::AssetReply;
using orvex::app::serve::Limits;
using orvex::app::serve::Server;
using orvex::bridge::CommandTable;
using orvex::bridge::PushChannel;

const std::string kToken(64, 'a');

// A server on its own thread, with a command "hold" that runs until the test lets it go.
class RunningServer {
  public:
    explicit RunningServer(const Limits& limits) {
        table_.add("hold", [this] {
            held_.set_value();
            release_.get_future().wait();
            return std::string("released");
        });
        server_ = std::make_unique<Server>(
            limits, kToken, table_, push_,
            [](std::string_view path, std::string_view) {
                return AssetReply{200, "text/plain", {}, "file " + std::string(path)};
            },
            log_);
        port_ = server_->listen(0);
        thread_ = std::thread([this] { server_->run(); });
    }
    ~RunningServer() {
        release();
        server_->stop();
        thread_.join();
    }

    int port() const { return port_; }
    // Waits until "hold" runs on the command thread.
    void waitHeld() { held_.get_future().wait(); }
    void release() {
        if (!released_) release_.set_value();
        released_ = true;
    }

  private:
    CommandTable table_;
    PushChannel push_;
    std::ostringstream log_;
    std::promise<void> held_, release_;
    bool released_ = false;
    std::unique_ptr<Server> server_;
    int port_ = -1;
    std::thread thread_;
};

TEST(ServeServer, ClosesAConnectionWhoseHeadMissesTheDeadlineUnanswered) {
    Limits limits;
    limits.headerDeadline = std::chrono::milliseconds(200);
    RunningServer server(limits);
    const int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(sendAll(fd, "GET / HTTP/1.1\r\nHo"));
    const Received r = readUntilClosed(fd);
    close(fd);
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(r.bytes, "");
}

TEST(ServeServer, RefusesConnectionsBeyondTheCapCleanlyAndTakesNewOnesWhenOneCloses) {
    Limits limits;
    limits.maxConnections = 3;
    RunningServer server(limits);
    std::vector<int> open;
    for (int i = 0; i < 3; ++i) open.push_back(connectTo(server.port()));
    // The fourth is answered 503 and closed, even though it sent a request.
    Response refused = request(server.port(), "GET", "/", {});
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(refused.headers["connection"], "close");
    EXPECT_NE(refused.body.find("too many open connections"), std::string::npos) << refused.body;
    // One of the three finishes a request; its place goes to the next client.
    ASSERT_TRUE(sendAll(open[0], head(server.port(), "GET", "/a", {})));
    EXPECT_EQ(parse(readAll(open[0])).body, "file /a");
    EXPECT_EQ(request(server.port(), "GET", "/b", {}).body, "file /b");
    for (int fd : open) close(fd);
}

// A token holder's command that declares more than the limit is refused from its head: the body is
// never read, and the command never runs.
TEST(ServeServer, RefusesACommandDeclaredOverTheLimitBeforeReadingIt) {
    Limits limits;
    limits.commandBytes = 1000;
    RunningServer server(limits);
    const int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(sendAll(fd, head(server.port(), "POST", "/__orvex/invoke",
                                 {{"X-Orvex-Token", kToken},
                                  {"Content-Type", "application/json"},
                                  {"Content-Length", "1001"}})));
    const Received received = readUntilClosed(fd);
    close(fd);
    EXPECT_TRUE(received.closed);
    const Response r = parse(received.bytes);
    EXPECT_EQ(r.status, 413);
    EXPECT_NE(r.body.find("limited"), std::string::npos) << r.body;
}

// While a command runs, the loop goes on serving: files, refusals and other sockets' calls (which
// wait their turn on the command thread).
TEST(ServeServer, KeepsServingWhileACommandRuns) {
    RunningServer server(Limits{});
    PageSocket holder;
    ASSERT_EQ(holder.open(server.port(), {{"X-Orvex-Token", kToken}}), 101);
    holder.send(R"({"id":1,"command":"hold"})");
    server.waitHeld();
    EXPECT_EQ(request(server.port(), "GET", "/page", {}).body, "file /page");
    EXPECT_EQ(request(server.port(), "POST", "/__orvex/invoke", {}, "{}").status, 401);
    PageSocket other;
    ASSERT_EQ(other.open(server.port(), {{"X-Orvex-Token", kToken}}), 101);
    other.send(R"({"id":2,"command":"missing"})");
    server.release();
    EXPECT_EQ(holder.next(), R"({"id":1,"ok":true,"value":"released"})");
    EXPECT_EQ(other.next(), R"({"id":2,"ok":false,"error":"command missing not found"})");
}

}  // namespace
