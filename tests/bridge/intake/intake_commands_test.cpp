#include "bridge/intake/intake_commands.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bridge/program_commands.hpp"

namespace orvex::bridge {
namespace {

namespace fs = std::filesystem;

class IntakeCommands : public ::testing::Test {
  protected:
    IntakeCommands() {
        std::string pattern = (fs::temp_directory_path() / "orvex-cmd-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    ~IntakeCommands() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    const CommandTable table_ = buildProgramCommands();
    fs::path dir_;
};

TEST_F(IntakeCommands, WriteThenReadText) {
    const std::string text = "INT. HOUSE - DAY\r\n\r\nMIRA\n  Hello — there.\n";
    const Outcome written =
        table_.dispatch("write_text_file", {{"path", path("a.fountain")}, {"contents", text}});
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_TRUE(written.value.is_null());
    const Outcome read = table_.dispatch("read_text_file", {{"path", path("a.fountain")}});
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.value, text);  // unchanged: no normalisation for text files
}

TEST_F(IntakeCommands, FailuresCarryTheirTexts) {
    std::ofstream(path("latin1.txt"), std::ios::binary) << "caf\xE9";
    std::ofstream(path("fake.PDF"), std::ios::binary) << "INT. HOUSE - DAY";
    struct {
        const char* command;
        Json args;
        std::string error;
    } const cases[] = {
        {"read_text_file", {{"path", path("missing.txt")}}, "No such file or directory"},
        {"read_text_file", {{"path", dir_.string()}}, "Is a directory"},
        {"read_text_file",
         {{"path", path("latin1.txt")}},
         "Failed to read file: stream did not contain valid UTF-8"},
        {"extract_pdf_text",
         {{"path", path("missing.pdf")}},
         "Failed to read PDF: No such file or directory"},
        {"write_text_file",
         {{"path", path("no/such/folder.txt")}, {"contents", "x"}},
         "No such file or directory"},
        {"extract_pdf_text_bytes", {{"data", "JVBERg=="}}, "File is too small to be a valid PDF."},
        {"extract_pdf_text_bytes",
         {{"data", "SU5ULiBIT1VTRQ=="}},
         "Not a PDF (missing %PDF- header). Use Fountain, FDX, or a real PDF export."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.dump());
        const Outcome out = table_.dispatch(c.command, c.args);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.error, c.error);
    }
    // Bytes that are not base64 never reach the extractor.
    const Outcome raw = table_.dispatch("extract_pdf_text_bytes", {{"data", "%PDF-1.7"}});
    EXPECT_TRUE(raw.error.starts_with("invalid args `data` for command `extract_pdf_text_bytes`"))
        << raw.error;
    // A ".PDF" name is read as a PDF whatever it holds.
    const Outcome fake = table_.dispatch("read_text_file", {{"path", path("fake.PDF")}});
    EXPECT_TRUE(fake.error.starts_with("PDF text extraction failed")) << fake.error;
}

}  // namespace
}  // namespace orvex::bridge
