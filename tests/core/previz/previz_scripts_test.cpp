// Every scene of the demo screenplay and of the feature corpus builds, with and without a plan
// and a stage, into a record whose numbers are all finite.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "core/previz/builder.hpp"
#include "core/previz/workbench.hpp"
#include "previz_fixtures.hpp"

namespace orvex::core {
namespace {

// Returns an empty string when the file cannot be opened; callers treat empty as missing,
// asserting on the demo file and skipping on the corpus.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fails on a number that is not finite and on a null inside an array (a lost coordinate).
void expectFiniteNumbers(const Json& j, const std::string& where) {
    // Only floats are checked, since integers cannot be infinite or NaN.
    if (j.is_number_float()) {
        EXPECT_TRUE(std::isfinite(j.get<double>())) << where;
    } else if (j.is_array()) {
        for (const Json& item : j) {
            // Points and paths are stored as arrays, so a null element there marks a dropped
            // coordinate; nulls inside objects are allowed because many fields are written as
            // null.
            EXPECT_FALSE(item.is_null()) << where;
            expectFiniteNumbers(item, where);
        }
    } else if (j.is_object()) {
        for (const auto& item : j.items()) expectFiniteNumbers(item.value(), where);
    }
}

void expectPointFinite(const PrevizPoint& p, const std::string& where) {
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << where;
}

// Checks the coordinates on the record itself (a non-finite value would be written as null).
void expectFiniteGeometry(const PrevizScene& previz, const std::string& where) {
    for (const PrevizEntity& e : previz.entities) {
        expectPointFinite(e.position, where + " " + e.id);
        EXPECT_TRUE(std::isfinite(e.rotationDegY)) << where << " " << e.id;
        if (e.walkPath)
            for (const PrevizPoint& p : *e.walkPath) expectPointFinite(p, where + " " + e.id);
    }
    for (const PrevizCamera& c : previz.cameras) {
        expectPointFinite(c.position, where + " " + c.id);
        expectPointFinite(c.lookAt, where + " " + c.id);
        if (c.path)
            for (const PrevizPoint& p : *c.path) expectPointFinite(p, where + " " + c.id);
    }
    // Lights are labelled only by scene and stage because the loop has no id to add.
    for (const PrevizLight& l : previz.lighting.setup) expectPointFinite(l.position, where);
}

// Builds each scene five ways: no plan and no stage, plan only, and plan with each of the three
// stages. An expectedScenes of 0 skips the scene-count check.
void buildEveryScene(const std::string& text, std::size_t expectedScenes) {
    const FixedClock clock(1782907200000);
    const Breakdown breakdown = analyse(text, ScriptFormat::Fountain, "prj_previz", clock);
    if (expectedScenes) {
        ASSERT_EQ(breakdown.scenes.size(), expectedScenes);
    }
    ASSERT_FALSE(breakdown.scenes.empty());
    const MethodologyPlan plan =
        planMethodology(breakdown, ProjectPreferences{}, planningContextFor(Project{}), clock);
    // The plan's scenes are taken by the same index as the breakdown's, so the two lists must line
    // up one to one.
    ASSERT_EQ(plan.scenes.size(), breakdown.scenes.size());

    const std::vector<PrevizStage> stages{previz_test::austin(), previz_test::atlanta(),
                                          previz_test::chicago()};
    for (std::size_t i = 0; i < breakdown.scenes.size(); ++i) {
        const Scene& scene = breakdown.scenes[i];
        const ScenePlan& scenePlan = plan.scenes[i];
        std::vector<PrevizScene> built{buildPreviz(scene, nullptr, nullptr),
                                       buildPreviz(scene, &scenePlan, nullptr)};
        for (const PrevizStage& stage : stages)
            built.push_back(buildPreviz(scene, &scenePlan, &stage));
        for (const PrevizScene& previz : built) {
            // Labels each failure with the scene id and the mock's stage id, or "-" when no stage
            // was used.
            const std::string where = scene.id + " " + previz.volumeMock.stageId.value_or("-");
            expectFiniteGeometry(previz, where);
            // The JSON is produced after applying the default workbench, so the overlay's lighting
            // levels are checked along with the built geometry.
            const Json j = applyWorkbench(previz, defaultWorkbenchEntry());
            expectFiniteNumbers(j, where);
            const std::string dumped = j.dump();
            // A second guard on the dumped text, in case a non-finite value is printed rather than
            // turned into null.
            EXPECT_EQ(dumped.find("NaN"), std::string::npos) << where;
            EXPECT_EQ(dumped.find("Infinity"), std::string::npos) << where;
            // Each suggested shot yields exactly one camera, and no build places more than ten
            // entities.
            EXPECT_EQ(previz.cameras.size(), scene.suggestedShots.size()) << where;
            EXPECT_LE(previz.entities.size(), 10u) << where;
        }
    }
}

TEST(PrevizScripts, EveryDemoSceneBuilds) {
    const std::string text =
        readFile(std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain");
    ASSERT_FALSE(text.empty());
    // The demo screenplay is expected to hold exactly nine scenes.
    buildEveryScene(text, 9);
}

TEST(PrevizScripts, EveryCorpusSceneBuilds) {
    const std::string text = readFile(std::string(ORVEX_SHARED_DIR) + "/corpus/big-fish.fountain");
    // The corpus is optional; its scene count is not fixed, so 0 is passed to skip the count
    // check.
    if (text.empty()) GTEST_SKIP() << "corpus screenplay not available";
    buildEveryScene(text, 0);
}

}  // namespace
}  // namespace orvex::core
