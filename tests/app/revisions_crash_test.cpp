// Drafts through the real program: a project's drafts survive the program being killed at any
// point of a new draft's import, and a restart.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "http_client.hpp"
#include "program.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using orvex::apptest::Environment;
using orvex::apptest::Program;

const std::regex kAddress(R"(http://127\.0\.0\.1:(\d+)/\?token=([0-9a-f]{64}))");

// The demo screenplay with a scene more (so that it is not run as the demo).
std::string firstDraft() {
    std::ifstream in(ORVEX_TEST_DATA_DIR "/ledger-of-the-sea.fountain", std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str() + "\nEXT. PIER - DAY\n\nThe gulls wait for the boats.\n";
}

// The first draft less its second scene: a new draft.
std::string nextDraft(const std::string& text) {
    std::string out = text;
    const auto second = out.find("\nEXT. NORTH ATLANTIC");
    const auto third = out.find("\nINT.", second + 1);
    out.erase(second, third - second);
    return out;
}

class DraftCrash : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orvex-drafts-XXXXXX").string();
        home = mkdtemp(pattern.data());
    }
    void TearDown() override {
        program.reset();
        fs::remove_all(home);
    }

    void start() {
        Environment env{{{"HOME", home.string()}, {"XDG_CONFIG_HOME", (home / ".config").string()}},
                        {"SOURCE_DATE_EPOCH"}};
        program = std::make_unique<Program>(std::vector<std::string>{"serve", "--port", "0"}, env);
        std::smatch m;
        const std::string address = program->waitForOutput(kAddress);
        ASSERT_TRUE(std::regex_search(address, m, kAddress)) << program->output();
        port = std::stoi(m[1].str());
        token = m[2].str();
    }
    Json call(const std::string& command, const Json& args = Json::object()) {
        const auto r =
            orvex::apptest::request(port, "POST", "/__orvex/invoke", {{"X-Orvex-Token", token}},
                                    Json{{"command", command}, {"args", args}}.dump());
        return Json::parse(r.body, nullptr, false);
    }
    Json project(const std::string& action, const Json& args = Json::object()) {
        return call("project_call", {{"action", action}, {"args", args}});
    }
    Json state() { return call("project_state")["value"]["state"]; }
    // Asks for the state until the run under way has ended.
    Json settled() {
        Json s = state();
        while (s["status"] == "running") s = state();
        return s;
    }
    void signIn(const std::string& action) {
        const Json reply = call(
            "session_call",
            {{"action", action}, {"args", {{"username", "sam"}, {"password", "secret-pass"}}}});
        ASSERT_EQ(reply["ok"], true) << reply;
    }
    void load(const std::string& text) {
        project("loadScript", {{"text", text},
                               {"format", "fountain"},
                               {"fileName", "ledger.fountain"},
                               {"options", {{"autoRun", true}}}});
    }

    fs::path home;
    std::unique_ptr<Program> program;
    int port = 0;
    std::string token;
};

// The program is killed at each moment of a new draft's import; after a restart the project
// holds either the old draft or the new one, whole, with every draft's text readable.
TEST_F(DraftCrash, DraftsSurviveAKillAtAnyMomentOfAnImport) {
    const std::string first = firstDraft();
    const std::string second = nextDraft(first);
    ASSERT_NE(first, second);
    enum class Moment { WhileRunning, RunDoneNotSaved, Saved };
    bool registered = false;
    for (const Moment moment : {Moment::WhileRunning, Moment::RunDoneNotSaved, Moment::Saved}) {
        SCOPED_TRACE(static_cast<int>(moment));
        start();
        signIn(registered ? "login" : "register");
        if (!registered) {
            load(first);
            ASSERT_EQ(settled()["revisions"].size(), 1u);
            project("saveNow");
            registered = true;
        }
        const std::string text = settled()["scriptText"] == first ? second : first;
        load(text);
        if (moment != Moment::WhileRunning) settled();
        if (moment == Moment::Saved) project("saveNow");
        kill(program->pid(), SIGKILL);
        program.reset();

        start();
        signIn("login");
        const Json s = settled();
        const Json& revisions = s["revisions"];
        ASSERT_GE(revisions.size(), 1u);
        // The current draft is the last revision, and every revision's text can be read.
        const Json last =
            project("revisionScript", {{"revisionId", revisions.back()["id"]}})["value"]["value"];
        EXPECT_EQ(last["text"], s["scriptText"]);
        EXPECT_TRUE(s["scriptText"] == first || s["scriptText"] == second);
        for (const Json& r : revisions) {
            const Json reply = project("revisionScript", {{"revisionId", r["id"]}});
            EXPECT_EQ(reply["ok"], true) << reply;
        }
        if (moment == Moment::Saved) EXPECT_EQ(s["scriptText"], text);
        program.reset();
    }
}

}  // namespace
