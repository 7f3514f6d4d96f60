/*
 * Checks the intake command table. It holds exactly one command, which takes PDF content as base64
 * in "data". Each kind of unusable input comes back with its own user-facing text. Payloads that
 * are not base64 are refused at argument parsing, with the table's generic "invalid args" message,
 * before any PDF check runs.
 */
#include "bridge/intake/intake_commands.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orvex::bridge {
namespace {

// Builds a fresh table for each test, so each one sees only what the intake registration adds.
CommandTable intakeTable() {
    CommandTable table;
    registerIntakeCommands(table);
    return table;
}

TEST(IntakeCommands, PdfBytesFailuresCarryTheirTexts) {
    const CommandTable table = intakeTable();
    struct {
        Json args;
        std::string error;
    } const cases[] = {
        {{{"data", "JVBERg=="}}, "File is too small to be a valid PDF."},
        {{{"data", "SU5ULiBIT1VTRQ=="}},
         "Not a PDF (missing %PDF- header). Use Fountain, FDX, or a real PDF export."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.dump());
        const Outcome out = table.dispatch("extract_pdf_text_bytes", c.args);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.error, c.error);
    }
    // Bytes that are not base64 never reach the extractor.
    const Outcome raw = table.dispatch("extract_pdf_text_bytes", {{"data", "%PDF-1.7"}});
    EXPECT_TRUE(raw.error.starts_with("invalid args `data` for command `extract_pdf_text_bytes`"))
        << raw.error;
}

TEST(IntakeCommands, NoFileIsReadOrWrittenByPath) {
    const CommandTable table = intakeTable();
    // The only registered command takes bytes; no command takes a path.
    EXPECT_EQ(table.names(), std::vector<std::string>{"extract_pdf_text_bytes"});
}

}  // namespace
}  // namespace orvex::bridge
