/*
 * Tests the command table that the bridge dispatches named calls through, and the pieces built on
 * it. A command is registered with a function and one descriptor per parameter. Dispatch decodes
 * every argument from the object of named arguments before the function runs, so a bad call is
 * refused with a precise text and has no effect. A workspace turns a state function and its own
 * action table into a state command and a call command, which answer with revisions and either the
 * whole state or patches. The command queue runs dispatches and timed tasks one at a time on one
 * thread.
 */
#include "bridge/common/command_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <numeric>
#include <thread>

#include "bridge/analysis/label_commands.hpp"
#include "bridge/common/app_commands.hpp"
#include "bridge/common/command_queue.hpp"
#include "bridge/common/workspace_channel.hpp"

namespace orvex::bridge {
namespace {

// Registers two command sets into one table, as a host would. This also shows their names don't
// clash, since add refuses duplicates.
CommandTable appAndLabelCommands() {
    CommandTable table;
    registerAppCommands(table);
    registerLabelCommands(table);
    return table;
}

TEST(ProgramCommands, AppInfoAnswersProductAndVersion) {
    const CommandTable table = appAndLabelCommands();
    // The arguments are ignored whatever their shape: null, an empty object, or an object with
    // extra keys.
    for (const Json& args : {Json(nullptr), Json::object(), Json{{"ignored", 1}}}) {
        const Outcome out = table.dispatch("app_info", args);
        ASSERT_TRUE(out.ok) << out.error;
        EXPECT_EQ(out.value, Json("ORVEX-Studio " + std::string(orvex::kVersion)));
    }
}

TEST(ProgramCommands, GenreLabelIsTheKeyWithHyphensAsSpacesAndWordsCapitalised) {
    const CommandTable table = appAndLabelCommands();
    const std::pair<const char*, const char*> cases[] = {
        {"drama", "Drama"}, {"sci-fi", "Sci Fi"}, {"period drama", "Period Drama"}};
    for (const auto& [genre, label] : cases) {
        const Outcome out = table.dispatch("analysis_genre_label", {{"genre", genre}});
        ASSERT_TRUE(out.ok) << out.error;
        EXPECT_EQ(out.value, Json(label)) << genre;
    }
    // Without a genre key the call is refused.
    EXPECT_FALSE(table.dispatch("analysis_genre_label", Json::object()).ok);
}

// A table with one command that records whether its code ran, to show refusal before any effect.
struct Probe {
    int runs = 0;
    CommandTable table;
    // Each lambda's parameters match the descriptors after it, in order. The std::uint8_t
    // parameter is what gives limit the range 0 to 255 checked below.
    Probe() {
        table.add(
            "documents_rename",
            [this](const std::string& path, const std::string& newName) {
                ++runs;
                return path + "->" + newName;
            },
            required<std::string>("path"), required<std::string>("newFileName"));
        table.add(
            "auth_register",
            [this](const std::string& user, const std::optional<std::string>& display) {
                ++runs;
                return Json{{"user", user}, {"display", display ? Json(*display) : Json(nullptr)}};
            },
            required<std::string>("username"), optional<std::string>("displayName"));
        table.add(
            "save_bytes",
            [this](const Bytes& data, const std::vector<std::string>& exts, std::uint8_t limit) {
                ++runs;
                return Json{{"size", data.data.size()}, {"exts", exts}, {"limit", limit}};
            },
            required<Bytes>("data"), required<std::vector<std::string>>("filterExts"),
            required<std::uint8_t>("limit"));
        // Takes no parameters and returns nothing; the test expects dispatch to answer null.
        table.add("logout", [this] { ++runs; });
    }
};

// Each case gets a new Probe, so runs counts only that case. An error text names the argument and
// the command, then says what the argument must be and what it is. A null required argument counts
// as missing, and list items are counted from 1, as in "item 2 of 2".
TEST(CommandTable, RefusesBadCallsBeforeAnyCommandCodeRuns) {
    struct Case {
        const char* command;
        Json args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"no_such_command", Json::object(), "command no_such_command not found"},
        {"documents_rename", Json{{"newFileName", "b.txt"}},
         "invalid args `path` for command `documents_rename`: command documents_rename missing "
         "required key path"},
        {"documents_rename", Json{{"path", nullptr}, {"newFileName", "b.txt"}},
         "invalid args `path` for command `documents_rename`: command documents_rename missing "
         "required key path"},
        // The first argument decodes, the second is wrong: still nothing runs.
        {"documents_rename", Json{{"path", "a.txt"}, {"newFileName", 7}},
         "invalid args `newFileName` for command `documents_rename`: must be a text, but it is a "
         "whole number"},
        {"auth_register", Json{{"username", "ann"}, {"displayName", false}},
         "invalid args `displayName` for command `auth_register`: must be a text, but it is false"},
        {"save_bytes", Json{{"data", {1, 2}}, {"filterExts", {"csv"}}, {"limit", 1}},
         "invalid args `data` for command `save_bytes`: must be base64 text, but it is a list"},
        {"save_bytes", Json{{"data", "AP8"}, {"filterExts", {"csv"}}, {"limit", 1}},
         "invalid args `data` for command `save_bytes`: must be base64 text, but its length, 3 "
         "characters, is not a multiple of 4"},
        {"save_bytes", Json{{"data", "AP8H"}, {"filterExts", {"csv", 3}}, {"limit", 1}},
         "invalid args `filterExts` for command `save_bytes`: must be a list of texts, but item 2 "
         "of 2 is a whole number"},
        {"save_bytes", Json{{"data", ""}, {"filterExts", Json::array()}, {"limit", -1}},
         "invalid args `limit` for command `save_bytes`: must be a whole number from 0 to 255, but "
         "it is -1"},
        {"save_bytes", Json{{"data", ""}, {"filterExts", Json::array()}, {"limit", 256}},
         "invalid args `limit` for command `save_bytes`: must be a whole number from 0 to 255, but "
         "it is 256"},
        {"save_bytes", Json{{"data", ""}, {"filterExts", Json::array()}, {"limit", 1.5}},
         "invalid args `limit` for command `save_bytes`: must be a whole number from 0 to 255, but "
         "it is a fractional number"},
        {"logout", Json::array(),
         "invalid args for command `logout`: expected an object of named arguments"},
    };
    for (const auto& c : cases) {
        Probe probe;
        const Outcome out = probe.table.dispatch(c.command, c.args);
        EXPECT_FALSE(out.ok) << c.command << " " << c.args.dump();
        EXPECT_EQ(out.error, c.error) << c.args.dump();
        EXPECT_EQ(probe.runs, 0) << c.command << " ran on " << c.args.dump();
    }
}

// The counter reaches 5 below: one rename, two registers, one save and one logout, each decoded
// and run once.
TEST(CommandTable, DecodesTypedArgumentsAndResults) {
    Probe probe;
    auto out = probe.table.dispatch("documents_rename", {{"path", "a.txt"}, {"newFileName", "b"}});
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_EQ(out.value, Json("a.txt->b"));

    // An optional argument may be absent or null, and is passed through when present.
    out = probe.table.dispatch("auth_register", {{"username", "ann"}});
    EXPECT_EQ(out.value, (Json{{"user", "ann"}, {"display", nullptr}}));
    out = probe.table.dispatch("auth_register", {{"username", "ann"}, {"displayName", "Ann Lee"}});
    EXPECT_EQ(out.value, (Json{{"user", "ann"}, {"display", "Ann Lee"}}));

    // The Bytes argument arrives as base64 text, and the command sees the decoded bytes, 3 of them
    // here.
    out = probe.table.dispatch("save_bytes",
                               {{"data", "AP8H"}, {"filterExts", {"csv", "txt"}}, {"limit", 255}});
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_EQ(out.value, (Json{{"size", 3}, {"exts", {"csv", "txt"}}, {"limit", 255}}));

    // A command with no result resolves with null.
    out = probe.table.dispatch("logout", nullptr);
    EXPECT_TRUE(out.ok);
    EXPECT_TRUE(out.value.is_null());
    EXPECT_EQ(probe.runs, 5);
}

// A CommandError thrown by a command becomes the outcome's error text unchanged, with no "invalid
// args" prefix, and later dispatches on the same table still work.
TEST(CommandTable, CommandFailureIsItsOwnTextAndTheTableStaysUsable) {
    CommandTable table;
    table.add("documents_delete",
              []() -> Json { throw CommandError("Delete failed: No such file"); });
    table.add("app_info", [] { return "ok"; });
    const Outcome failed = table.dispatch("documents_delete", Json::object());
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.error, "Delete failed: No such file");
    EXPECT_TRUE(table.dispatch("app_info", Json::object()).ok);
}

// Registering a name twice throws std::logic_error at add time instead of replacing the first
// command.
TEST(CommandTable, RefusesADuplicateName) {
    CommandTable table;
    table.add("app_info", [] { return 1; });
    EXPECT_THROW(table.add("app_info", [] { return 2; }), std::logic_error);
}

// The shared count lets the state function see what the action changed. registerWorkspace adds
// counter_state and counter_call, named after the workspace. Each successful action call raises
// the revision by one and answers with the action's value. When since is given, here equal to the
// revision before the call, the answer holds patches from that revision's state instead of the
// whole state.
TEST(WorkspaceChannel, CallReturnsTheChangedStateWithTheActionsValue) {
    auto count = std::make_shared<int>(0);
    Workspace ws{"counter", [count] { return Json{{"count", *count}}; }, {}};
    ws.actions.add(
        "add",
        [count](int by) {
            *count += by;
            return *count * 10;
        },
        required<int>("by"));
    CommandTable table;
    registerWorkspace(table, std::move(ws));

    // Before any action has run, the revision is 0.
    EXPECT_EQ(table.dispatch("counter_state", nullptr).value,
              (Json{{"revision", 0}, {"state", {{"count", 0}}}}));
    const Outcome out = table.dispatch("counter_call", {{"action", "add"}, {"args", {{"by", 3}}}});
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_EQ(out.value, (Json{{"revision", 1}, {"state", {{"count", 3}}}, {"value", 30}}));
    const Outcome since =
        table.dispatch("counter_call", {{"action", "add"}, {"args", {{"by", 1}}}, {"since", 1}});
    EXPECT_EQ(since.value,
              (Json{{"revision", 2},
                    {"patches", {{{"op", "replace"}, {"path", "/count"}, {"value", 4}}}},
                    {"value", 40}}));

    // A bad action call changes nothing.
    EXPECT_FALSE(table.dispatch("counter_call", {{"action", "add"}}).ok);
    EXPECT_FALSE(table.dispatch("counter_call", {{"action", "nope"}}).ok);
    // The count is still 4, from the 3 and the 1 added above.
    EXPECT_EQ(*count, 4);
}

// The command counts how many calls are inside it at once. With the short sleep, any overlap
// between calls would push maxActive above 1.
TEST(CommandQueue, RunsCallsOneAtATimeInArrivalOrder) {
    CommandTable table;
    std::vector<int> seen;
    int active = 0;
    int maxActive = 0;
    table.add(
        "step",
        [&](int n) {
            maxActive = std::max(maxActive, ++active);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            seen.push_back(n);
            --active;
            return n;
        },
        required<int>("n"));
    std::vector<int> answered;
    std::mutex m;
    {
        CommandQueue queue(table);
        for (int i = 0; i < 20; ++i) {
            queue.post("step", {{"n", i}}, [&](Outcome o) {
                std::lock_guard lock(m);
                answered.push_back(o.value.get<int>());
            });
        }
        // call blocks until its own dispatch has finished. Since calls run in arrival order, the
        // 20 posted steps have run before it, which is why seen holds 0 to 20.
        EXPECT_EQ(queue.call("step", {{"n", 20}}).value, Json(20));
    }
    std::vector<int> expected(21);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(maxActive, 1);
    EXPECT_EQ(answered.size(), 20u);
}

// A task posted without a delay runs before the step called after it, and the delayed task runs
// after that step. Both tasks run on the thread that runs commands.
TEST(CommandQueue, RunsTimedTasksOnTheCommandThreadWhenDue) {
    CommandTable table;
    std::mutex m;
    std::vector<std::string> seen;
    std::thread::id commandThread;
    auto record = [&](const std::string& what) {
        std::lock_guard lock(m);
        seen.push_back(what);
    };
    table.add("step", [&] {
        commandThread = std::this_thread::get_id();
        record("step");
    });
    std::thread::id taskThread;
    {
        CommandQueue queue(table);
        queue.postTask([&] { record("late"); }, 20);
        queue.postTask([&] {
            taskThread = std::this_thread::get_id();
            record("soon");
        });
        EXPECT_TRUE(queue.call("step", Json::object()).ok);
        // Checks up to 200 times, 10 ms apart, for all three records. The check holds the lock
        // because the command thread writes seen.
        for (int i = 0; i < 200; ++i) {
            {
                std::lock_guard lock(m);
                if (seen.size() == 3) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        queue.postTask([&] { record("never"); }, 60000);  // dropped at close
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"soon", "step", "late"}));
    EXPECT_EQ(taskThread, commandThread);
}

}  // namespace
}  // namespace orvex::bridge
