// Runs the built program's command line (analyze, --help, --version) and checks exit status,
// stdout and stderr.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvex_version.hpp"
#include "program.hpp"

namespace {

namespace fs = std::filesystem;

using CliRun = orvex::apptest::Run;

// Each test gets its own scratch directory for the files and pipes it writes, and the directory is
// removed after the test.
class AnalyzeCli : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep the directories of test processes that run at
        // once apart.
        dir_ = fs::temp_directory_path() /
               ("orvex_cli_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The subcommand is prepended here, so each case lists only the file and its options. args is
    // taken by value, so the insert leaves the caller's vector unchanged.
    static CliRun analyze(std::vector<std::string> args) {
        args.insert(args.begin(), "analyze");
        return orvex::apptest::run(std::move(args));
    }

    fs::path write(const std::string& name, const std::string& bytes) const {
        const fs::path p = dir_ / name;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned. Binary mode keeps every byte, including NULs.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    fs::path dir_;
};

const std::string kDemo = ORVEX_TEST_DATA_DIR "/ledger-of-the-sea.fountain";

// The shared usage-failure form: status 2, nothing on stdout, and exactly one line on stderr.
void expectUsageFailure(const CliRun& r, const std::string& what) {
    EXPECT_EQ(r.status, 2) << what;
    EXPECT_TRUE(r.out.empty()) << what;
    ASSERT_FALSE(r.err.empty()) << what;
    // One line holds only when the first newline is the last character. A message with no newline
    // gives npos, and a message with several lines gives an earlier index, so both fail.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << what << ": " << r.err;  // one line
}

TEST_F(AnalyzeCli, JsonHoldsTheBreakdown) {
    const CliRun r = analyze({kDemo, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    // ordered_json keeps the keys in their printed order, which the byte-for-byte round trip below
    // needs.
    const auto doc = nlohmann::ordered_json::parse(r.out);
    // Written scene by scene, the text is still the document's two-space pretty form.
    EXPECT_EQ(r.out, doc.dump(2) + "\n");
    ASSERT_TRUE(doc.contains("breakdown"));
    const auto& b = doc["breakdown"];
    EXPECT_EQ(b["format"], "fountain");  // from the file name
    EXPECT_EQ(b["scenes"].size(), 9u);
    EXPECT_EQ(b["pageCount"], 1);
    EXPECT_TRUE(b["projectId"].get<std::string>().starts_with("prj_"));
    EXPECT_TRUE(b["warnings"].empty());
    // Each scene's elements with category, name and source; each character's cast number.
    for (const auto& scene : b["scenes"]) {
        ASSERT_FALSE(scene["elements"].empty()) << scene["id"];
        for (const auto& e : scene["elements"])
            for (const char* key : {"category", "name", "source"}) EXPECT_TRUE(e.contains(key));
    }
    // Cast numbers start at 1 for every character listed.
    for (const auto& c : b["characters"]) EXPECT_GE(c["castNumber"].get<int>(), 1) << c["name"];
    // The first character listed holds cast number 1.
    EXPECT_EQ(b["characters"][0]["castNumber"], 1);
}

TEST_F(AnalyzeCli, SummaryAndFormatOption) {
    const CliRun summary = analyze({kDemo});
    ASSERT_EQ(summary.status, 0) << summary.err;
    EXPECT_NE(summary.out.find("Scenes: 9"), std::string::npos) << summary.out;
    EXPECT_NE(summary.out.find("Warnings: none"), std::string::npos) << summary.out;
    // The counts line separates the four methodology counts with middle dots. The other three
    // lines are matched only by their start, because their figures are not fixed by this test.
    for (const char* line :
         {"\nMethodology counts: 5 practical · 2 volume · 2 hybrid · 0 AI assist\n",
          "\nShoot days: traditional ", "\nTop stage: ", "\nBudget band: "}) {
        EXPECT_NE(summary.out.find(line), std::string::npos) << line << "\n" << summary.out;
    }

    // Read as FDX, the Fountain text has no typed paragraphs and falls back to plain text.
    const CliRun fdx = analyze({"--format", "fdx", "--json", kDemo});
    ASSERT_EQ(fdx.status, 0) << fdx.err;
    const auto b = nlohmann::ordered_json::parse(fdx.out)["breakdown"];
    EXPECT_EQ(b["format"], "fdx");
    EXPECT_EQ(b["scenes"].size(), 9u);
    // The fallback is reported as a warning rather than a failure, so the status stays 0.
    ASSERT_FALSE(b["warnings"].empty());
    EXPECT_TRUE(b["warnings"][0].get<std::string>().starts_with("FDX contained no typed"));
}

TEST_F(AnalyzeCli, FailuresGiveOneLineAndStatusTwo) {
    // These bytes start like a PDF and carry high bytes, NULs and a stream keyword. The test
    // requires that even under a .pdf name they end in a usage failure.
    const std::string pdf = write("script.pdf", std::string("%PDF-1.7\n\xE2\xE3\xCF\xD3\n") +
                                                    std::string(3, '\0') + "stream\xFF")
                                .string();
    // The explicit length of 15 keeps the embedded NUL and the trailing x. Without it, the literal
    // would stop at the NUL.
    const std::string nul = write("nul.txt", std::string("INT. A - DAY\n\0x", 15)).string();
    // The file holds only spaces, tabs and line breaks, so there is no script text to analyse.
    const std::string blank = write("blank.fountain", " \n\t\r\n").string();
    const struct {
        std::vector<std::string> args;
        const char* what;
    } cases[] = {
        {{(dir_ / "missing.fountain").string()}, "missing file"},
        {{dir_.string()}, "a directory"},
        {{pdf}, "PDF bytes"},
        {{nul}, "a NUL byte"},
        {{blank}, "blank text"},
        {{}, "no file"},
        {{kDemo, "--bogus"}, "unknown option"},
        {{kDemo, "--format", "docx"}, "unknown format"},
        {{kDemo, "--format"}, "format without value"},
        {{kDemo, kDemo}, "two files"},
    };
    // Each case is a separate run of the program, and each must give the same one-line usage
    // failure.
    for (const auto& c : cases) expectUsageFailure(analyze(c.args), c.what);
}

// Only regular files up to the script limit are read: a pipe without a writer would block the
// run and /dev/zero never ends; each fails at once with its reason.
TEST_F(AnalyzeCli, ReadsOnlyRegularFilesUpToTheLimit) {
    const fs::path pipe = dir_ / "pipe.fountain";
    // The named pipe has no writer, so a read from it would wait forever. The command must
    // therefore refuse it by its file type before reading.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path big = write("big.fountain", "INT. ROOM - DAY\n");
    // 16 × 1024 × 1024 + 1 = 16777217 bytes, the smallest size the limit must refuse.
    fs::resize_file(big, 16u * 1024u * 1024u + 1u);  // sparse: no room taken on the disk
    const struct {
        std::string file;
        const char* reason;
    } cases[] = {
        {pipe.string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir_.string(), "it is a directory"},
        {big.string(), "larger than 16 MB"},
    };
    // Beyond the shared failure form, each message must name its own reason.
    for (const auto& c : cases) {
        const CliRun r = analyze({c.file, "--json"});
        expectUsageFailure(r, c.file);
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

// A one-page PDF with each line drawn in Courier, its cross-reference table at true offsets.
std::string onePagePdf(const std::vector<std::string>& lines) {
    // The text object selects font F1 at 12 points with a 14-point leading and starts at (108,
    // 720). Each line is shown with Tj, and T* then moves down one line.
    std::string content = "BT /F1 12 Tf 14 TL 108 720 Td";
    for (const std::string& l : lines) content += " (" + l + ") Tj T*";
    content += " ET";
    // The objects are numbered 1 to 5 in array order, which the "N 0 R" references between them
    // rely on. The stream's /Length is the exact byte count of content.
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"};
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";  // the binary marker line PDF writers add
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < std::size(objects); ++i) {
        // Each object's byte offset is recorded before the object is appended, because the
        // cross-reference table must point at where the object starts.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // "0 6" declares six entries: the free object 0 plus the five objects written above.
    pdf += "xref\n0 6\n0000000000 65535 f \n";
    for (const std::size_t o : offsets) {
        char entry[24];
        // Each entry is exactly 20 bytes: a ten-digit offset, a space, a five-digit generation, a
        // space, n, and a two-character line end. The 24-byte buffer holds that and the
        // terminator.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", o);
        pdf += entry;
    }
    // startxref gives the byte offset of the xref keyword saved above. A reader seeks to it from
    // the end of the file.
    pdf += "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

TEST_F(AnalyzeCli, ReadsPdfScriptsByNameOrFormat) {
    // The ten lines hold two scene headings, action lines, and one character cue with dialogue.
    // The breakdown must therefore find exactly two scenes and MIRA.
    const std::string pdf = onePagePdf({"INT. HARBOR CHAPEL - DAY", "", "Candles burn.", "", "MIRA",
                                        "Then I want to see the ledger.", "",
                                        "EXT. NORTH ATLANTIC - NIGHT", "", "A storm."});
    const std::string byName = write("script.pdf", pdf).string();
    const std::string byFormat = write("script.bin", pdf).string();
    // The same bytes run twice: once recognised by the .pdf extension, once by --format pdf-text
    // under a .bin name. Both runs must give the same breakdown.
    const std::vector<std::string> runs[] = {{"--json", byName},
                                             {"--json", "--format", "pdf-text", byFormat}};
    for (const auto& args : runs) {
        // Failure messages name the file of the run they came from.
        SCOPED_TRACE(args.back());
        const CliRun run = analyze(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto b = nlohmann::ordered_json::parse(run.out)["breakdown"];
        EXPECT_EQ(b["format"], "pdf-text");
        ASSERT_EQ(b["scenes"].size(), 2u);
        EXPECT_EQ(b["scenes"][0]["heading"], "INT. HARBOR CHAPEL - DAY");
        EXPECT_EQ(b["scenes"][1]["heading"], "EXT. NORTH ATLANTIC - NIGHT");
        EXPECT_EQ(b["characters"][0]["name"], "MIRA");
    }
    // Without the name or the format the same bytes are refused as binary.
    expectUsageFailure(analyze({byFormat}), "PDF bytes under another name");
}

}  // namespace

namespace {

// A two-scene script whose first scene runs over a page: the two measures differ.
std::string longScript() {
    // Thirty action paragraphs push the first scene past a page. This makes the typeset and the
    // estimated page counts differ, which the test relies on.
    std::string s = "INT. DINER - NIGHT\n\n";
    for (int i = 0; i < 30; ++i) s += "Rain on the glass. The cook waits.\n\n";
    return s + "EXT. LOT - NIGHT\n\nEmpty.\n";
}

}  // namespace

TEST_F(AnalyzeCli, PagesOptionChoosesTheMeasure) {
    const fs::path script = write("night.fountain", longScript());
    const struct {
        std::vector<std::string> extra;
        const char* pageLength;
    } cases[] = {
        {{}, "typeset"},  // the default for a script
        {{"--pages", "typeset"}, "typeset"},
        {{"--pages=estimate"}, "estimate"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{script.string(), "--json"};
        // The extra options follow the file, and one case uses the joined --pages=estimate form.
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const CliRun r = analyze(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto doc = nlohmann::ordered_json::parse(r.out);
        EXPECT_EQ(doc["pageLength"], c.pageLength);
        const auto& b = doc["breakdown"];
        EXPECT_EQ(b["pageLength"], c.pageLength);
        // pageCount must equal the count under whichever measure was chosen.
        EXPECT_EQ(b["pageCount"], b["pageCounts"][c.pageLength]);
        EXPECT_NE(b["pageCounts"]["typeset"], b["pageCounts"]["estimate"]);
    }
    // The demo's own text keeps its estimate unless asked otherwise.
    EXPECT_EQ(nlohmann::ordered_json::parse(analyze({kDemo, "--json"}).out)["pageLength"],
              "estimate");
    // A measure the command does not know is a usage failure.
    expectUsageFailure(analyze({script.string(), "--pages", "exact"}), "--pages exact");
}

namespace {

// The program's own arguments: what each prints, where, and the status it ends with.
TEST(ProgramArguments, HelpVersionAndUnknownArguments) {
    const std::string version = "ORVEX-Studio " + std::string(orvex::kVersion) + "\n";
    const struct {
        std::vector<std::string> args;
        int status;
        bool usageOnOut;  // else the usage (or the version) is on standard error
        const char* exactOut;
    } cases[] = {
        {{"--help"}, 0, true, nullptr},
        {{"-h"}, 0, true, nullptr},
        {{"--version"}, 0, false, version.c_str()},
        {{"--no-such-option"}, 2, false, ""},
        {{"--help", "extra"}, 2, false, ""},
        {{"--version", "--help"}, 2, false, ""},
        {{"serve", "--port", "x"}, 2, false, ""},
    };
    for (const auto& c : cases) {
        // The label for failure messages is the first one or two arguments.
        const std::string what = c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
        const CliRun r = orvex::apptest::run(c.args);
        EXPECT_EQ(r.status, c.status) << what;
        // A null exactOut means the usage must open stdout. An empty string means stdout must stay
        // empty, as for every failing case here.
        if (c.exactOut) {
            EXPECT_EQ(r.out, c.exactOut) << what;
        } else {
            EXPECT_TRUE(r.out.starts_with("usage: orvex-studio")) << what << ": " << r.out;
        }
        // Only a failure puts the usage on stderr; a success or usage on stdout leaves stderr
        // empty.
        if (c.usageOnOut || c.status == 0) {
            EXPECT_TRUE(r.err.empty()) << what << ": " << r.err;
        } else {
            EXPECT_NE(r.err.find("usage: orvex-studio"), std::string::npos)
                << what << ": " << r.err;
        }
    }
}

// Every option the usage lists for `analyze` is one the command knows (it never answers
// "unknown option" to it), and the usage lists each option the command takes.
TEST(ProgramArguments, HelpListsEveryAnalyzeOption) {
    const CliRun help = orvex::apptest::run({"--help"});
    ASSERT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("orvex-studio serve [--port N]"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("orvex-studio --help | --version"), std::string::npos) << help.out;
    const auto line = help.out.find("orvex-studio analyze FILE");
    ASSERT_NE(line, std::string::npos) << help.out;
    // The analyze line is cut out of the help text, up to its newline.
    const std::string analyzeLine = help.out.substr(line, help.out.find('\n', line) - line);
    std::vector<std::string> options;
    for (auto at = analyzeLine.find("--"); at != std::string::npos;
         at = analyzeLine.find("--", at + 2)) {
        // Each option runs from its "--" to the next space, closing bracket or bar, so "[--json]"
        // gives "--json".
        options.push_back(analyzeLine.substr(at, analyzeLine.find_first_of(" ]|", at) - at));
    }
    for (const char* expected : {"--format", "--title", "--json", "--demo-scale", "--pages",
                                 "--project", "--export", "--compare"}) {
        EXPECT_NE(std::find(options.begin(), options.end(), expected), options.end()) << expected;
    }
    // Each option is passed alone without a file. The run must fail with status 2, but not as an
    // unknown option, which shows the parser recognises the option.
    for (const std::string& option : options) {
        const CliRun r = orvex::apptest::run({"analyze", option});
        EXPECT_EQ(r.status, 2) << option;
        EXPECT_EQ(r.err.find("unknown option"), std::string::npos) << option << ": " << r.err;
    }
}

}  // namespace
