// The analyze command's "schedule": every scene shot once (or in parts), on a day of its
// methodology's kind, with the figures of the search, the baseline and the lower bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "core/common/json.hpp"
#include "demo_cli_run.hpp"

namespace orvex::core {
namespace {

TEST(AnalyzeCliSchedule, JsonCarriesTheScheduleOfEveryScene) {
    const Output run = analyzeDemo({"--json", "--demo-scale"});
    ASSERT_EQ(run.status, 0);
    const Json j = Json::parse(run.text);
    const Json& schedule = j["schedule"];
    std::map<std::string, std::string> methodOf;
    for (const Json& sp : j["plan"]["scenes"]) {
        methodOf[sp["sceneId"]] =
            sp.contains("userOverride") ? sp["userOverride"] : sp["recommended"];
    }
    std::map<std::string, int> shot;
    std::map<std::string, int> parts;
    int number = 0;
    for (const Json& day : schedule["days"]) {
        EXPECT_EQ(day["number"], ++number);
        for (const Json& part : day["parts"]) ++parts[part["sceneId"]];
        for (const std::string id : day["sceneIds"]) {
            ++shot[id];
            const std::string& m = methodOf.at(id);
            EXPECT_EQ(day["kind"], m == "VOLUME" || m == "HYBRID" ? "wall" : "practical") << id;
        }
        for (const char* key : {"pageEighths", "hours", "companyMoves", "night", "afterRest"}) {
            EXPECT_TRUE(day.contains(key)) << key;
        }
    }
    EXPECT_EQ(shot.size(), j["breakdown"]["scenes"].size());
    // Once, or once a day for a scene shot in parts.
    for (const auto& [id, times] : shot) EXPECT_EQ(times, std::max(1, parts[id])) << id;
    const Json& o = schedule["objective"];
    EXPECT_EQ(o["days"], number);
    EXPECT_GE(number, o["lowerBound"]["days"].get<int>());
    EXPECT_LE(o["holdDays"].get<int>(), o["baseline"]["holdDays"].get<int>());
    EXPECT_GE(o["companyMoves"].get<int>(), o["lowerBound"]["companyMoves"].get<int>());
    ASSERT_FALSE(schedule["dayOutOfDays"].empty());
    EXPECT_EQ(schedule["dayOutOfDays"][0]["castNumber"], 1);
    EXPECT_EQ(schedule["dayOutOfDays"][0]["codes"].size(), static_cast<std::size_t>(number));
}

}  // namespace
}  // namespace orvex::core
