// The analyze command's --export and --project: the seven files of the demo pinned by golden
// files and the paperwork beside them, CSV read back by Python's csv module, the HTML packet
// checked by tidy, the PDFs by pdfinfo, and settings.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "demo_cli_run.hpp"

namespace orvex::core {
namespace {

namespace fs = std::filesystem;

// 2026-12-14T09:30:05Z, read in UTC.
const apptest::Environment kFixedTime{{{"SOURCE_DATE_EPOCH", "1797240605"}, {"TZ", "UTC"}}, {}};
// Holds the pinned copies of the seven demo files. Setting ORVEX_UPDATE_GOLDEN rewrites them from
// the run before comparing.
const std::string kGoldenDir = std::string(ORVEX_TEST_DATA_DIR) + "/exports";

// Names are the title with underscores for spaces, then the file's kind, then the run's date under
// kFixedTime. These seven are compared byte for byte with golden files.
const std::vector<std::string> kDemoFiles{
    "The_Ledger_of_the_Sea_Budget_Topsheet_2026-12-14.csv",
    "The_Ledger_of_the_Sea_Full_Budget_2026-12-14.csv",
    "The_Ledger_of_the_Sea_Strategy_ROI_Report_2026-12-14.txt",
    "The_Ledger_of_the_Sea_Investor_Packet_2026-12-14.html",
    "The_Ledger_of_the_Sea_Methodology_Plan_2026-12-14.txt",
    "The_Ledger_of_the_Sea_Stage_Shortlist_2026-12-14.csv",
    "The_Ledger_of_the_Sea_Cost_Optimization_2026-12-14.txt",
};
// Paperwork is checked by listing and by outside tools, not against golden files.
const std::vector<std::string> kPaperworkFiles{
    "The_Ledger_of_the_Sea_Breakdown_Sheets_2026-12-14.pdf",
    "The_Ledger_of_the_Sea_Shot_List_2026-12-14.csv",
    "The_Ledger_of_the_Sea_Shot_List_2026-12-14.pdf",
    "The_Ledger_of_the_Sea_One_Liner_2026-12-14.csv",
    "The_Ledger_of_the_Sea_One_Liner_2026-12-14.pdf",
    "The_Ledger_of_the_Sea_Cast_List_2026-12-14.csv",
    "The_Ledger_of_the_Sea_Stripboard_2026-12-14.pdf",
    "The_Ledger_of_the_Sea_Day_Out_of_Days_2026-12-14.csv",
    "The_Ledger_of_the_Sea_Day_Out_of_Days_2026-12-14.pdf",
    "The_Ledger_of_the_Sea_Shooting_Days_2026-12-14.csv",
};

// Runs a tool through the shell (arguments quoted) and collects its status and all its output.
apptest::Run runTool(const std::vector<std::string>& args) {
    std::string command;
    // Quotes each argument for the shell. 2>&1 sends standard error into the pipe, so run.out
    // holds both streams.
    for (const std::string& a : args) command += "'" + a + "' ";
    command += "2>&1";
    apptest::Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buf[4096];
    std::size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
    const int status = pclose(pipe);
    // -1 marks a tool that did not exit normally, for example one killed by a signal.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ExportFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's with a unique suffix and creates the directory. The ASSERT
        // stops SetUp if that fails.
        char pattern[] = "/tmp/orvex-export-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // analyze <demo> --demo-scale --title ... --export <dir>/out <extra...>
    apptest::Run exportDemo(std::vector<std::string> extra = {}) {
        // kFixedTime pins the clock, so file names and generated stamps match the golden files.
        std::vector<std::string> args{
            "analyze",  kDemoPath,     "--demo-scale", "--title", "The Ledger of the Sea",
            "--export", out().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return apptest::run(args, kFixedTime);
    }
    // Not created by the fixture. The export makes it, and the settings error test checks that it
    // is absent after a failure.
    fs::path out() const { return dir_ / "out"; }

    fs::path dir_;
};

TEST_F(ExportFolder, WritesTheSevenFilesOfTheScaledDemoAsPinned) {
    const apptest::Run run = exportDemo();
    ASSERT_EQ(run.status, 0) << run.err;
    std::string listed;
    for (const std::string& name : kDemoFiles) listed += (out() / name).string() + "\n";
    for (const std::string& name : kPaperworkFiles) listed += (out() / name).string() + "\n";
    // Standard output must end with all seventeen paths: the seven demo files, then the ten
    // paperwork files, in the order of the lists.
    EXPECT_TRUE(run.out.ends_with(listed)) << run.out;
    // In update mode the golden file is written from the run just before the comparison, so the
    // comparison passes by construction.
    const bool update = std::getenv("ORVEX_UPDATE_GOLDEN") != nullptr;
    for (const std::string& name : kDemoFiles) {
        SCOPED_TRACE(name);
        const std::string written = readFile(out() / name);
        // CSV files carry the byte-order mark, the others do not.
        EXPECT_EQ(written.starts_with("\xEF\xBB\xBF"), name.ends_with(".csv"));
        if (update) {
            fs::create_directories(kGoldenDir);
            std::ofstream(fs::path(kGoldenDir) / name, std::ios::binary) << written;
        }
        EXPECT_EQ(written, readFile(fs::path(kGoldenDir) / name));
    }
}

TEST_F(ExportFolder, CsvFilesReadBackWithPythonsCsvModule) {
    ASSERT_EQ(exportDemo().status, 0);
    const std::string script = std::string(ORVEX_TEST_DATA_DIR) + "/../app/export_csv_check.py";
    const std::pair<const char*, const char*> tables[] = {
        {"topsheet", "The_Ledger_of_the_Sea_Budget_Topsheet_2026-12-14.csv"},
        {"full-budget", "The_Ledger_of_the_Sea_Full_Budget_2026-12-14.csv"},
        {"stages", "The_Ledger_of_the_Sea_Stage_Shortlist_2026-12-14.csv"},
        {"shot-list", "The_Ledger_of_the_Sea_Shot_List_2026-12-14.csv"},
        {"one-liner", "The_Ledger_of_the_Sea_One_Liner_2026-12-14.csv"},
        {"cast-list", "The_Ledger_of_the_Sea_Cast_List_2026-12-14.csv"},
        {"day-out-of-days", "The_Ledger_of_the_Sea_Day_Out_of_Days_2026-12-14.csv"},
        {"shooting-days", "The_Ledger_of_the_Sea_Shooting_Days_2026-12-14.csv"},
    };
    for (const auto& [kind, name] : tables) {
        SCOPED_TRACE(kind);
        // The script is given the table kind and the file, and exits non-zero when the file does
        // not read as that table.
        const apptest::Run check = runTool({"python3", script, kind, (out() / name).string()});
        EXPECT_EQ(check.status, 0) << check.out;
    }
    // The checker itself refuses a table whose columns do not match.
    const apptest::Run wrong =
        runTool({"python3", script, "stages",
                 (out() / "The_Ledger_of_the_Sea_Budget_Topsheet_2026-12-14.csv").string()});
    // Reading the topsheet as a stage shortlist must fail, which shows the checker can refuse a
    // table.
    EXPECT_NE(wrong.status, 0);
}

TEST_F(ExportFolder, PaperworkPdfsAreLetterPdfsOfTheRun) {
    ASSERT_EQ(exportDemo().status, 0);
    // pdfinfo prints width x height, so 612 x 792 is a portrait page and 792 x 612 a landscape
    // one.
    const std::pair<const char*, const char*> pdfs[] = {
        {"The_Ledger_of_the_Sea_Breakdown_Sheets_2026-12-14.pdf", "612 x 792 pts (letter)"},
        {"The_Ledger_of_the_Sea_Shot_List_2026-12-14.pdf", "792 x 612 pts"},
        {"The_Ledger_of_the_Sea_One_Liner_2026-12-14.pdf", "792 x 612 pts"},
        {"The_Ledger_of_the_Sea_Stripboard_2026-12-14.pdf", "792 x 612 pts"},
        {"The_Ledger_of_the_Sea_Day_Out_of_Days_2026-12-14.pdf", "792 x 612 pts"},
    };
    for (const auto& [name, size] : pdfs) {
        SCOPED_TRACE(name);
        const apptest::Run info = runTool({"pdfinfo", (out() / name).string()});
        ASSERT_EQ(info.status, 0) << info.out;
        EXPECT_NE(info.out.find(size), std::string::npos) << info.out;
    }
    // One breakdown sheet per scene of the run (no scene of the demo needs a second page).
    const apptest::Run json = apptest::run(
        {"analyze", kDemoPath, "--demo-scale", "--title", "The Ledger of the Sea", "--json"},
        kFixedTime);
    // The scene count comes from a JSON run with the same demo, scale and title as the export.
    const auto scenes = nlohmann::ordered_json::parse(json.out)["breakdown"]["scenes"].size();
    const apptest::Run info = runTool(
        {"pdfinfo", (out() / "The_Ledger_of_the_Sea_Breakdown_Sheets_2026-12-14.pdf").string()});
    // The exact padding after "Pages:" matches pdfinfo's aligned output, and the newline keeps 12
    // from also matching 120.
    EXPECT_NE(info.out.find("Pages:           " + std::to_string(scenes) + "\n"), std::string::npos)
        << info.out;
}

TEST_F(ExportFolder, InvestorPacketPassesTidyWithoutErrors) {
    ASSERT_EQ(exportDemo().status, 0);
    const fs::path packet = out() / "The_Ledger_of_the_Sea_Investor_Packet_2026-12-14.html";
    // -errors limits tidy's report to errors and -q drops its summary, so any output at all fails
    // the check.
    const apptest::Run tidy = runTool({"tidy", "-errors", "-q", packet.string()});
    // tidy: 0 clean, 1 warnings only, 2 errors.
    EXPECT_LT(tidy.status, 2) << tidy.out;
    EXPECT_EQ(tidy.out, "");
    // A broken document does fail the check.
    const fs::path broken = dir_ / "broken.html";
    // The test expects tidy to exit with 2 on this document.
    std::ofstream(broken) << "<!DOCTYPE html><html><head><title>x</title></head><body><zz>a</zz>";
    EXPECT_EQ(runTool({"tidy", "-errors", "-q", broken.string()}).status, 2);
}

TEST_F(ExportFolder, ProjectSettingsReachTheFiles) {
    const fs::path settings = dir_ / "settings.json";
    // Supplies every project field. The "&" in the title tests escaping in both the file name and
    // the HTML.
    std::ofstream(settings)
        << R"({"id":"prj_batch","title":"Batch & Co","genre":"horror",)"
           R"("subGenres":[],"format":"short","targetRuntimeMin":20,)"
           R"("budgetCeiling":900000,"homeRegion":"uk",)"
           R"("acceptableStageRegions":["uk"],"createdAt":"","updatedAt":"",)"
           R"("preferences":{"virtualAppetite":55,)"
           R"("practicalLockedSceneIds":[],"volumeLockedSceneIds":[],)"
           R"("allowAiAssist":true,"castTier":"indie",)"
           R"("unionStatus":"sag-modified-lb","shootDayHours":10,"contingencyPct":10}})";
    const apptest::Run run = apptest::run(
        {"analyze", kDemoPath, "--project", settings.string(), "--export", out().string()},
        kFixedTime);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Batch & Co\n"), std::string::npos) << run.out;
    // "Batch & Co" becomes the file name prefix "Batch_Co": the ampersand is dropped and the words
    // are joined by a single underscore.
    const std::string packet = readFile(out() / "Batch_Co_Investor_Packet_2026-12-14.html");
    EXPECT_NE(packet.find("<h1>Batch &amp; Co</h1>"), std::string::npos);
    // The genre and format are shown capitalised in the packet's subtitle, along with the time
    // read from kFixedTime.
    EXPECT_NE(packet.find("Investor Packet · Horror · Short · Generated 12/14/2026, 9:30:05 AM"),
              std::string::npos);
}

TEST_F(ExportFolder, UnusableSettingsAreOneErrorAndStatusTwo) {
    const fs::path notJson = dir_ / "bad.json";
    std::ofstream(notJson) << "{ title: ";
    const fs::path missingKeys = dir_ / "partial.json";
    std::ofstream(missingKeys) << R"({"title":"Only a title"})";
    // Covers three ways to fail: text that is not JSON, JSON missing required keys, and a file
    // that does not exist.
    for (const fs::path& file : {notJson, missingKeys, dir_ / "absent.json"}) {
        SCOPED_TRACE(file.string());
        const apptest::Run run = apptest::run(
            {"analyze", kDemoPath, "--project", file.string(), "--export", out().string()});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("analyze: ")) << run.err;
        EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
        // The first newline is the last character, so the error is exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        // A failed run must not leave a partial export folder behind.
        EXPECT_FALSE(fs::exists(out()));
    }
}

}  // namespace
}  // namespace orvex::core
