// `analyze NEW --compare OLD`: the revision report on the command line and as `comparison`.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "program.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The earlier draft has four scenes, numbered 1 to 4 in the comparison: kitchen, harbour,
// lighthouse, cliff road.
const char* const kOldDraft = R"(Title: Harbour Lights

INT. KITCHEN - DAY

MARA stirs a pot of soup while the radio mutters about the storm coming in off the sea tonight.

MARA
We close the shutters before dark.

EXT. HARBOUR - NIGHT

Waves slam the pier. TOMAS hauls a rope, soaked to the skin, shouting over the wind at nobody.

TOMAS
She's not coming back in this.

INT. LIGHTHOUSE - NIGHT

The great lamp turns. OLD PELL climbs the last stairs with a lantern, counting each step aloud.

OLD PELL
Ninety one. Ninety two.

EXT. CLIFF ROAD - DAWN

Mara walks the cliff road alone, the storm spent, gulls wheeling over the broken fence posts.
)";

// The lighthouse scene is omitted (Old Pell with it), a boat scene with a new character is
// inserted, and the cliff road moves before the harbour.
const char* const kNewDraft = R"(Title: Harbour Lights

INT. KITCHEN - DAY

MARA stirs a pot of soup while the radio mutters about the storm coming in off the sea tonight.

MARA
We close the shutters before dark.

EXT. CLIFF ROAD - DAWN

Mara walks the cliff road alone, the storm spent, gulls wheeling over the broken fence posts.

EXT. HARBOUR - NIGHT

Waves slam the pier. TOMAS hauls a rope, soaked to the skin, shouting over the wind at nobody.

TOMAS
She's not coming back in this.

EXT. FISHING BOAT - NIGHT

A trawler pitches in black water. INES clings to the wheel as the mast groans above her.

INES
Hold together. Just hold together.
)";

// Writes both drafts into a directory of its own for each test and removes it afterwards.
class CompareCli : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name in the path keep concurrent runs and separate tests from
        // sharing files.
        dir_ = fs::temp_directory_path() /
               ("orvex_compare_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        oldPath_ = write("old.fountain", kOldDraft);
        newPath_ = write("new.fountain", kNewDraft);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& text) const {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    // Prepends the analyze command and expects a zero status. A failed run still reaches parse,
    // which fails on output that is not JSON.
    static Json jsonOf(std::vector<std::string> args) {
        args.insert(args.begin(), "analyze");
        const auto r = orvex::apptest::run(std::move(args));
        EXPECT_EQ(r.status, 0) << r.err;
        return Json::parse(r.out);
    }

    fs::path dir_;
    std::string oldPath_, newPath_;
};

// A null index stands for the side where the scene does not exist.
Json link(Json oldIndex, Json newIndex, const std::string& heading) {
    return Json{{"oldIndex", oldIndex}, {"newIndex", newIndex}, {"heading", heading}};
}

// The scene lists without their page lengths, as {oldIndex, newIndex, heading}.
Json links(const Json& list) {
    // Keeps only the three fields, so the comparison ignores page lengths.
    Json out = Json::array();
    for (const Json& s : list)
        out.push_back(link(s.at("oldIndex"), s.at("newIndex"), s.at("heading")));
    return out;
}

TEST_F(CompareCli, JsonCarriesTheComparison) {
    const Json doc = jsonOf({newPath_, "--compare", oldPath_, "--json"});
    ASSERT_TRUE(doc.contains("comparison"));
    const Json& c = doc["comparison"];
    // The new draft reads kitchen 1, cliff road 2, harbour 3, boat 4. The boat is new at 4, the
    // lighthouse was old 3, and the cliff road goes from 4 to 2; the harbour's shift from 2 to 3
    // is not reported as a move.
    EXPECT_EQ(links(c["added"]), Json::array({link(nullptr, 4, "EXT. FISHING BOAT - NIGHT")}));
    EXPECT_EQ(links(c["omitted"]), Json::array({link(3, nullptr, "INT. LIGHTHOUSE - NIGHT")}));
    EXPECT_EQ(links(c["moved"]), Json::array({link(4, 2, "EXT. CLIFF ROAD - DAWN")}));
    // The kitchen and harbour keep their text word for word, so no scene counts as changed.
    EXPECT_EQ(c["changed"], Json::array());
    EXPECT_EQ(c["castAdded"], Json::array({"INES"}));
    EXPECT_EQ(c["castDropped"], Json::array({"OLD PELL"}));

    // The figures are each draft's own, as a run of that draft alone gives them.
    const Json oldRun = jsonOf({oldPath_, "--json"});
    // Figures for the old draft are checked against a separate run of that draft alone.
    EXPECT_EQ(c["pages"]["old"], oldRun["breakdown"]["pageCount"]);
    EXPECT_EQ(c["pages"]["new"], doc["breakdown"]["pageCount"]);
    EXPECT_EQ(c["budget"]["traditional"]["old"], oldRun["budget"]["totals"]["traditional"]);
    EXPECT_EQ(c["budget"]["hybrid"]["new"], doc["budget"]["totals"]["hybrid"]);
    EXPECT_EQ(c["shootDays"]["old"], oldRun["budget"]["schedule"]["traditionalShootDays"]);
    EXPECT_EQ(c["shootDays"]["new"], doc["budget"]["schedule"]["traditionalShootDays"]);
    // Without --compare there is no comparison.
    EXPECT_FALSE(oldRun.contains("comparison"));
}

TEST_F(CompareCli, TextReportFollowsTheSummary) {
    const auto r = orvex::apptest::run({"analyze", newPath_, "--compare", oldPath_});
    ASSERT_EQ(r.status, 0) << r.err;
    // The added scene's line is matched only up to its opening parenthesis.
    for (const char* line :
         {"Revision report\n", "Scenes added: 1\n  EXT. FISHING BOAT - NIGHT (not in the old draft",
          "Scenes omitted: 1\n  INT. LIGHTHOUSE - NIGHT (old 3 → not in the new draft)",
          "Scenes moved: 1\n  EXT. CLIFF ROAD - DAWN (old 4 → new 2)", "Cast added: INES\n",
          "Cast dropped: OLD PELL\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\nin:\n" << r.out;
}

TEST_F(CompareCli, AnUnreadableEarlierDraftFailsTheRun) {
    const auto r = orvex::apptest::run(
        {"analyze", newPath_, "--compare", (dir_ / "missing.fountain").string()});
    // A missing earlier draft gives status 2 and nothing on standard output, and the error names
    // the file.
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("missing.fountain"), std::string::npos) << r.err;
}

}  // namespace
