// The analyze command's dual budget: the "budget" key and the summary's budget line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "core/common/json.hpp"

namespace orvex::core {
namespace {

const std::string kDemoPath = std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain";

struct Output {
    int status = -1;
    std::string text;
};

Output analyzeDemo(const std::string& args) {
    const std::string command = std::string("'") + ORVEX_BINARY + "' analyze '" + kDemoPath + "' " +
                                args + " 2>/dev/null </dev/null";
    Output output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    std::array<char, 4096> chunk{};
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
        output.text.append(chunk.data(), n);
    const int raw = pclose(pipe);
    output.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

// Totals of the demo with the default project, priced by hand (see the budget engine's tests).
TEST(AnalyzeCliBudget, JsonCarriesTheBudgetAfterThePlan) {
    for (const bool scaled : {false, true}) {
        SCOPED_TRACE(scaled ? "scaled demo" : "demo");
        const Output run = analyzeDemo(scaled ? "--json --demo-scale" : "--json");
        ASSERT_EQ(run.status, 0);
        const Json j = Json::parse(run.text);
        std::vector<std::string> keys;
        for (const auto& [key, value] : j.items()) keys.push_back(key);
        ASSERT_EQ(keys, (std::vector<std::string>{"breakdown", "plan", "budget"}));
        const Json& budget = j["budget"];
        EXPECT_EQ(budget["engineVersion"], "be-1.3.0");
        EXPECT_EQ(budget["rateCardVersion"], "RC-2026.07");
        EXPECT_EQ(budget["projectId"], j["breakdown"]["projectId"]);
        EXPECT_EQ(budget["lineItems"][0]["id"], "bli_1");
        EXPECT_EQ(budget["departments"].size(), 23u);  // every department has money here
        const Json expectedTotals =
            scaled ? Json::parse(R"({"traditional":1176299,"hybrid":1162776,"savings":13523,)"
                                 R"("savingsPct":1.1})")
                   : Json::parse(R"({"traditional":564433,"hybrid":588713,"savings":-24280,)"
                                 R"("savingsPct":-4.3})");
        EXPECT_EQ(budget["totals"], expectedTotals);
    }
}

TEST(AnalyzeCliBudget, SummaryShowsBothTotalsAndTheSavings) {
    const Output scaled = analyzeDemo("--demo-scale");
    ASSERT_EQ(scaled.status, 0);
    EXPECT_NE(scaled.text.find(
                  "Budget: traditional $1,176,299 · hybrid $1,162,776 · savings $13,523 (1.1%)\n"),
              std::string::npos)
        << scaled.text;
    // The plain demo's hybrid costs more: the savings are negative.
    const Output plain = analyzeDemo("");
    ASSERT_EQ(plain.status, 0);
    EXPECT_NE(plain.text.find(
                  "Budget: traditional $564,433 · hybrid $588,713 · savings -$24,280 (-4.3%)\n"),
              std::string::npos)
        << plain.text;
}

}  // namespace
}  // namespace orvex::core
