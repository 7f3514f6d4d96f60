// Kit commands on the table, and the project store's "generateKit" action against golden kits
// of the stretched demo screenplay (ORVEX_UPDATE_GOLDEN=1 rewrites the golden files).
#include "bridge/kits/kit_commands.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../../host/pdf_tools.hpp"
#include "../../workspace/store_fixture.hpp"
#include "bridge/common/base64.hpp"
#include "bridge/kits/kit_pdf_commands.hpp"
#include "bridge/project/project_workspace.hpp"
#include "core/common/money.hpp"
#include "core/kits/kit_records.hpp"

namespace orvex::bridge {
namespace {

// Puts the project workspace and the kit commands on one table. The "generateKit" action behind
// "project_call" and the kit_* commands then sit side by side over the same store.
struct KitRig {
    workspace::testing::StoreRig store;
    PushChannel push;
    CommandTable table;
    KitRig() {
        registerProjectWorkspace(table, *store, push);
        registerKitCommands(table);
    }
    // The kind is passed as JSON so a test can send a name that is not a kit kind, as the "poster"
    // case does.
    Outcome generate(const Json& kind) {
        return table.dispatch("project_call",
                              {{"action", "generateKit"}, {"args", {{"kind", kind}}}});
    }
    // Reads the kit from the "value" field of the workspace reply. A helper that returns a value
    // cannot use ASSERT, so a failure is only recorded with EXPECT.
    core::Kit kit(const char* kind) {
        const Outcome out = generate(kind);
        EXPECT_TRUE(out.ok) << out.error;
        return out.value.at("value").get<core::Kit>();
    }
};

// One readable text per kit: a header, then each section's id, title, source and body.
std::string render(const core::Kit& kit) {
    // The fixed field order and the "===" separators keep the text stable, so any change in a kit
    // shows up as a line diff against its golden file.
    std::ostringstream out;
    out << "kind: " << core::toString(kit.kind) << "\nlabel: " << kit.label
        << "\nprojectTitle: " << kit.projectTitle << "\ngeneratedAt: " << kit.generatedAt
        << "\nengineVersion: " << kit.engineVersion << "\n";
    for (const core::KitSection& s : kit.sections) {
        out << "\n=== " << s.id << " · " << s.title << " [" << core::toString(s.source) << "]\n"
            << s.body << "\n";
    }
    return out.str();
}

TEST(KitGolden, FourKitsOfTheStretchedDemo) {
    KitRig rig;
    // The golden files hold the kits of the stretched demo (scaleDemo true). The status must be
    // "ready" before the kits are worth comparing.
    rig.store.runDemo(/*scaleDemo=*/true);
    ASSERT_EQ(rig.store->state().status, "ready");
    // Only the exact value "1" switches to rewrite mode; any other value, or none, compares.
    const bool update = std::getenv("ORVEX_UPDATE_GOLDEN") != nullptr &&
                        std::string(std::getenv("ORVEX_UPDATE_GOLDEN")) == "1";
    for (const char* kind : {"press", "investor", "distribution", "marketing"}) {
        const std::string text = render(rig.kit(kind));
        const std::string path = std::string(ORVEX_TEST_DATA_DIR) + "/kits/" + kind + ".txt";
        // In rewrite mode each kit overwrites its golden file and the comparison is skipped, so
        // such a run passes whatever the kits contain.
        if (update) {
            std::ofstream(path, std::ios::binary) << text;
            continue;
        }
        // Binary mode on both the write and the read keeps line endings byte for byte, so the
        // comparison is exact.
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "missing golden file " << path;
        std::stringstream golden;
        golden << in.rdbuf();
        EXPECT_EQ(text, golden.str()) << kind;
    }
}

// With no pipeline result, the first section is a placeholder, yet the budget section still quotes
// the planning ceiling. The generation time is the fixed one the rig supplies.
TEST(KitCommands, GenerateKitWithoutAResultGivesPrompts) {
    KitRig rig;
    const core::Kit kit = rig.kit("investor");
    EXPECT_EQ(kit.projectTitle, rig.store->state().project.title);
    EXPECT_EQ(kit.generatedAt, "2026-07-01T12:00:00.000Z");
    EXPECT_EQ(kit.sections.at(0).source, core::SectionSource::Placeholder);
    EXPECT_NE(kit.sections.at(1).body.find("Planning ceiling: $2,400,000."), std::string::npos);
}

TEST(KitCommands, GenerateKitReadsTheStoresLeversAndEstimates) {
    KitRig rig;
    rig.store.runDemo();
    // The cost-conscious slider plus the recommended approach applies levers, so the savings total
    // checked below is above zero. Setting one producer estimate makes the kit quote a producer
    // working estimate.
    rig.store->setCostSlider(core::SliderPosition::CostConscious);
    rig.store->applyRecommendedApproach();
    rig.store->setProducerValue(core::LedgerKind::Estimate, core::Department::AtlStory, 0);
    const core::Kit investor = rig.kit("investor");
    const std::string& budget = investor.sections.at(1).body;
    // The estimate is matched together with its surrounding newlines, so it must stand as a whole
    // line of the budget body.
    const std::string estimate = "\nProducer working estimate: " +
                                 core::formatMoney(rig.store->producerTotals().estimateTotal) +
                                 "\n";
    EXPECT_NE(budget.find(estimate), std::string::npos) << budget;
    const auto savings = rig.store->costOptSavingsTotal();
    ASSERT_GT(savings, 0);
    EXPECT_NE(budget.find("Reductions of the applied levers: " + core::formatMoney(savings)),
              std::string::npos)
        << budget;
}

// The PDF a producer sends to festivals and press: no money, no ceiling, no union, contingency or
// lever figures, no "Confidential" mark, no engine version or source notes. The investor kit's
// PDF keeps its financials and its mark.
TEST(KitPdf, PressKitOfTheDemoCarriesNoFinancials) {
    using namespace host::pdftools;
    // The check reads text back out of the PDFs with pdftotext, so without that tool the test is
    // skipped rather than failed.
    if (!haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
    KitRig rig;
    registerKitPdfCommands(rig.table);
    rig.store.runDemo(/*scaleDemo=*/true);
    rig.store->applyRecommendedApproach();
    // Renders a kit through kit_render_pdf, writes the decoded bytes to a file, and returns the
    // text pdftotext prints for that file.
    const auto pdfText = [&rig](const char* kind, const char* layout) {
        const Outcome out = rig.table.dispatch("kit_render_pdf",
                                               {{"kit", Json(rig.kit(kind))}, {"layout", layout}});
        EXPECT_TRUE(out.ok) << out.error;
        const auto bytes = decodeBase64(out.value.get<std::string>());
        const auto path = writePdf(bytes.bytes, std::string("kit-") + kind + "-" + layout + ".pdf");
        return run("pdftotext '" + path.string() + "' -");
    };
    for (const char* layout : {"document", "presentation"}) {
        SCOPED_TRACE(layout);
        const std::string press = pdfText("press", layout);
        ASSERT_FALSE(press.empty());
        // Each of these words must be absent from the press PDF in both layouts: currency, the
        // confidential mark, budget, union and lever terms, the engine version and source notes.
        for (const char* word : {"$", "Confidential", "Planning band", "SAG", "Contingency",
                                 "mk-2.0.0", "Auto-filled", "budget", "Cost Optimization"})
            EXPECT_EQ(press.find(word), std::string::npos) << word << " in\n" << press;
        const std::string investor = pdfText("investor", layout);
        EXPECT_NE(investor.find("$"), std::string::npos);
        // Only the document layout is required to carry the mark; the presentation layout is
        // checked for money alone.
        if (std::string(layout) == "document") {
            EXPECT_NE(investor.find("Confidential"), std::string::npos);
        }
    }
}

TEST(KitCommands, BadCallsFailWithAClearText) {
    KitRig rig;
    // Each case gives kit_merge no usable fresh kit: a string, an object with only a kind, or no
    // "fresh" key at all.
    const struct {
        const char* command;
        Json args;
    } cases[] = {
        {"kit_merge", {{"fresh", "not a kit"}}},
        {"kit_merge", {{"fresh", {{"kind", "press"}}}}},
        {"kit_merge", Json::object()},
    };
    for (const auto& c : cases) {
        const Outcome out = rig.table.dispatch(c.command, c.args);
        EXPECT_FALSE(out.ok) << c.command << " " << c.args.dump();
        EXPECT_FALSE(out.error.empty());
    }
    // An unknown kind is refused, and the error names the "kind" field.
    const Outcome badKind = rig.generate("poster");
    EXPECT_FALSE(badKind.ok);
    EXPECT_NE(badKind.error.find("kind"), std::string::npos) << badKind.error;
}

TEST(KitCommands, KindsAndMerge) {
    KitRig rig;
    const Json kinds = rig.table.dispatch("kit_kinds", Json::object()).value;
    // Four kinds in a fixed order, press first and marketing last.
    ASSERT_EQ(kinds.size(), 4u);
    EXPECT_EQ(kinds[0], Json({{"kind", "press"},
                              {"label", "Press Kit"},
                              {"description",
                               "Logline, synopsis, director’s vision, cast & crew, visual "
                               "references, production highlights."},
                              {"accent", "press"}}));
    EXPECT_EQ(kinds[3]["label"], "Marketing Kit");

    // Section 2 is marked as the user's own text in the previous kit. The merge must keep it,
    // while untouched sections such as section 3 come from the fresh kit.
    Json fresh = rig.generate("press").value.at("value");
    Json previous = fresh;
    previous["sections"][2]["body"] = "My synopsis.";
    previous["sections"][2]["source"] = "user";
    const Outcome merged =
        rig.table.dispatch("kit_merge", {{"fresh", fresh}, {"previous", previous}});
    ASSERT_TRUE(merged.ok) << merged.error;
    EXPECT_EQ(merged.value["sections"][2]["body"], "My synopsis.");
    EXPECT_EQ(merged.value["sections"][2]["source"], "user");
    EXPECT_EQ(merged.value["sections"][3], fresh["sections"][3]);
    // With no previous kit, the merge returns the fresh kit unchanged.
    EXPECT_EQ(rig.table.dispatch("kit_merge", {{"fresh", fresh}}).value, fresh);
}

}  // namespace
}  // namespace orvex::bridge
