// The project store on the bridge: revisions, patches against the revision the page holds, and
// a push for every update.
#include "bridge/project/project_workspace.hpp"

#include <gtest/gtest.h>

#include "../../workspace/store_fixture.hpp"
#include "core/analysis/script_size.hpp"
#include "core/common/money_entry.hpp"

namespace orvex::bridge {
namespace {

struct BridgeRig {
    workspace::testing::StoreRig store;
    PushChannel push;
    CommandTable table;
    std::vector<std::string> pushed;
    BridgeRig() {
        registerProjectWorkspace(table, *store, push);
        push.subscribe([this](const std::string& m) { pushed.push_back(m); });
    }
    Json call(const std::string& action, Json args, std::optional<std::int64_t> since) {
        Json request{{"action", action}, {"args", std::move(args)}};
        if (since) request["since"] = *since;
        const Outcome out = table.dispatch("project_call", request);
        EXPECT_TRUE(out.ok) << out.error;
        return out.value;
    }
    Json fullState() { return table.dispatch("project_state", nullptr).value; }
};

TEST(ProjectWorkspace, PatchesFromTheHeldRevisionLeadToTheNewState) {
    BridgeRig rig;
    const Json first = rig.fullState();
    EXPECT_EQ(first["revision"], rig.store->revision());
    EXPECT_EQ(first["state"], workspace::toJson(rig.store->state()));

    const Json loaded = rig.call("loadScript",
                                 {{"text", workspace::testing::demoScript()},
                                  {"format", "fountain"},
                                  {"options", {{"autoRun", true}}}},
                                 first["revision"].get<std::int64_t>());
    // Three updates (load, running, results) since the held revision: still patches.
    ASSERT_TRUE(loaded.contains("patches"));
    Json held = first["state"].patch(loaded["patches"]);
    EXPECT_EQ(held["status"], "ready");

    const std::int64_t revision = loaded["revision"];
    const Json added =
        rig.call("addShot", {{"sceneId", "scn_002"}, {"fields", {{"move", "drone"}}}}, revision);
    ASSERT_TRUE(added.contains("patches"));
    EXPECT_TRUE(added["value"].is_string());
    held = held.patch(added["patches"]);
    const Json now = rig.fullState();
    EXPECT_EQ(added["revision"], now["revision"]);
    // The same JSON value: a key a patch adds to an object lands at its end, so the order of
    // keys may differ from a fresh write.
    EXPECT_EQ(nlohmann::json::parse(held.dump()), nlohmann::json::parse(now["state"].dump()));
    EXPECT_EQ(held["result"]["breakdown"]["scenes"][1]["suggestedShots"].back()["id"],
              added["value"]);
    EXPECT_EQ(rig.pushed.back(), PushChannel::message("project", added["revision"]));
    // Scene by scene: the whole state holds the records as they write themselves, and the
    // patches of a shot edit touch no other scene of the breakdown.
    const auto& result = *rig.store->state().result;
    EXPECT_EQ(now["state"]["result"]["breakdown"], Json(*result.breakdown));
    EXPECT_EQ(now["state"]["result"]["plan"], Json(*result.plan));
    for (const Json& op : added["patches"]) {
        const std::string path = op["path"];
        if (path.starts_with("/result/breakdown/")) {
            EXPECT_TRUE(path.starts_with("/result/breakdown/scenes/1/")) << path;
        }
    }
}

// The same JSON value whatever the order of object members (a page's objects have none).
nlohmann::json unordered(const Json& value) {
    return nlohmann::json::parse(value.dump());
}

// A run over a script of another length cuts the state into other pieces: the patches still lead
// from the held state to the new one, and members that did not change get none.
TEST(ProjectWorkspace, PatchesAcrossRunsOfDifferentLengths) {
    BridgeRig rig;
    const std::string scripts[] = {workspace::testing::demoScript(),
                                   "INT. ROOM - DAY\n\nA chair.\n\nMARA\nHello.\n",
                                   workspace::testing::demoScript()};
    Json held = rig.fullState()["state"];
    std::int64_t revision = rig.fullState()["revision"];
    for (const std::string& text : scripts) {
        const Json reply = rig.call(
            "loadScript",
            {{"text", text}, {"format", "fountain"}, {"options", {{"autoRun", true}}}}, revision);
        ASSERT_TRUE(reply.contains("patches"));
        held = held.patch(reply["patches"]);
        revision = reply["revision"];
        EXPECT_EQ(unordered(held), unordered(rig.fullState()["state"]));
        for (const Json& op : reply["patches"]) {
            const std::string path = op["path"];
            EXPECT_FALSE(path.starts_with("/scenarioView") || path.starts_with("/previzWorkbench"))
                << path;
        }
    }
    EXPECT_EQ(held["result"]["breakdown"]["scenes"].size(), 9u);
}

TEST(ProjectWorkspace, CurrentRevisionGetsNoPatchesAndAnUnknownOneTheWholeState) {
    BridgeRig rig;
    const Json current = rig.fullState();
    const std::int64_t revision = current["revision"];
    const struct {
        std::int64_t since;
        bool whole;
    } cases[] = {{revision, false}, {revision + 5, true}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.since);
        const Outcome out = rig.table.dispatch("project_state", {{"since", c.since}});
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(out.value["revision"], revision);
        if (c.whole) {
            EXPECT_EQ(out.value["state"], current["state"]);
        } else {
            EXPECT_EQ(out.value["patches"], Json::array());
        }
    }
}

TEST(ProjectWorkspace, BadActionArgumentsFailWithoutChangingTheState) {
    BridgeRig rig;
    rig.store.runDemo();
    const auto revision = rig.store->revision();
    const std::string shot = rig.store.scene(0).suggestedShots[0].id;
    const std::string oversized(core::kMaxScriptBytes + 1, 'x');
    const std::string tooLarge(core::kScriptTooLarge);
    const struct {
        Json call;
        std::string error;  // empty: any text
    } cases[] = {
        {{{"action", "updateShot"},
          {"args", {{"sceneId", "scn_001"}, {"shotId", shot}, {"changes", {{"size", "HUGE"}}}}}},
         ""},
        {{{"action", "addShot"}, {"args", {{"sceneId", "scn_001"}, {"fields", {{"lensMm", "x"}}}}}},
         ""},
        {{{"action", "overrideMethodology"},
          {"args", {{"sceneId", "scn_001"}, {"methodology", "LASER"}}}},
         ""},
        {{{"action", "noSuchAction"}, {"args", Json::object()}}, ""},
        {{{"action", "loadScript"}, {"args", {{"text", oversized}, {"format", "fountain"}}}},
         tooLarge},
        {{{"action", "setScriptText"}, {"args", {{"text", oversized}}}}, tooLarge},
        {{{"action", "setProjectSettings"}, {"args", {{"settings", {{"virtualAppetite", 101}}}}}},
         ""},
        {{{"action", "mergeLocations"}, {"args", {{"groupIds", {"loc_1"}}}}}, ""},
        {{{"action", "openProject"}, {"args", {{"projectId", "prj_none"}}}}, ""},
        {{{"action", "setKitSection"}, {"args", {{"kind", "press"}, {"section", 3}}}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call.dump().substr(0, 120));
        const Outcome out = rig.table.dispatch("project_call", c.call);
        EXPECT_FALSE(out.ok);
        EXPECT_FALSE(out.error.empty());
        if (!c.error.empty()) EXPECT_EQ(out.error, c.error);
        EXPECT_EQ(rig.store->revision(), revision);
    }
    // The reason reaches the page in the host's words.
    const Outcome refused = rig.table.dispatch(
        "project_call",
        {{"action", "setProjectSettings"}, {"args", {{"settings", {{"budgetCeiling", 10}}}}}});
    EXPECT_EQ(refused.error, "Budget ceiling must be a number from 50000 to 500000000.");
}

// A typed figure goes through the host's one parser: an accepted text sets the estimate, a
// refused one fails with the parser's message and keeps the previous figure, an empty one clears.
TEST(ProjectWorkspace, TypedMoneyIsReadByTheHost) {
    BridgeRig rig;
    rig.store.runDemo();
    const auto estimate = [&rig]() -> std::optional<std::int64_t> {
        const auto& e = rig.store->state().producerLedger->estimates;
        const auto it = e.find(core::Department::Locations);
        if (it == e.end()) return std::nullopt;
        return it->second;
    };
    const auto enter = [&rig](const std::string& text) {
        return rig.table.dispatch(
            "project_call",
            {{"action", "enterProducerValue"},
             {"args", {{"kind", "estimate"}, {"department", "LOCATIONS"}, {"text", text}}}});
    };
    const struct {
        const char* text;
        std::optional<std::int64_t> stored;  // none: refused, the previous figure stays
    } cases[] = {
        {"$1,200", 1200},         {"12.500", std::nullopt},   {"12.5k", 12500},
        {"1.2M", 1200000},        {"5 000,00", std::nullopt}, {"1.2 million", 1200000},
        {"(5,000)", -5000},       {"1,2k", std::nullopt},     {"\u22125,000", -5000},
        {"€1,200", std::nullopt},
    };
    std::optional<std::int64_t> previous = estimate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto revision = rig.store->revision();
        const Outcome out = enter(c.text);
        EXPECT_EQ(out.ok, c.stored.has_value());
        if (c.stored) {
            EXPECT_EQ(estimate(), c.stored);
            previous = c.stored;
        } else {
            EXPECT_EQ(out.error, core::parseMoneyEntry(c.text).message);
            EXPECT_NE(out.error.find(c.text), std::string::npos) << out.error;
            EXPECT_EQ(estimate(), previous);
            EXPECT_EQ(rig.store->revision(), revision);
        }
    }
    ASSERT_TRUE(enter("").ok);
    EXPECT_EQ(estimate(), std::nullopt);
}

TEST(PushChannel, EverySubscriberGetsEachMessageUntilItLeaves) {
    PushChannel channel;
    std::vector<std::string> a;
    std::vector<std::string> b;
    const int id = channel.subscribe([&](const std::string& m) { a.push_back(m); });
    channel.subscribe([&](const std::string& m) { b.push_back(m); });
    channel.push("project", 3);
    channel.unsubscribe(id);
    channel.push("session", 4);
    EXPECT_EQ(a, std::vector<std::string>{R"({"workspace":"project","revision":3})"});
    EXPECT_EQ(b, (std::vector<std::string>{R"({"workspace":"project","revision":3})",
                                           R"({"workspace":"session","revision":4})"}));
}

}  // namespace
}  // namespace orvex::bridge
