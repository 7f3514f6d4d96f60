/*
 * Drives the kit PDF commands with a one-section press kit built directly as JSON. kit_render_pdf
 * returns the PDF as a base64 string whose page size depends on the layout. kit_pdf_file_name
 * builds a file name from the title, kind, layout and local date. Failure cases check only part of
 * each message: argument errors come from the table's parser ("missing required key", "invalid
 * args"), and content errors come from the command itself.
 */
#include "bridge/kits/kit_pdf_commands.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "bridge/common/base64.hpp"

namespace orvex::bridge {
namespace {

CommandTable kitPdfTable() {
    CommandTable table;
    registerKitPdfCommands(table);
    return table;
}

// One section with every field filled. Its body uses non-ASCII arrows, so the renderer's text path
// sees characters outside ASCII.
Json pressKit() {
    return {{"kind", "press"},
            {"label", "Press Kit"},
            {"projectTitle", "Night Ferry"},
            {"generatedAt", "2026-12-14T15:04:05.000Z"},
            {"engineVersion", "mk-2.0.0"},
            {"sections", Json::array({{{"id", "logline"},
                                       {"title", "Logline"},
                                       {"body", "A ferry → a night → a debt."},
                                       {"source", "user"}}})}};
}

// The page size is written as plain text in the page object, outside compressed streams.
std::string pdfText(const Outcome& out) {
    // Returns the decoded bytes as a string, so callers can search it for plain-text PDF markers.
    const auto bytes = decodeBase64(out.value.get<std::string>());
    EXPECT_TRUE(bytes.problem.empty()) << bytes.problem;
    return {bytes.bytes.begin(), bytes.bytes.end()};
}

TEST(KitPdfCommands, RendersEachLayoutAsBase64Pdf) {
    const auto table = kitPdfTable();
    const struct {
        const char* layout;
        const char* mediaBox;
    } cases[] = {{"document", "612 792"}, {"presentation", "792 612"}};
    for (const auto& c : cases) {
        const auto out =
            table.dispatch("kit_render_pdf", {{"kit", pressKit()}, {"layout", c.layout}});
        ASSERT_TRUE(out.ok) << c.layout << ": " << out.error;
        ASSERT_TRUE(out.value.is_string()) << c.layout;
        const std::string pdf = pdfText(out);
        // rfind starting at position 0 tests only for a prefix: it returns 0 just when the text
        // starts with "%PDF-".
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << c.layout;
        EXPECT_NE(pdf.find(std::string("/MediaBox [ 0 0 ") + c.mediaBox + " ]"), std::string::npos)
            << c.layout;
    }
}

TEST(KitPdfCommands, UnusableCallsFailWithOneMessage) {
    const auto table = kitPdfTable();
    Json noSections = pressKit();
    noSections["sections"] = Json::array();
    Json badKind = pressKit();
    badKind["kind"] = "poster";
    Json noBody = pressKit();
    noBody["sections"][0].erase("body");
    // A kit that is not an object, has an unknown kind, or has a body-less section fails while the
    // args are parsed, under "invalid args `kit`". An empty sections list does parse, and the
    // command itself then refuses it.
    const struct {
        const char* name;
        Json args;
        const char* message;  // a part of the failure text
    } cases[] = {
        {"unknown layout",
         {{"kit", pressKit()}, {"layout", "slides"}},
         "Unknown kit PDF layout \"slides\": use \"document\" or \"presentation\"."},
        {"no layout", {{"kit", pressKit()}}, "missing required key layout"},
        {"no kit", {{"layout", "document"}}, "missing required key kit"},
        {"kit not an object", {{"kit", "Press Kit"}, {"layout", "document"}}, "invalid args `kit`"},
        {"unknown kind", {{"kit", badKind}, {"layout", "document"}}, "invalid args `kit`"},
        {"section without body", {{"kit", noBody}, {"layout", "document"}}, "invalid args `kit`"},
        {"no sections",
         {{"kit", noSections}, {"layout", "presentation"}},
         "The kit has no sections to export."},
    };
    for (const auto& c : cases) {
        const auto out = table.dispatch("kit_render_pdf", c.args);
        EXPECT_FALSE(out.ok) << c.name;
        EXPECT_NE(out.error.find(c.message), std::string::npos) << c.name << ": " << out.error;
    }
}

// This machine's calendar date now, read through the C library rather than the program's clock.
std::string localDateNow() {
    // localtime_r fills a caller-owned tm rather than shared static storage. The "%Y-%m-%d" date
    // needs 10 characters plus the terminator, well inside 16.
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}

// The host names the PDF with the local calendar date; a bad layout or kind fails the call.
TEST(KitPdfCommands, FileNameCarriesTheLocalDate) {
    const auto table = kitPdfTable();
    const struct {
        const char* layout;
        const char* middle;
    } layouts[] = {{"document", "_"}, {"presentation", "_Presentation_"}};
    for (const auto& c : layouts) {
        // The date is read both before and after the call, so a run that crosses midnight accepts
        // either day.
        const std::string before = localDateNow();
        const Outcome out =
            table.dispatch("kit_pdf_file_name",
                           {{"title", "Night Ferry"}, {"kind", "press"}, {"layout", c.layout}});
        const std::string after = localDateNow();
        ASSERT_TRUE(out.ok) << out.error;
        const std::string name = out.value.get<std::string>();
        // The space in the title becomes an underscore and "press" becomes "Press_Kit". The
        // presentation layout inserts "_Presentation_" before the date.
        const std::string base = std::string("Night_Ferry_Press_Kit") + c.middle;
        EXPECT_TRUE(name == base + before + ".pdf" || name == base + after + ".pdf") << name;
    }
    // The unknown layout is refused by the command's own message; the unknown kind and the missing
    // title fail in argument parsing.
    const struct {
        Json args;
        const char* message;
    } bad[] = {
        {{{"title", "T"}, {"kind", "press"}, {"layout", "slides"}}, "Unknown kit PDF layout"},
        {{{"title", "T"}, {"kind", "poster"}, {"layout", "document"}}, "invalid args `kind`"},
        {{{"kind", "press"}, {"layout", "document"}}, "missing required key title"},
    };
    for (const auto& c : bad) {
        const Outcome out = table.dispatch("kit_pdf_file_name", c.args);
        EXPECT_FALSE(out.ok) << c.args.dump();
        EXPECT_NE(out.error.find(c.message), std::string::npos) << out.error;
    }
}

}  // namespace
}  // namespace orvex::bridge
