// The serve shell, driven as a user would: the real program on a free loopback port.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

// A child process with its standard output and error captured.
class Program {
  public:
    Program(std::vector<std::string> args, std::vector<std::string> unsetEnv = {}) {
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            dup2(err[1], 2);
            close(out[0]);
            close(err[0]);
            for (const auto& name : unsetEnv) unsetenv(name.c_str());
            std::vector<char*> argv;
            std::string binary = ORVEX_BINARY;
            argv.push_back(binary.data());
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~Program() {
        stop();
        if (out_ >= 0) close(out_);
        if (err_ >= 0) close(err_);
    }

    // Reads standard output until `pattern` matches or 20 s pass; returns the match.
    std::string waitForOutput(const std::regex& pattern) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::smatch m;
        while (std::chrono::steady_clock::now() < deadline) {
            if (std::regex_search(stdout_, m, pattern)) return m[0].str();
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 200) > 0) {
                char buf[4096];
                const ssize_t n = read(out_, buf, sizeof buf);
                if (n <= 0) break;
                stdout_.append(buf, static_cast<size_t>(n));
            }
        }
        return {};
    }

    // Stops the program (SIGTERM) and returns everything it wrote on standard error.
    std::string stop() { return finish(true); }
    // Waits for the program to end by itself.
    std::string wait() { return finish(false); }

  private:
    std::string finish(bool terminate) {
        if (pid_ > 0) {
            if (terminate) kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            pid_ = -1;
            char buf[4096];
            ssize_t n;
            while ((n = read(err_, buf, sizeof buf)) > 0)
                stderr_.append(buf, static_cast<size_t>(n));
        }
        return stderr_;
    }

  public:
    const std::string& output() const { return stdout_; }
    int exitStatus() const { return exitStatus_; }

  private:
    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    std::string stdout_, stderr_;
    int exitStatus_ = -1;
};

struct Response {
    int status = 0;
    std::map<std::string, std::string> headers;  // lower-case names
    std::string body;
};

// One HTTP/1.1 request over a fresh connection.
Response request(int port, const std::string& method, const std::string& target,
                 std::map<std::string, std::string> headers, const std::string& body = {}) {
    Response r;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return r;
    }
    if (!headers.count("Host")) headers["Host"] = "127.0.0.1:" + std::to_string(port);
    std::string text = method + " " + target + " HTTP/1.1\r\nConnection: close\r\n";
    for (const auto& [k, v] : headers) text += k + ": " + v + "\r\n";
    if (!body.empty() || method == "POST") {
        text += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\n";
    }
    text += "\r\n" + body;
    (void)!write(fd, text.data(), text.size());
    std::string raw;
    char buf[8192];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) raw.append(buf, static_cast<size_t>(n));
    close(fd);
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
    EXPECT_EQ(plain.headers["content-security-policy"], "default-src 'self'");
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

TEST(ServeCommandLine, RejectsABadPort) {
    Program program({"serve", "--port", "70000"});
    const std::string err = program.wait();
    EXPECT_EQ(program.exitStatus(), 2);
    EXPECT_NE(err.find("--port needs a number from 0 to 65535"), std::string::npos) << err;
}

TEST(DesktopFallback, WithoutADisplayStartsTheServeShellAndSaysSo) {
    Program program({}, {"DISPLAY", "WAYLAND_DISPLAY"});
    const std::string address = program.waitForOutput(kAddress);
    EXPECT_FALSE(address.empty()) << program.output();
    EXPECT_NE(program.output().find("No display is available"), std::string::npos)
        << program.output();
}

}  // namespace
