// The serve shell, driven as a user would: the real program on a free loopback port.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "program.hpp"

namespace {

using orvex::apptest::Program;

struct Response {
    int status = 0;
    std::map<std::string, std::string> headers;  // lower-case names
    std::string body;
};

int connectTo(int port) {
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

// The request line and headers; a Host naming the server unless the test gives its own.
std::string head(int port, const std::string& method, const std::string& target,
                 std::map<std::string, std::string> headers) {
    if (!headers.count("Host")) headers["Host"] = "127.0.0.1:" + std::to_string(port);
    if (!headers.count("Connection")) headers["Connection"] = "close";
    std::string text = method + " " + target + " HTTP/1.1\r\n";
    for (const auto& [k, v] : headers) text += k + ": " + v + "\r\n";
    return text + "\r\n";
}

// Reads until the server closes the connection, or `timeoutMs` passes without a byte.
std::string readAll(int fd, int timeoutMs = 20000) {
    std::string raw;
    char buf[8192];
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, timeoutMs) > 0) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        raw.append(buf, static_cast<size_t>(n));
    }
    return raw;
}

Response parse(const std::string& raw) {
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
Response request(int port, const std::string& method, const std::string& target,
                 std::map<std::string, std::string> headers, const std::string& body = {}) {
    const int fd = connectTo(port);
    if (fd < 0) return {};
    if (!body.empty() || method == "POST") {
        if (!headers.count("Content-Type")) headers["Content-Type"] = "application/json";
        headers["Content-Length"] = std::to_string(body.size());
    }
    const std::string text = head(port, method, target, std::move(headers)) + body;
    (void)!send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    const Response r = parse(readAll(fd));
    close(fd);
    return r;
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
    EXPECT_EQ(r.body, R"({"ok":true,"value":"ORVEX-Studio 0.2.0"})");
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
    EXPECT_EQ(accepting.body, R"({"ok":true,"value":"ORVEX-Studio 0.2.0"})");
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
        EXPECT_EQ(r.body.find("ORVEX-Studio 0.2.0"), std::string::npos) << r.body;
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
    EXPECT_EQ(after.body, R"({"ok":true,"value":"ORVEX-Studio 0.2.0"})");
}

// A request that announces a 1 GiB body is answered from its headers alone: the refusal arrives
// before a byte of the body is sent, the connection closes (even when the client asked to keep it
// open), and the server's memory stays put while the client tries to push the body anyway.
TEST_F(ServeShell, RefusesAHugeCommandFromItsHeadersWithoutReadingTheBody) {
    const std::string gib = std::to_string(1024ll * 1024 * 1024);
    struct Case {
        const char* name;
        std::map<std::string, std::string> headers;
        int status;
    };
    const std::vector<Case> cases = {
        {"no token", {{"Content-Type", "application/json"}}, 401},
        {"wrong token", {{"Content-Type", "application/json"}, {"X-Orvex-Token", "0"}}, 401},
        {"foreign origin",
         {{"Content-Type", "application/json"},
          {"X-Orvex-Token", token},
          {"Origin", "http://evil.example"}},
         403},
        {"not JSON", {{"Content-Type", "text/plain"}, {"X-Orvex-Token", token}}, 415},
        {"no token, waiting for 100-continue",
         {{"Content-Type", "application/json"}, {"Expect", "100-continue"}},
         401},
    };
    const long before = orvex::apptest::residentKiB(program->pid());
    ASSERT_GT(before, 0);
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        c.headers["Content-Length"] = gib;
        c.headers["Connection"] = "keep-alive";  // as a browser sends it
        const int fd = connectTo(port);
        ASSERT_GE(fd, 0);
        const std::string text = head(port, "POST", "/__orvex/invoke", c.headers);
        ASSERT_EQ(send(fd, text.data(), text.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(text.size()));
        // The answer comes without any body sent; the connection then closes.
        const Response r = parse(readAll(fd, 10000));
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
    const long after = orvex::apptest::residentKiB(program->pid());
    EXPECT_LT(after - before, 16 * 1024) << before << " KiB before, " << after << " KiB after";
    EXPECT_EQ(invoke(R"({"command":"app_info"})", {{"X-Orvex-Token", token}}).status, 200);
    const std::string log = program->stop();
    EXPECT_EQ(log.find("command app_info: ok"), log.rfind("command ")) << log;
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
    EXPECT_EQ(parse(readAll(fd)).body, R"({"ok":true,"value":"ORVEX-Studio 0.2.0"})");
    close(fd);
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
