// The sign-in boundary as a page (or anything else on the machine holding the token) meets it
// through serve: the real program on a free loopback port, over a data folder of its own.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "orvex_version.hpp"
#include "program.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using orvex::apptest::Environment;
using orvex::apptest::Program;

// One command over HTTP, as scripts send them: the reply's JSON ({"ok", "value"|"error"}).
Json invoke(int port, const std::string& token, const std::string& command, const Json& args) {
    // Each call opens its own connection; if the connect fails the function returns null JSON, so
    // the caller's comparison fails and the test does not stop.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return nullptr;
    }
    // The body is {"command", "args"}, and Content-Length is its byte size. Connection: close asks
    // the server to end the stream once it has replied, and that close is what normally ends the
    // read loop below.
    const std::string body = Json{{"command", command}, {"args", args}}.dump();
    const std::string request =
        "POST /__orvex/invoke HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
        "\r\nX-Orvex-Token: " + token +
        "\r\nContent-Type: application/json\r\nConnection: close\r\n"
        "Content-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body;
    (void)!send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string raw;
    char buf[8192];
    pollfd p{fd, POLLIN, 0};
    // Reading stops at end of stream (read returns 0), at a read error, or after twenty seconds
    // with no data. poll's timeout starts again on each chunk, so a slow but steady reply is read
    // in full.
    while (poll(&p, 1, 20000) > 0) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        raw.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    // The JSON body starts after the first blank line. A reply with no blank line gives null.
    const auto headEnd = raw.find("\r\n\r\n");
    if (headEnd == std::string::npos) return nullptr;
    // Parsing runs with exceptions off, so a body that is not JSON yields a discarded value
    // instead of throwing inside the test.
    return Json::parse(raw.substr(headEnd + 4), nullptr, false);
}

// Group 1 is the port and group 2 is the 64-hex-digit token, both taken from the address serve
// prints once it listens.
const std::regex kAddress(R"(http://127\.0\.0\.1:(\d+)/\?token=([0-9a-f]{64}))");

// Each test gets its own temporary home. start launches serve into it, and every later call goes
// through invoke with the port and token read from the program's output.
class Boundary : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orvex-boundary-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in the buffer in place, which is why pattern is a mutable
        // string. It returns that buffer naming the folder it created.
        home = mkdtemp(pattern.data());
    }
    void TearDown() override {
        // The Program is destroyed before its home is removed, so the folder is never deleted
        // while the object that started the process in it still exists.
        program.reset();
        fs::remove_all(home);
    }
    // The data folder lies under the XDG config home that start points into the temporary folder.
    fs::path root() const { return home / ".config" / "ORVEX-Studio"; }

    void start(std::vector<std::pair<std::string, std::string>> extra = {}) {
        // The second list names variables to leave out, as the "no home" refusal below shows. This
        // keeps a SOURCE_DATE_EPOCH from the calling shell away from serve.
        Environment env{{{"HOME", home.string()}, {"XDG_CONFIG_HOME", (home / ".config").string()}},
                        {"SOURCE_DATE_EPOCH"}};
        // Extra pairs are appended after the defaults; SourceDateEpochStampsExports uses this to
        // add SOURCE_DATE_EPOCH and TZ.
        for (auto& e : extra) env.set.push_back(std::move(e));
        // Port 0 lets the system pick a free port. The real one is known only from the printed
        // address.
        program = std::make_unique<Program>(std::vector<std::string>{"serve", "--port", "0"}, env);
        std::smatch m;
        // On no match, the assertion prints everything the program wrote, and port and token are
        // left unset.
        const std::string address = program->waitForOutput(kAddress);
        ASSERT_TRUE(std::regex_search(address, m, kAddress)) << program->output();
        port = std::stoi(m[1].str());
        token = m[2].str();
    }
    Json call(const std::string& command, const Json& args = Json::object()) {
        return invoke(port, token, command, args);
    }
    Json session(const std::string& action, const Json& args = Json::object()) {
        // The action travels inside session_call. Only the state object is returned; a refused
        // reply is reported but the test goes on.
        const Json reply = call("session_call", {{"action", action}, {"args", args}});
        EXPECT_EQ(reply["ok"], true) << reply;
        return reply["value"]["state"];
    }

    fs::path home;
    std::unique_ptr<Program> program;
    int port = 0;
    std::string token;
};

// The commands that read, wrote or measured any path the page named are gone, and signed out
// everything but the sign-in answers "Not signed in".
TEST_F(Boundary, SignedOutNothingButTheSignInAnswers) {
    start();
    // Each removed command must give the same not-found error whatever its arguments, whether the
    // path lies inside the data folder or elsewhere on the machine.
    const std::pair<const char*, Json> gone[] = {
        {"read_text_file", {{"path", (root() / "users.json").string()}}},
        {"write_text_file",
         {{"path", (root() / "current_user.json").string()}, {"contents", "{}"}}},
        {"documents_file_size", {{"path", "/etc/shadow"}}},
        {"documents_read_text", {{"path", (root() / "users.json").string()}}},
        {"extract_pdf_text", {{"path", "/etc/passwd"}}},
        {"auth_list_users", Json::object()},
        {"auth_login", {{"username", "a"}, {"password", "b"}}},
        {"auth_logout", Json::object()},
    };
    for (const auto& [command, args] : gone) {
        EXPECT_EQ(
            call(command, args),
            Json({{"ok", false}, {"error", "command " + std::string(command) + " not found"}}));
    }
    // These commands still exist, but they refuse until someone signs in.
    for (const char* command : {"project_state", "library_state", "kit_kinds", "analysis_labels"}) {
        EXPECT_EQ(call(command), Json({{"ok", false}, {"error", "Not signed in"}})) << command;
    }
    // app_info answers while signed out; its value joins the program name with the version
    // constant.
    EXPECT_EQ(call("app_info")["value"], "ORVEX-Studio " + std::string(orvex::kVersion));
    EXPECT_EQ(session("bootstrap")["status"], "logged_out");
    // Even a write routed through project_call is refused before sign-in.
    EXPECT_EQ(call("project_call", {{"action", "setProjectTitle"}, {"args", {{"title", "x"}}}}),
              Json({{"ok", false}, {"error", "Not signed in"}}));
    EXPECT_EQ(session("register", {{"username", "alex"}, {"password", "secret1"}})["status"],
              "logged_in");
    // The same kit_kinds that was refused above now succeeds, so the gate is the session and not
    // the command.
    EXPECT_EQ(call("kit_kinds")["ok"], true);
}

// Every folder the program made is 0700 and every file 0600, SQLite's side files included,
// whatever the umask of whoever started it.
TEST_F(Boundary, EverythingInTheDataFolderIsPrivate) {
    start();
    session("bootstrap");
    session("register", {{"username", "alex"}, {"password", "secret1"}});
    // A small base64 payload makes the library write a file. The reply is not checked, only the
    // files left behind.
    call("library_call", {{"action", "uploadFiles"},
                          {"args",
                           {{"files", Json::array({{{"name", "deal.pdf"}, {"data", "JVBERg=="}}})},
                            {"category", "Contracts"}}}});
    call("project_call", {{"action", "setProjectTitle"}, {"args", {{"title", "Night Ferry"}}}});
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root())) {
        struct stat st {};
        // lstat judges a symlink by its own mode, not its target's.
        ASSERT_EQ(lstat(entry.path().c_str(), &st), 0);
        const unsigned expected = S_ISDIR(st.st_mode) ? 0700u : 0600u;
        // Masking with 07777 keeps the setuid, setgid and sticky bits, so a folder at 02700 would
        // also fail.
        EXPECT_EQ(st.st_mode & 07777, expected) << entry.path();
        files += S_ISREG(st.st_mode) ? 1 : 0;
    }
    // At least five regular files must have been checked, so the test cannot pass over a nearly
    // empty folder.
    EXPECT_GE(files, 5u);
}

// SOURCE_DATE_EPOCH stamps what serve makes, as it does for the command line.
TEST_F(Boundary, SourceDateEpochStampsExports) {
    // TZ=UTC fixes the calendar day the epoch value falls on in the file name.
    start({{"SOURCE_DATE_EPOCH", "1797240605"}, {"TZ", "UTC"}});
    session("register", {{"username", "alex"}, {"password", "secret1"}});
    const Json name = call("project_call",
                           {{"action", "exportFileName"}, {"args", {{"kind", "budget-topsheet"}}}});
    // The name sits two levels deep: project_call's value, then the action's own value.
    EXPECT_TRUE(name["value"]["value"].get<std::string>().ends_with("_2026-12-14.csv")) << name;
}

// A start-up that must fail: its environment, arguments, exit status and exact stderr.
struct Refusal {
    const char* label;
    Environment env;
    std::vector<std::string> args;
    int status;
    std::string message;
};

// Each case runs to completion. It must match status and stderr exactly and print nothing on
// stdout. A relative HOME counts as no home. analyze exits with 2 and prefixes its own name
// instead of the program's.
TEST(StartUp, RefusesWithoutAHomeOrWithAnUnreadableSourceDate) {
    const Refusal cases[] = {
        {"no home",
         {{}, {"HOME", "XDG_CONFIG_HOME"}},
         {"serve", "--port", "0"},
         1,
         "orvex-studio: Could not resolve application data directory on this system: set HOME "
         "(or XDG_CONFIG_HOME) to a folder.\n"},
        {"relative home",
         {{{"HOME", "relative/home"}, {"XDG_CONFIG_HOME", "relative"}}, {}},
         {"serve", "--port", "0"},
         1,
         "orvex-studio: Could not resolve application data directory on this system: set HOME "
         "(or XDG_CONFIG_HOME) to a folder.\n"},
        {"serve, date in words",
         {{{"SOURCE_DATE_EPOCH", "yesterday"}}, {}},
         {"serve", "--port", "0"},
         1,
         "orvex-studio: SOURCE_DATE_EPOCH must be a whole number of seconds since 1970-01-01 "
         "UTC.\n"},
        {"analyze, negative date",
         {{{"SOURCE_DATE_EPOCH", "-5"}}, {}},
         {"analyze", ORVEX_TEST_DATA_DIR "/ledger-of-the-sea.fountain"},
         2,
         "analyze: SOURCE_DATE_EPOCH must be a whole number of seconds since 1970-01-01 UTC.\n"},
    };
    for (const Refusal& c : cases) {
        const auto run = orvex::apptest::run(c.args, c.env);
        EXPECT_EQ(run.status, c.status) << c.label;
        EXPECT_EQ(run.err, c.message) << c.label;
        EXPECT_EQ(run.out, "") << c.label;
    }
}

}  // namespace
