// The serve shell, driven as a user would: the real program on a free loopback port.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "http_client.hpp"
#include "nlohmann/json.hpp"
#include "orvex_version.hpp"
#include "program.hpp"

namespace {

using namespace orvex::apptest;
using Json = nlohmann::json;

// The body of a successful "app_info" call; a socket reply carries the call's id first.
std::string appInfoReply(const std::string& id = "") {
    return R"({)" + (id.empty() ? "" : R"("id":)" + id + ",") +
           R"("ok":true,"value":"ORVEX-Studio )" + std::string(orvex::kVersion) + R"("})";
}

const std::regex kAddress(R"(http://127\.0\.0\.1:(\d+)/\?token=([0-9a-f]{64}))");

class ServeShell : public ::testing::Test {
  protected:
    void SetUp() override {
        program = std::make_unique<Program>(std::vector<std::string>{"serve", "--port", "0"});
        const std::string address = program->waitForOutput(kAddress);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(address, m, kAddress)) << program->output();
        port = std::stoi(m[1].str());
        token = m[2].str();
    }
    Response invoke(const std::string& body, std::map<std::string, std::string> headers) {
        return request(port, "POST", "/__orvex/invoke", std::move(headers), body);
    }
    std::unique_ptr<Program> program;
    int port = 0;
    std::string token;
};

TEST_F(ServeShell, AnswersAppInfoWithTheToken) {
    const Response r = invoke(R"({"command":"app_info","args":{}})", {{"X-Orvex-Token", token}});
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, appInfoReply());
    // The page's own origin is welcome.
    const Response same =
        invoke(R"({"command":"app_info"})",
               {{"X-Orvex-Token", token}, {"Origin", "http://127.0.0.1:" + std::to_string(port)}});
    EXPECT_EQ(same.status, 200);
    // JSON with a character set named is JSON.
    const Response charset =
        invoke(R"({"command":"app_info"})",
               {{"X-Orvex-Token", token}, {"Content-Type", "Application/JSON; charset=utf-8"}});
    EXPECT_EQ(charset.status, 200);
    // Replies are never compressed, even for a page that accepts it: they never leave the
    // machine, and compressing large state patches costs far more than sending them.
    const Response accepting = invoke(R"({"command":"app_info"})",
                                      {{"X-Orvex-Token", token}, {"Accept-Encoding", "br, gzip"}});
    EXPECT_EQ(accepting.headers.count("content-encoding"), 0u);
    EXPECT_EQ(accepting.body, appInfoReply());
    const Response unknown = invoke(R"({"command":"no_such_command"})", {{"X-Orvex-Token", token}});
    EXPECT_EQ(unknown.body, R"({"ok":false,"error":"command no_such_command not found"})");
    const std::string log = program->stop();
    EXPECT_NE(log.find("command app_info: ok"), std::string::npos) << log;
}

TEST_F(ServeShell, RefusesCommandsWithoutTheTokenOrFromElsewhereAndRunsNothing) {
    const std::string call = R"({"command":"app_info"})";
    const std::string self = "127.0.0.1:" + std::to_string(port);
    struct Case {
        std::map<std::string, std::string> headers;
        int status;
    };
    const std::vector<Case> cases = {
        {{}, 401},
        {{{"X-Orvex-Token", ""}}, 401},
        {{{"X-Orvex-Token", std::string(64, '0')}}, 401},
        {{{"X-Orvex-Token", token.substr(0, 63)}}, 401},
        {{{"X-Orvex-Token", token}, {"Origin", "http://evil.example"}}, 403},
        {{{"X-Orvex-Token", token}, {"Origin", "null"}}, 403},
        {{{"X-Orvex-Token", token}, {"Origin", "http://127.0.0.1:1"}}, 403},
        {{{"X-Orvex-Token", token}, {"Host", "evil.example"}}, 403},
        {{{"X-Orvex-Token", token}, {"Host", "127.0.0.1.evil.example:" + std::to_string(port)}},
         403},
        // What a plain HTML form or a "simple" cross-site request can send is not a command.
        {{{"X-Orvex-Token", token}, {"Content-Type", "text/plain"}}, 415},
        {{{"X-Orvex-Token", token}, {"Content-Type", "application/x-www-form-urlencoded"}}, 415},
        {{{"X-Orvex-Token", token}, {"Content-Type", "application/jsonp"}}, 415},
    };
    for (const auto& c : cases) {
        const Response r = invoke(call, c.headers);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body.find("ORVEX-Studio " + std::string(orvex::kVersion)), std::string::npos)
            << r.body;
    }
    const std::string log = program->stop();
    EXPECT_EQ(log.find("command "), std::string::npos) << "a refused request ran: " << log;
}

TEST_F(ServeShell, ServesTheInterfaceWithoutTokenCompressedOrPlain) {
    Response plain = request(port, "GET", "/", {{"Accept-Encoding", "identity"}});
    ASSERT_EQ(plain.status, 200);
    EXPECT_EQ(plain.headers["content-type"], "text/html; charset=utf-8");
    EXPECT_EQ(
        plain.headers["content-security-policy"],
        "default-src 'self'; img-src 'self' data: blob:; frame-ancestors 'none'; base-uri 'none'; form-action 'none'");
    EXPECT_EQ(plain.headers.count("content-encoding"), 0u);
    EXPECT_NE(plain.body.find("<title>ORVEX-Studio</title>"), std::string::npos);

    // An interface route answers the entry document too; a missing file does not.
    EXPECT_EQ(request(port, "GET", "/kits/press", {}).body, plain.body);
    EXPECT_EQ(request(port, "GET", "/assets/missing.js", {}).status, 404);

    Response packed = request(port, "GET", "/index.html", {{"Accept-Encoding", "gzip, br"}});
    ASSERT_EQ(packed.status, 200);
    EXPECT_EQ(packed.headers["content-encoding"], "br");
    EXPECT_FALSE(packed.body.empty());
    EXPECT_LT(packed.body.size(), plain.body.size());
    EXPECT_EQ(packed.body.find("<title>"), std::string::npos);

    const Response refusedBr = request(port, "GET", "/", {{"Accept-Encoding", "br;q=0"}});
    EXPECT_EQ(refusedBr.headers.count("content-encoding"), 0u);

    // A foreign Host is refused for static files as well (DNS rebinding).
    EXPECT_EQ(request(port, "GET", "/", {{"Host", "evil.example"}}).status, 403);
}

TEST_F(ServeShell, RefusesACallNestedTooDeepAndKeepsServing) {
    const std::string deep = R"({"command":"app_info","args":)" + std::string(200000, '[') +
                             std::string(200000, ']') + "}";
    const Response refused = invoke(deep, {{"X-Orvex-Token", token}});
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body,
              R"({"ok":false,"error":"The command call is nested more than 512 levels deep."})");
    const Response after = invoke(R"({"command":"app_info"})", {{"X-Orvex-Token", token}});
    EXPECT_EQ(after.body, appInfoReply());
}

// A request that announces a 1 GiB body, to any path, is answered from its headers alone: the
// answer arrives before a byte of the body is sent, the connection closes (even when the client
// asked to keep it open), and the server's memory stays put while the client tries to push the
// body anyway.
TEST_F(ServeShell, AnswersAHugeRequestToAnyPathFromItsHeadersWithoutReadingTheBody) {
    const std::string gib = std::to_string(1024ll * 1024 * 1024);
    struct Case {
        const char* name;
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;
        int status;
    };
    const std::string invokePath = "/__orvex/invoke";
    const std::vector<Case> cases = {
        {"no token", "POST", invokePath, {{"Content-Type", "application/json"}}, 401},
        {"wrong token",
         "POST",
         invokePath,
         {{"Content-Type", "application/json"}, {"X-Orvex-Token", "0"}},
         401},
        {"foreign origin",
         "POST",
         invokePath,
         {{"Content-Type", "application/json"},
          {"X-Orvex-Token", token},
          {"Origin", "http://evil.example"}},
         403},
        {"not JSON",
         "POST",
         invokePath,
         {{"Content-Type", "text/plain"}, {"X-Orvex-Token", token}},
         415},
        {"no token, waiting for 100-continue",
         "POST",
         invokePath,
         {{"Content-Type", "application/json"}, {"Expect", "100-continue"}},
         401},
        {"a command sent with PUT", "PUT", invokePath, {{"X-Orvex-Token", token}}, 405},
        {"a post to the page", "POST", "/", {}, 405},
        {"a post to a file", "POST", "/assets/index.js", {{"X-Orvex-Token", token}}, 405},
        {"a post to the socket without token", "POST", "/__orvex/socket", {}, 401},
        {"a post to the socket", "POST", "/__orvex/socket", {{"X-Orvex-Token", token}}, 426},
        {"a post from a foreign host", "POST", "/", {{"Host", "evil.example"}}, 403},
        {"a page asked for with a body", "GET", "/", {}, 200},
    };
    const long before = residentKiB(program->pid());
    ASSERT_GT(before, 0);
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        c.headers["Content-Length"] = gib;
        c.headers["Connection"] = "keep-alive";  // as a browser sends it
        const int fd = connectTo(port);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(sendAll(fd, head(port, c.method, c.path, c.headers)));
        // The answer comes without any body sent; the connection then closes.
        const Received received = readUntilClosed(fd, 10000);
        EXPECT_TRUE(received.closed);
        const Response r = parse(received.bytes);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.headers.count("connection") ? r.headers.at("connection") : "", "close");
        // Pushing the body anyway stops at the closed connection.
        const std::string chunk(1 << 20, '[');
        long long sent = 0;
        while (sent < 1024ll * 1024 * 1024) {
            const ssize_t n = send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += n;
        }
        close(fd);
        EXPECT_LT(sent, 64ll << 20) << "the server kept reading the body";
    }
    const long after = residentKiB(program->pid());
    EXPECT_LT(after - before, 5 * 1024) << before << " KiB before, " << after << " KiB after";
    EXPECT_EQ(invoke(R"({"command":"app_info"})", {{"X-Orvex-Token", token}}).status, 200);
    const std::string log = program->stop();
    EXPECT_EQ(log.find("command app_info: ok"), log.rfind("command ")) << log;
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    out.reserve(text.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Heads that are too large or too many are refused as soon as the cap is passed, without waiting
// for the rest; bytes that are not HTTP are refused too.
TEST_F(ServeShell, RefusesOversizedAndUnreadableHeads) {
    std::string manyFields;
    for (int i = 0; i < 101; ++i) manyFields += "X-F" + std::to_string(i) + ": 1\r\n";
    const std::string start = "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        int status;
    };
    const std::vector<Case> cases = {
        {"101 fields", start + manyFields + "\r\n", 431},
        {"a 20 KiB field", start + "X-Big: " + std::string(20 * 1024, 'a') + "\r\n\r\n", 431},
        // A million short fields: refused at the cap, long before the last is sent.
        {"a million fields", start + repeated("a:1\r\n", 1000000), 431},
        {"not HTTP", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n", 16), 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int fd = connectTo(port);
        ASSERT_GE(fd, 0);
        (void)sendAll(fd, c.bytes);
        const Received received = readUntilClosed(fd, 10000);
        close(fd);
        EXPECT_TRUE(received.closed);
        EXPECT_EQ(parse(received.bytes).status, c.status) << received.bytes.substr(0, 200);
    }
    // The same head within the caps is answered.
    EXPECT_EQ(request(port, "GET", "/", {{"X-Small", "1"}}).status, 200);
}

TEST_F(ServeShell, AnswersContinueOnlyToAnAdmittedCommand) {
    const int fd = connectTo(port);
    ASSERT_GE(fd, 0);
    const std::string text =
        head(port, "POST", "/__orvex/invoke",
             {{"Content-Type", "application/json"},
              {"X-Orvex-Token", token},
              {"Expect", "100-continue"},
              {"Content-Length", std::to_string(std::string(R"({"command":"app_info"})").size())}});
    ASSERT_GT(send(fd, text.data(), text.size(), MSG_NOSIGNAL), 0);
    char buf[64] = {};
    pollfd p{fd, POLLIN, 0};
    ASSERT_GT(poll(&p, 1, 10000), 0);
    const ssize_t n = read(fd, buf, sizeof buf - 1);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0u).substr(0, 25),
              "HTTP/1.1 100 Continue\r\n\r\n");
    const std::string body = R"({"command":"app_info"})";
    ASSERT_GT(send(fd, body.data(), body.size(), MSG_NOSIGNAL), 0);
    EXPECT_EQ(parse(readAll(fd)).body, appInfoReply());
    close(fd);
}

// The page socket opens only for this launch's token, from this server's own pages; no refused
// handshake runs a command.
TEST_F(ServeShell, OpensThePageSocketOnlyWithTheTokenFromThisSite) {
    const std::string self = "http://127.0.0.1:" + std::to_string(port);
    const std::string protocols = "orvex, orvex-token." + token;
    struct Case {
        const char* name;
        std::map<std::string, std::string> headers;
        int status;
    };
    const std::vector<Case> cases = {
        {"no token", {{"Origin", self}, {"Sec-WebSocket-Protocol", "orvex"}}, 401},
        {"wrong token",
         {{"Origin", self},
          {"Sec-WebSocket-Protocol", "orvex, orvex-token." + std::string(64, '0')}},
         401},
        {"another site",
         {{"Origin", "http://evil.example"}, {"Sec-WebSocket-Protocol", protocols}},
         403},
        {"another port",
         {{"Origin", "http://127.0.0.1:1"}, {"Sec-WebSocket-Protocol", protocols}},
         403},
        {"a foreign host", {{"Host", "evil.example"}, {"Sec-WebSocket-Protocol", protocols}}, 403},
        {"as a page opens it", {{"Origin", self}, {"Sec-WebSocket-Protocol", protocols}}, 101},
        {"as a script opens it", {{"X-Orvex-Token", token}}, 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PageSocket socket;
        EXPECT_EQ(socket.open(port, c.headers), c.status);
        if (c.status != 101) continue;
        // The answer names the page's protocol when the page offered it, and only then.
        const auto named = socket.response().find("Sec-WebSocket-Protocol");
        EXPECT_EQ(named == socket.response().end() ? "" : std::string(named->value()),
                  c.headers.count("Sec-WebSocket-Protocol") ? "orvex" : "");
        socket.send(R"({"id":1,"command":"app_info","args":{}})");
        EXPECT_EQ(socket.next(), appInfoReply("1"));
    }
    const std::string log = program->stop();
    // Only the two opened sockets ran a command.
    size_t ran = 0;
    for (auto at = log.find("command "); at != std::string::npos;
         at = log.find("command ", at + 1)) {
        ++ran;
    }
    EXPECT_EQ(ran, 2u) << log;
}

// Calls on one socket are answered under their own ids; pushes reach every open socket, and a
// socket opened later learns the newest revision at once.
TEST_F(ServeShell, AnswersSocketCallsByIdAndPushesWorkspaceChangesToEveryPage) {
    const std::map<std::string, std::string> page = {
        {"Origin", "http://127.0.0.1:" + std::to_string(port)},
        {"Sec-WebSocket-Protocol", "orvex, orvex-token." + token}};
    PageSocket first, second;
    ASSERT_EQ(first.open(port, page), 101);
    ASSERT_EQ(second.open(port, page), 101);
    first.send(R"({"id":1,"command":"app_info","args":{}})");
    first.send(R"({"id":"two","command":"no_such_command","args":{}})");
    first.send(R"({"id":3,"command":7})");
    first.send(R"({"id":4,"command":"app_info","args":)" + std::string(600, '[') +
               std::string(600, ']') + "}");
    first.send("not a call");
    std::map<std::string, Json> answers;
    for (int i = 0; i < 5; ++i) {
        const Json answer = Json::parse(first.next());
        answers[answer["id"].dump()] = answer;
    }
    EXPECT_EQ(answers["1"], Json::parse(appInfoReply("1")));
    EXPECT_EQ(answers["\"two\""]["error"], "command no_such_command not found");
    EXPECT_EQ(answers["3"]["error"], "Malformed command call.");
    EXPECT_EQ(answers["4"]["error"], "The command call is nested more than 512 levels deep.");
    EXPECT_EQ(answers["null"]["error"], "Malformed command call.");

    // Signing up, then naming the project, changes the project store: a push to both pages. Every
    // push of it has reached the first page by the answer to the call after it.
    const std::vector<std::string> calls = {
        R"({"id":5,"command":"session_call","args":{"action":"register","args":{"username":"socket","password":"secret-pass"}}})",
        R"({"id":6,"command":"project_call","args":{"action":"setProjectTitle","args":{"title":"Sockets"}}})",
        R"({"id":7,"command":"app_info","args":{}})"};
    std::vector<Json> firstSaw;
    for (int id = 5; id <= 7; ++id) {
        first.send(calls[static_cast<std::size_t>(id - 5)]);
        Json reply;
        while (!(reply = Json::parse(first.next())).contains("id")) firstSaw.push_back(reply);
        EXPECT_EQ(reply["id"], id);
        EXPECT_EQ(reply["ok"], true) << reply;
    }
    ASSERT_FALSE(firstSaw.empty());
    const Json newest = firstSaw.back()["push"];
    EXPECT_EQ(newest["workspace"], "project");
    Json secondSaw;
    do {
        secondSaw = Json::parse(second.next())["push"];
    } while (secondSaw != newest);
    PageSocket later;
    ASSERT_EQ(later.open(port, page), 101);
    EXPECT_EQ(Json::parse(later.next()), (Json{{"push", newest}}));
}

// Slow clients that trickle their heads hold no thread: with a hundred of them connected, a
// token holder's command, a file and a page socket are all answered.
TEST_F(ServeShell, AnswersTheTokenHolderWhileAHundredClientsTrickleTheirHeads) {
    std::vector<int> slow;
    for (int i = 0; i < 100; ++i) {
        const int fd = connectTo(port);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(sendAll(fd, "POST /__orvex/invoke HTTP/1.1\r\nHo"));
        slow.push_back(fd);
    }
    for (int fd : slow) ASSERT_TRUE(sendAll(fd, "s"));
    EXPECT_EQ(invoke(R"({"command":"app_info"})", {{"X-Orvex-Token", token}}).body, appInfoReply());
    EXPECT_EQ(request(port, "GET", "/", {}).status, 200);
    PageSocket socket;
    ASSERT_EQ(socket.open(port, {{"X-Orvex-Token", token}}), 101);
    socket.send(R"({"id":1,"command":"app_info"})");
    EXPECT_EQ(socket.next(), appInfoReply("1"));
    // The slow clients are closed at the head's deadline, unanswered.
    for (int fd : slow) {
        const Received r = readUntilClosed(fd);
        EXPECT_TRUE(r.closed);
        EXPECT_EQ(r.bytes, "");
        close(fd);
    }
}

TEST(ServeCommandLine, RejectsABadPort) {
    Program program({"serve", "--port", "70000"});
    const std::string err = program.wait();
    EXPECT_EQ(program.exitStatus(), 2);
    EXPECT_NE(err.find("--port needs a number from 0 to 65535"), std::string::npos) << err;
}

TEST(DesktopFallback, WithoutADisplayStartsTheServeShellAndSaysSo) {
    Program program({}, orvex::apptest::Environment{{}, {"DISPLAY", "WAYLAND_DISPLAY"}});
    const std::string address = program.waitForOutput(kAddress);
    EXPECT_FALSE(address.empty()) << program.output();
    EXPECT_NE(program.output().find("No display is available"), std::string::npos)
        << program.output();
}

}  // namespace
