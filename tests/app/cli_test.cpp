// Runs the built program's analyze command and checks exit status, stdout and stderr.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class AnalyzeCli : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("orvex_cli_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    CliRun analyze(const std::string& args) const {
        const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
        const std::string cmd = quoted(ORVEX_BINARY) + " analyze " + args + " >" +
                                quoted(out.string()) + " 2>" + quoted(err.string()) + " </dev/null";
        const int raw = std::system(cmd.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    }

    fs::path write(const std::string& name, const std::string& bytes) const {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    fs::path dir_;
};

const std::string kDemo = ORVEX_TEST_DATA_DIR "/ledger-of-the-sea.fountain";

void expectUsageFailure(const CliRun& r, const std::string& what) {
    EXPECT_EQ(r.status, 2) << what;
    EXPECT_TRUE(r.out.empty()) << what;
    ASSERT_FALSE(r.err.empty()) << what;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << what << ": " << r.err;  // one line
}

TEST_F(AnalyzeCli, JsonHoldsTheBreakdown) {
    const CliRun r = analyze(quoted(kDemo) + " --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    const auto doc = nlohmann::ordered_json::parse(r.out);
    ASSERT_TRUE(doc.contains("breakdown"));
    const auto& b = doc["breakdown"];
    EXPECT_EQ(b["format"], "fountain");  // from the file name
    EXPECT_EQ(b["scenes"].size(), 9u);
    EXPECT_EQ(b["pageCount"], 1);
    EXPECT_TRUE(b["projectId"].get<std::string>().starts_with("prj_"));
    EXPECT_TRUE(b["warnings"].empty());
}

TEST_F(AnalyzeCli, SummaryAndFormatOption) {
    const CliRun summary = analyze(quoted(kDemo));
    ASSERT_EQ(summary.status, 0) << summary.err;
    EXPECT_NE(summary.out.find("Scenes: 9"), std::string::npos) << summary.out;
    EXPECT_NE(summary.out.find("Warnings: none"), std::string::npos) << summary.out;

    // Read as FDX, the Fountain text has no typed paragraphs and falls back to plain text.
    const CliRun fdx = analyze("--format fdx --json " + quoted(kDemo));
    ASSERT_EQ(fdx.status, 0) << fdx.err;
    const auto b = nlohmann::ordered_json::parse(fdx.out)["breakdown"];
    EXPECT_EQ(b["format"], "fdx");
    EXPECT_EQ(b["scenes"].size(), 9u);
    ASSERT_FALSE(b["warnings"].empty());
    EXPECT_TRUE(b["warnings"][0].get<std::string>().starts_with("FDX contained no typed"));
}

TEST_F(AnalyzeCli, FailuresGiveOneLineAndStatusTwo) {
    const std::string pdf = write("script.pdf", std::string("%PDF-1.7\n\xE2\xE3\xCF\xD3\n") +
                                                    std::string(3, '\0') + "stream\xFF")
                                .string();
    const std::string nul = write("nul.txt", std::string("INT. A - DAY\n\0x", 15)).string();
    const std::string blank = write("blank.fountain", " \n\t\r\n").string();
    const struct {
        std::string args;
        const char* what;
    } cases[] = {
        {quoted((dir_ / "missing.fountain").string()), "missing file"},
        {quoted(dir_.string()), "a directory"},
        {quoted(pdf), "PDF bytes"},
        {quoted(nul), "a NUL byte"},
        {quoted(blank), "blank text"},
        {"", "no file"},
        {quoted(kDemo) + " --bogus", "unknown option"},
        {quoted(kDemo) + " --format docx", "unknown format"},
        {quoted(kDemo) + " --format", "format without value"},
        {quoted(kDemo) + " " + quoted(kDemo), "two files"},
    };
    for (const auto& c : cases) expectUsageFailure(analyze(c.args), c.what);
}

}  // namespace
