// The program's whole command surface as the page sees it: every command has a caller, signed
// out only the sign-in commands answer, and no command reaches a file the person did not choose.
#include "bridge/program_commands.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "../host/export_save_fixture.hpp"
#include "../host/temp_home.hpp"
#include "../workspace/store_fixture.hpp"
#include "bridge/common/base64.hpp"
#include "bridge/exports/export_commands.hpp"
#include "bridge/project/project_workspace.hpp"

namespace orvex::bridge {
namespace {

namespace fs = std::filesystem;

// The program's table as the shells build it: the program's commands and the project workspace.
struct WholeProgram {
    testing::TempHome temp;
    workspace::testing::StoreRig project;
    PushChannel push;
    CommandTable table = buildProgramCommands(temp.root(), [this](const auto& userId) {
        project->setUserScope(userId);
        project->reset();
    });
    WholeProgram() { registerProjectWorkspace(table, *project, push); }

    Outcome call(const std::string& command, const Json& args) {
        return table.dispatch(command, args);
    }
    Json session(const std::string& action, const Json& args = Json::object()) {
        const Outcome out = call("session_call", {{"action", action}, {"args", args}});
        EXPECT_TRUE(out.ok) << action << ": " << out.error;
        return out.value["state"];
    }
};

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The texts that call commands on a person's behalf: the interface (its unit tests aside), the
// command line and the tests of the user paths (browser tests, the desktop smoke test and the
// tests that run the built program).
std::string callerSources() {
    const fs::path source(ORVEX_SOURCE_DIR);
    struct Place {
        fs::path folder;
        std::set<std::string> extensions;
    };
    const Place places[] = {
        {source / "ui" / "src", {".ts", ".tsx"}},
        {source / "src" / "app" / "cli", {".cpp", ".hpp"}},
        {source / "ui" / "e2e", {".mjs", ".sh"}},
        {source / "tests" / "app", {".cpp", ".hpp"}},
    };
    std::string all;
    for (const Place& place : places) {
        for (const auto& entry : fs::recursive_directory_iterator(place.folder)) {
            const fs::path& p = entry.path();
            const std::string name = p.filename().string();
            if (!entry.is_regular_file() || !place.extensions.contains(p.extension().string()))
                continue;
            // Unit tests with a stand-in host, and generated type lists, call nothing.
            if (name.find(".test.") != std::string::npos) continue;
            if (p.string().find("/generated/") != std::string::npos) continue;
            all += fileText(p);
            all += '\n';
        }
    }
    return all;
}

bool isCalled(const std::string& sources, const std::string& command) {
    for (const char quote : {'"', '\'', '`'}) {
        if (sources.find(quote + command + quote) != std::string::npos) return true;
    }
    // A workspace's two commands are called through the interface's store of that workspace.
    static const std::regex suffix("^(.*)_(state|call)$");
    std::smatch m;
    if (!std::regex_match(command, m, suffix)) return false;
    const std::regex store("createHostWorkspace<[^>(]*>\\(\\s*\"" + m[1].str() + "\"");
    return std::regex_search(sources, store);
}

TEST(ProgramCommands, EveryCommandHasACaller) {
    const WholeProgram program;
    const std::string sources = callerSources();
    ASSERT_GT(sources.size(), 10000u) << "the interface's sources were not found";
    for (const std::string& name : program.table.names()) {
        EXPECT_TRUE(isCalled(sources, name))
            << name << " is registered but neither the interface, the command line nor a test of "
            << "a user path calls it";
    }
    EXPECT_TRUE(isCalled(sources, "project_call"));
}

// The search behind the test above: a quoted name or a workspace's store counts, a longer name
// that merely contains it does not.
TEST(ProgramCommands, TheCallerSearchMatchesWholeNames) {
    EXPECT_TRUE(isCalled("invokeCommand('kit_kinds')", "kit_kinds"));
    EXPECT_FALSE(isCalled("invokeCommand('kit_kinds_all')", "kit_kinds"));
    EXPECT_FALSE(isCalled("// kit_kinds lists the kinds", "kit_kinds"));
    const std::string store = "createHostWorkspace<LibraryState, Actions>(\n  \"library\", x)";
    EXPECT_TRUE(isCalled(store, "library_call"));
    EXPECT_TRUE(isCalled(store, "library_state"));
    EXPECT_FALSE(isCalled(store, "project_call"));
}

// Arguments that would do something for a command that gets past the sign-in check.
Json someArguments(const std::string& command) {
    if (command.ends_with("_call")) return {{"action", "init"}, {"args", Json::object()}};
    return Json::object();
}

TEST(ProgramCommands, SignedOutOnlyTheSignInCommandsAnswer) {
    WholeProgram program;
    const std::set<std::string> open(std::begin(kSignedOutCommands), std::end(kSignedOutCommands));
    auto refusedWhileSignedOut = [&](const char* when) {
        for (const std::string& name : program.table.names()) {
            const Outcome out = program.call(name, someArguments(name));
            if (open.contains(name)) {
                EXPECT_NE(out.error, "Not signed in") << name << " " << when;
            } else {
                EXPECT_FALSE(out.ok) << name << " answered " << when;
                EXPECT_EQ(out.error, "Not signed in") << name << " " << when;
            }
        }
    };
    refusedWhileSignedOut("before start-up");
    program.session("bootstrap");
    refusedWhileSignedOut("after start-up");
    // Every action of a workspace is refused with its workspace's command, whatever its name.
    for (const char* action : {"loadScript", "setProducerValue", "renderExport", "uploadFiles",
                               "openDocument", "emailDocuments", "no-such-action"}) {
        for (const char* command : {"project_call", "library_call"}) {
            EXPECT_EQ(program.call(command, {{"action", action}}).error, "Not signed in");
        }
    }

    program.session("register", {{"username", "alex"}, {"password", "secret1"}});
    for (const std::string& name : program.table.names()) {
        EXPECT_NE(program.call(name, someArguments(name)).error, "Not signed in") << name;
    }
    program.session("logout");
    refusedWhileSignedOut("after sign-out");
    program.session("login", {{"username", "alex"}, {"password", "secret1"}});
    EXPECT_TRUE(program.call("library_state", Json::object()).ok);
}

// A user remembered from the last run is signed in by the session's start-up, never by the file
// alone: commands answer only once the session has read it.
TEST(ProgramCommands, ARememberedUserIsSignedInByTheSessionStartUp) {
    WholeProgram first;
    first.session("register", {{"username", "alex"}, {"password", "secret1"}});
    // The next run of the program over the same data folder.
    const CommandTable next = buildProgramCommands(first.temp.root());
    EXPECT_EQ(next.dispatch("library_state", Json::object()).error, "Not signed in");
    EXPECT_TRUE(next.dispatch("session_call", {{"action", "bootstrap"}}).ok);
    EXPECT_TRUE(next.dispatch("library_state", Json::object()).ok);
}

// Everything under `folder` with its bytes, links and folders included (a link's target as its
// text), for telling whether anything changed.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::end(it); ++it) {
        const fs::path& p = it->path();
        if (it->is_symlink()) {
            out[p.string()] = "link " + fs::read_symlink(p).string();
        } else if (it->is_directory()) {
            out[p.string()] = "folder";
        } else {
            out[p.string()] = fileText(p);
        }
    }
    return out;
}

const std::string kSecret = "TOP-SECRET contract of another user";

// Every command and workspace action that takes text, given paths of a file that is not the
// signed-in user's: none reads it, writes it, or tells anything about it. Only the save commands
// write where a path was chosen, and only the path chosen in their own dialog.
TEST(ProgramCommands, NoCommandReachesAFileThePersonDidNotChoose) {
    WholeProgram program;
    const std::string id =
        program.session("register", {{"username", "alex"}, {"password", "secret1"}})["user"]["id"];
    const fs::path outside = program.temp.home() / "elsewhere";
    fs::create_directories(outside);
    testing::writeFile(outside / "secret.txt", kSecret);
    testing::writeFile(program.temp.root() / "users.json.copy", kSecret);
    const std::string secretPath = (outside / "secret.txt").string();
    const std::string paths[] = {
        secretPath,
        "../../../../../../../../" + secretPath.substr(1),
        "file://" + secretPath,
        (program.temp.root() / "users.json.copy").string(),
    };
    testing::StandInSaveDialog dialog;  // the person cancels
    setSaveDialog(&dialog);

    struct Row {
        std::string command;
        std::function<Json(const std::string& path)> args;
    };
    const auto action = [](std::string name, std::function<Json(const std::string&)> args) {
        return [name, args](const std::string& p) {
            return Json{{"action", name}, {"args", args(p)}};
        };
    };
    const auto none = [](const std::string&) { return Json::object(); };
    const std::vector<Row> rows = {
        {"analysis_genre_label",
         [](auto& p) {
             return Json{{"genre", p}};
         }},
        {"analysis_labels", none},
        {"analysis_shot_summaries",
         [](auto& p) {
             return Json{{"shots", Json::array({{{"id", p}, {"description", p}}})}};
         }},
        {"app_info", none},
        {"documents_default_fill",
         [](auto& p) {
             return Json{{"projectTitle", p}};
         }},
        {"documents_templates", none},
        {"extract_pdf_text_bytes",
         [](auto& p) {
             return Json{{"data", encodeBase64(std::vector<std::uint8_t>(p.begin(), p.end()))}};
         }},
        {"kit_pdf_file_name",
         [](auto& p) {
             return Json{{"title", p}, {"kind", "press"}, {"layout", "document"}};
         }},
        {"kit_kinds", none},
        {"kit_merge",
         [](auto& p) {
             return Json{{"fresh", {{"title", p}}}};
         }},
        {"kit_render_pdf",
         [](auto& p) {
             return Json{{"kit", {{"title", p}}}, {"layout", p}};
         }},
        {"library_state", none},
        {"library_call", action("uploadFiles",
                                [](auto& p) {
                                    return Json{
                                        {"files", Json::array({{{"name", p}, {"data", "aGk="}}})},
                                        {"category", "Other"}};
                                })},
        {"library_call", action("renameDocument",
                                [](auto& p) {
                                    return Json{{"id", p}, {"newName", p}};
                                })},
        {"library_call", action("openDocument",
                                [](auto& p) {
                                    return Json{{"id", p}};
                                })},
        {"library_call", action("revealDocument",
                                [](auto& p) {
                                    return Json{{"id", p}};
                                })},
        {"library_call", action("deleteDocuments",
                                [](auto& p) {
                                    return Json{{"ids", Json::array({p})}};
                                })},
        {"library_call",
         action("emailDocuments",
                [](auto& p) {
                    return Json{{"ids", Json::array({p})}, {"to", p}, {"subject", p}, {"body", p}};
                })},
        {"library_call", action("createFromTemplate",
                                [](auto& p) {
                                    return Json{{"templateId", "tpl_nda"},
                                                {"fill",
                                                 {{"projectTitle", p},
                                                  {"date", p},
                                                  {"partyName", p},
                                                  {"producerName", p},
                                                  {"contact", p},
                                                  {"notes", p}}}};
                                })},
        {"library_call", action("setQuery",
                                [](auto& p) {
                                    return Json{{"query", p}};
                                })},
        {"project_state", none},
        {"project_call",
         action("loadScript",
                [](auto& p) {
                    return Json{{"text", p}, {"format", "fountain"}, {"fileName", p}};
                })},
        {"project_call", action("setProjectTitle",
                                [](auto& p) {
                                    return Json{{"title", p}};
                                })},
        {"project_call", action("setSceneReferenceImage",
                                [](auto& p) {
                                    return Json{{"sceneId", p}, {"imageUrl", p}, {"label", p}};
                                })},
        {"project_call", action("renderExport",
                                [](auto&) {
                                    return Json{{"kind", "budget-topsheet"}};
                                })},
        {"project_call", action("revisionScript",
                                [](auto& p) {
                                    return Json{{"revisionId", p}};
                                })},
        {"project_call",
         action("renderRevisionReport",
                [](auto& p) {
                    return Json{{"format", "csv"}, {"oldRevisionId", p}, {"newRevisionId", p}};
                })},
        {"save_text_export",
         [](auto& p) {
             return Json{{"defaultFilename", p}, {"contents", "x"}};
         }},
        {"save_bytes_export",
         [](auto& p) {
             return Json{{"defaultFilename", p}, {"data", "eA=="}};
         }},
        {"session_state", none},
        {"session_call", action("login",
                                [](auto& p) {
                                    return Json{{"username", p}, {"password", p}};
                                })},
    };
    // The table covers every command.
    std::set<std::string> covered;
    for (const Row& row : rows) covered.insert(row.command);
    const std::vector<std::string> names = program.table.names();
    EXPECT_EQ(covered, std::set<std::string>(names.begin(), names.end()));

    const auto before = snapshot(program.temp.home());
    const std::string own = (program.temp.root() / "users" / id).string();
    // The failed sign-ins of the session's row are counted, as they should be.
    const std::string attempts = (program.temp.root() / "sign_in_attempts.json").string();
    for (const Row& row : rows) {
        for (const std::string& p : paths) {
            const Outcome out = program.call(row.command, row.args(p));
            const std::string said = out.ok ? out.value.dump() : out.error;
            EXPECT_EQ(said.find("TOP-SECRET"), std::string::npos) << row.command << " " << p;
        }
    }
    // The save dialogs were shown the page's text only as a suggested name, and nothing was
    // saved: the person cancelled.
    ASSERT_TRUE(dialog.shown.has_value());
    EXPECT_EQ(dialog.shown->suggestedName, paths[3]);
    // Nothing outside the signed-in user's own folder changed (uploads land in its library).
    auto after = snapshot(program.temp.home());
    std::erase_if(after, [&](const auto& entry) {
        return entry.first.starts_with(own) || entry.first == attempts;
    });
    for (const auto& [path, content] : before) {
        if (path.starts_with(own)) continue;
        EXPECT_EQ(after[path], content) << path << " changed";
    }
    for (const auto& [path, content] : after) {
        EXPECT_TRUE(before.contains(path)) << path << " appeared";
    }

    // Where the person chose a file in the save dialog of the same call, it is written.
    dialog.answer = (outside / "chosen.csv").string();
    const Outcome saved =
        program.call("save_text_export", {{"defaultFilename", secretPath}, {"contents", "a,b"}});
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.value, *dialog.answer);
    EXPECT_EQ(fileText(outside / "secret.txt"), kSecret);
    setSaveDialog(nullptr);
}

}  // namespace
}  // namespace orvex::bridge
