#include "host/intake/pdf_extraction.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../screenplay_pdf.hpp"
#include "core/analysis/parser.hpp"
#include "host/intake/intake_messages.hpp"
#include "host/intake/pdfium_binding.hpp"
#include "intake_support.hpp"

namespace orvex::host {
namespace {

using namespace orvex::testing;
namespace messages = intake_messages;

const core::FixedClock kClock(1782907200000);

// The message of a failed extraction, or "" when it succeeded.
std::string failureOf(const std::vector<std::uint8_t>& bytes) {
    try {
        (void)extract_pdf_text_bytes(bytes);
        return "";
    } catch (const IntakeError& e) {
        return e.what();
    }
}

TEST(PdfSignature, FirstKilobyteAndSizeRules) {
    const auto at = [](std::size_t offset) {
        std::vector<std::uint8_t> b(2000, ' ');
        std::copy_n("%PDF-", 5, b.begin() + static_cast<std::ptrdiff_t>(offset));
        return b;
    };
    EXPECT_TRUE(hasPdfSignature(at(0)));
    EXPECT_TRUE(hasPdfSignature(at(1019)));  // the last byte of the signature is byte 1023
    EXPECT_FALSE(hasPdfSignature(at(1020)));
    EXPECT_FALSE(hasPdfSignature(bytesOf("%PDF")));

    EXPECT_EQ(failureOf(bytesOf("%PDF")), messages::kTooSmall);
    EXPECT_EQ(failureOf({}), messages::kTooSmall);
    EXPECT_EQ(failureOf(at(1020)), messages::kNotPdf);
    EXPECT_EQ(failureOf(bytesOf("INT. HOUSE - DAY\nMIRA\nHello.")), messages::kNotPdf);
    // Accepted buffers go on to extraction (which fails on these, but not at the door).
    for (const auto& accepted : {at(1019), bytesOf("%PDF-")}) {
        const std::string failure = failureOf(accepted);
        EXPECT_TRUE(failure.starts_with("PDF text extraction failed")) << failure;
    }
}

// Same headings (each with the scene number printed in its margins), same cast and same scene
// count as the source screenplay.
void expectSameBreakdown(const std::string& source, const std::string& extracted) {
    const auto want = core::analyse(source, core::ScriptFormat::Fountain, "prj_a", kClock);
    const auto got = core::analyse(extracted, core::ScriptFormat::PdfText, "prj_a", kClock);
    ASSERT_EQ(got.scenes.size(), want.scenes.size()) << extracted;
    for (std::size_t i = 0; i < want.scenes.size(); ++i) {
        EXPECT_EQ(got.scenes[i].heading,
                  want.scenes[i].heading + " #" + std::to_string(i + 1) + "#")
            << i;
        EXPECT_EQ(got.scenes[i].location, want.scenes[i].location) << i;
        EXPECT_EQ(got.scenes[i].characters, want.scenes[i].characters) << i;
    }
    std::vector<std::string> wantCast, gotCast;
    for (const auto& c : want.characters) wantCast.push_back(c.name);
    for (const auto& c : got.characters) gotCast.push_back(c.name);
    EXPECT_EQ(gotCast, wantCast);
    EXPECT_TRUE(got.warnings.empty()) << got.warnings.front();
}

// With no engine on this machine the fallback extractor does the work.
TEST(ScreenplayPdf, ImportsLikeItsSource) {
    const std::string source = demoScript();
    struct {
        const char* layout;
        ScreenplayPdfOptions options;
    } const layouts[] = {{"full pages", {54, 1}},
                         {"short pages: many breaks, (MORE) and CONT'D", {14, 1}}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.layout);
        const std::string text = extract_pdf_text_bytes(makeScreenplayPdf(source, l.options));
        expectSameBreakdown(source, text);
        EXPECT_NE(text.find("won\u2019t"), std::string::npos) << "typographic quote kept";
        EXPECT_EQ(text.find("  "), std::string::npos) << "blank runs collapsed";
    }
    // The short layout really did break a speech over a page; its (MORE) and page numbers are
    // page furniture, left out of the text, and the CONT'D cue names the speaker only.
    const std::string broken = extract_pdf_text_bytes(makeScreenplayPdf(source, {14, 1}));
    EXPECT_NE(broken.find("(CONT'D)"), std::string::npos);
    EXPECT_EQ(broken.find("(MORE)"), std::string::npos);
    EXPECT_EQ(broken.find("\n2.\n"), std::string::npos);
}

// The stand-in engine's document: the marker line, then pages apart by form feeds.
std::vector<std::uint8_t> standinDocument(std::string_view pages) {
    return bytesOf("%PDF-1.4\n%STANDIN\n" + std::string(pages));
}

struct ChainCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string text;   // expected text, or
    std::string error;  // expected failure
};

std::string couldNotOpen() {
    return messages::failedToOpen("file not in PDF format or corrupted");
}

// Runs on a fresh thread with the stand-in engine named by PDFIUM_LIB_PATH.
class WithEngine : public ::testing::TestWithParam<ChainCase> {};

TEST_P(WithEngine, ChoosesTheText) {
    const ScopedEnv engine(kPdfiumPathVariable, ORVEX_PDFIUM_STANDIN);
    const auto [text, error] = onNewThread([&] {
        try {
            return std::pair<std::string, std::string>{extract_pdf_text_bytes(GetParam().bytes),
                                                       ""};
        } catch (const IntakeError& e) {
            return std::pair<std::string, std::string>{"", e.what()};
        }
    });
    EXPECT_EQ(text, GetParam().text);
    EXPECT_EQ(error, GetParam().error);
}

const std::string kScene = "INT. HOUSE - DAY\n\n   MIRA\n  Hello   there.";
const std::string kFallbackCannotOpen = "could not open the document";

INSTANTIATE_TEST_SUITE_P(
    Extraction, WithEngine,
    ::testing::Values(
        // Blank pages are skipped; the others are one blank line apart.
        ChainCase{"usable_engine_text", standinDocument(kScene + "\f \f\fEXT. ROAD - NIGHT"),
                  "INT. HOUSE - DAY\n\nMIRA\nHello there.\n\nEXT. ROAD - NIGHT\n", ""},
        // Unusable, and the fallback cannot read the stand-in's format: the engine text stands.
        ChainCase{"unusable_engine_text_kept", standinDocument("  short   note "), "short note\n",
                  ""},
        ChainCase{"engine_text_normalises_to_nothing",
                  standinDocument("\x01\x02\u00AD\x03\x04\x05\x06\x07\x08\x0E\x0F"), "",
                  std::string(messages::kNoExtractableText)},
        ChainCase{"engine_page_fails", standinDocument(kScene + "\f!FAIL"), "",
                  messages::bothFailed(messages::textPageFailed(2, "text page could not be loaded"),
                                       kFallbackCannotOpen)},
        ChainCase{"engine_finds_no_text", standinDocument(" \f\n\f"), "",
                  messages::bothFailed(messages::kNoTextObjects, kFallbackCannotOpen)},
        ChainCase{"image_only_pdf", makeImageOnlyPdf(), "",
                  messages::bothFailed(couldNotOpen(), "no text on any page")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WithEngine, RealPdfTheEngineCannotOpenGoesToTheFallback) {
    const std::string source = demoScript();
    const auto pdf = makeScreenplayPdf(source);
    const std::string viaFallback = extract_pdf_text_bytes(pdf);  // this thread: no engine
    const ScopedEnv engine(kPdfiumPathVariable, ORVEX_PDFIUM_STANDIN);
    EXPECT_EQ(onNewThread([&] { return extract_pdf_text_bytes(pdf); }), viaFallback);

    // The engine reads a note appended after the document; being unusable, the fallback's
    // screenplay wins.
    auto annotated = pdf;
    const std::string note = "\n%STANDIN\nnote";
    annotated.insert(annotated.end(), note.begin(), note.end());
    EXPECT_EQ(onNewThread([&] { return extract_pdf_text_bytes(annotated); }), viaFallback);
}

}  // namespace
}  // namespace orvex::host
