/*
 * Renders each contract template to a PDF with renderTemplatePdf, then reads the file back with
 * the poppler tools. pdftotext gives the text, pdfinfo gives the page size and count, word boxes
 * show overlaps and positions, and pdftoppm rasterises a page. The helpers signature and render
 * build the inputs and hand back all three readings. The tests cover titles and labels, the extra
 * signature-record page, how signer names and typed text are printed, where signature slots sit,
 * and how a long footer is cut. Images the signature decoder cannot use must throw ImageError with
 * one fixed message before any PDF exists.
 */
#include "host/documents/document_pdf.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../pdf_tools.hpp"
#include "core/documents/template_blocks.hpp"
#include "core/documents/template_catalog.hpp"
#include "host/documents/signature_image.hpp"

namespace orvex::host {
namespace {

namespace fs = std::filesystem;
using namespace pdftools;
using core::CapturedSignature;
using core::SignatureMode;
using core::TemplateFill;

// Passed to templateBlocks so that dates in the rendered blocks do not depend on the time the
// tests run.
const core::FixedClock kDec14{1797242400000};  // 2026-12-14 10:00 UTC

// A valid 1 × 1 RGBA PNG.
const std::string kPngBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg"
    "==";
const std::string kPngUrl = "data:image/png;base64," + kPngBase64;

CapturedSignature signature(std::string slot, SignatureMode mode, std::string name) {
    CapturedSignature s;
    s.slotId = std::move(slot);
    // Any slot other than "party" gets the producer's role label.
    s.roleLabel = s.slotId == "party" ? "Party role" : "Producer role";
    s.mode = mode;
    s.signerName = std::move(name);
    // Only drawn signatures carry an image; typed ones leave imageDataUrl unset.
    if (mode == SignatureMode::Draw) s.imageDataUrl = kPngUrl;
    s.signedAt = "2026-12-14T15:04:05.000Z";
    return s;
}

struct Rendered {
    std::string text;  // pdftotext output (layout kept)
    std::string info;  // pdfinfo output
    fs::path path;
};

Rendered render(const std::string& id, const TemplateFill& fill,
                const std::vector<CapturedSignature>& sigs, const std::string& name) {
    // Dereferences the result of findTemplate without a check, so every id passed here must name a
    // known template.
    const auto tpl = *core::findTemplate(id, fill);
    const auto bytes = renderTemplatePdf(tpl, fill, core::templateBlocks(id, fill, kDec14), sigs);
    Rendered r;
    r.path = writePdf(bytes, name);
    // The "-" sends pdftotext's output to standard output, which run returns. The path is quoted
    // for the shell command.
    r.text = run("pdftotext -layout '" + r.path.string() + "' -");
    r.info = run("pdfinfo '" + r.path.string() + "'");
    return r;
}

class DocumentPdf : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!haveTool("pdftotext") || !haveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils missing";
    }
};

// Every template: title, labels (drawn in capitals), signers with accents, the ballot boxes,
// US Letter, the form's page count plus the record page, no word drawn over another; one page of
// each rasterised.
TEST_F(DocumentPdf, EveryTemplateRendersReadably) {
    struct Case {
        const char* id;
        const char* title;
        const char* label;
        int formPages;
    };
    const Case cases[] = {
        {"tpl_talent_release", "Talent Release Form", "TALENT LEGAL NAME", 1},
        {"tpl_location_release", "Location Release Agreement", "ACCESS HOURS", 1},
        {"tpl_nda", "Mutual Non-Disclosure Agreement", "CONFIDENTIAL INFORMATION", 2},
        {"tpl_equipment_rental", "Equipment Rental Agreement", "PICKUP LOCATION", 2},
        {"tpl_crew_deal_memo", "Crew Deal Memo", "TRAVEL / HOTEL", 2},
        {"tpl_insurance_coi_request", "Certificate of Insurance Request", "SHOOT DATES", 2},
        {"tpl_vendor_service", "Vendor / Service Agreement", "PAYMENT TERMS", 2},
        {"tpl_volume_stage_rider", "LED Volume Stage Rider", "INCLUDES BRAIN BAR", 2},
    };
    // Pages from all templates share one folder and are told apart by the template id used as the
    // file prefix.
    const fs::path pngDir = fs::temp_directory_path() / "orvex-document-pages";
    fs::create_directories(pngDir);
    TemplateFill fill;
    fill.projectTitle = "Night Ferry";
    fill.date = "December 14, 2026";
    fill.partyName = "José Núñez-Øberg";
    fill.producerName = "Harbour Light Films";
    fill.contact = "jose@example.com";
    for (const auto& c : cases) {
        const auto slots = core::signatureSlotsFor(c.id);
        // Only the first slot is signed. Its signer is the party or the producer, to match the
        // slot's id.
        std::vector<CapturedSignature> sigs{
            signature(slots[0].id, SignatureMode::Type,
                      slots[0].id == "party" ? fill.partyName : fill.producerName)};
        const auto r = render(c.id, fill, sigs, std::string(c.id) + ".pdf");
        EXPECT_NE(r.text.find(c.title), std::string::npos) << c.id;
        EXPECT_NE(r.text.find(c.label), std::string::npos) << c.id;
        EXPECT_NE(r.text.find(sigs[0].signerName), std::string::npos) << c.id;
        EXPECT_NE(squeezed(r.text).find("ORVEX Studio · Night Ferry · "), std::string::npos)
            << c.id;
        // 612 × 792 points is 8.5 × 11 inches at 72 points per inch.
        EXPECT_NE(r.info.find("612 x 792 pts (letter)"), std::string::npos) << c.id << r.info;
        // The one signature added here brings in the record page, which is the page after the
        // form.
        EXPECT_EQ(pages(r.info), c.formPages + 1) << c.id;
        EXPECT_EQ(firstOverlap(wordBoxes(r.path)), "") << c.id;
        const std::string prefix = (pngDir / c.id).string();
        // Rasterises page 1 only, at 60 dpi. pdftoppm may zero-pad the page number in the file
        // name, so the next line accepts either name.
        run("pdftoppm -png -r 60 -f 1 -l 1 '" + r.path.string() + "' '" + prefix + "'");
        EXPECT_TRUE(fs::exists(prefix + "-1.png") || fs::exists(prefix + "-01.png")) << c.id;
    }
    // Without signatures, the form is rendered with no record page. The ballot boxes and accented
    // names are checked on the plain form.
    const auto memo = render("tpl_crew_deal_memo", fill, {}, "memo.pdf");
    EXPECT_NE(squeezed(memo.text).find("☐ Day ☐ Week ☐ Flat"), std::string::npos);
    EXPECT_NE(memo.text.find("José Núñez-Øberg"), std::string::npos);
}

TEST_F(DocumentPdf, RecordPageOnlyWithSignaturesAndFooterCountsPages) {
    TemplateFill fill;
    fill.projectTitle = "";
    const auto plain = render("tpl_talent_release", fill, {}, "plain.pdf");
    EXPECT_EQ(pages(plain.info), 1);
    EXPECT_EQ(plain.text.find("ELECTRONIC SIGNATURE RECORD"), std::string::npos);
    // An empty project title is shown as "Production" in the footer.
    EXPECT_NE(squeezed(plain.text).find("ORVEX Studio · Production · Talent Release Form"),
              std::string::npos);
    EXPECT_NE(plain.text.find("Page 1"), std::string::npos);
    // With no signature, there is no record page, so the talent release stays one page.
    EXPECT_EQ(plain.text.find("Page 2"), std::string::npos);

    const auto signed_ = render("tpl_talent_release", fill,
                                {signature("party", SignatureMode::Draw, "")}, "signed.pdf");
    EXPECT_EQ(pages(signed_.info), 2);
    EXPECT_NE(signed_.text.find("ORVEX STUDIO — ELECTRONIC SIGNATURE RECORD"), std::string::npos);
    EXPECT_NE(signed_.text.find("Page 2"), std::string::npos);
    // A drawn signature without a name is recorded as "Signed party".
    EXPECT_NE(signed_.text.find("Digitally signed by Signed party · "), std::string::npos);
    EXPECT_NE(signed_.text.find("Signer name: Signed party"), std::string::npos);
    EXPECT_NE(signed_.text.find("Method: Drawn signature"), std::string::npos);
    EXPECT_NE(signed_.text.find("Slot id: party"), std::string::npos);
}

TEST_F(DocumentPdf, TypedSignatureWithoutTextShowsTheName) {
    auto typed = signature("party", SignatureMode::Type, "Mara Quill");
    typed.typedText = "";
    const auto r = render("tpl_location_release", {}, {typed}, "typed.pdf");
    // In the box, in "Digitally signed by", as "Signer name" and as the record's typed line.
    EXPECT_EQ(count(r.text, "Mara Quill"), 4u) << r.text;
    // With typed text set, the box and the record's typed line show that text, while "Digitally
    // signed by" and "Signer name" keep the signer's name. That gives two of each.
    typed.typedText = "M. Quill";
    const auto withText = render("tpl_location_release", {}, {typed}, "typed2.pdf");
    EXPECT_EQ(count(withText.text, "M. Quill"), 2u);
    EXPECT_EQ(count(withText.text, "Mara Quill"), 2u);
}

// Horizontal centre, in points, of the first word equal to `word`; -1 when there is none.
double wordCentre(const fs::path& pdf, const std::string& word) {
    for (const auto& b : wordBoxes(pdf))
        if (b.text == word) return (b.xMin + b.xMax) / 2;
    return -1;
}

TEST_F(DocumentPdf, TwoSlotsShareTheWidthAndASingleSlotTakesIt) {
    // Converts millimetres to points: 72 / 25.4 ≈ 2.835.
    constexpr double kPt = 72.0 / 25.4;
    // The page is 215.9 mm wide. The offsets below imply an 18 mm margin on each side, which
    // leaves w = 179.9 mm.
    const double w = 215.9 - 36;
    auto typed = [](const char* slot) {
        auto s = signature(slot, SignatureMode::Type, "Zed");
        s.typedText = "Zed";
        return s;
    };
    // Typed text is centred in a box of width c - 8 starting at the column's left edge.
    const auto two = render("tpl_vendor_service", {}, {typed("producer")}, "two.pdf");
    // The producer slot is the second column. Its centre is 18 + 89.95 + 81.95 / 2 ≈ 148.9 mm,
    // about 422.2 pt, within 1.5 pt.
    EXPECT_NEAR(wordCentre(two.path, "Zed"), (18 + w / 2 + (w / 2 - 8) / 2) * kPt, 1.5);
    const auto one = render("tpl_insurance_coi_request", {}, {typed("producer")}, "one.pdf");
    // One slot takes the whole width, so the centre is 18 + 171.9 / 2 = 103.95 mm, about 294.7 pt.
    EXPECT_NEAR(wordCentre(one.path, "Zed"), (18 + (w - 8) / 2) * kPt, 1.5);
}

TEST_F(DocumentPdf, LongPartyNameIsPrintedWhole) {
    TemplateFill fill;
    fill.partyName = "The Very Long Company Name of Grips and Electrics";
    const auto r = render("tpl_vendor_service", fill, {}, "long.pdf");
    EXPECT_NE(r.text.find("The Very Long Company Name of Grips and Electrics"), std::string::npos);
}

// A project title too long for one line: the footer is cut with an ellipsis clear of the page
// number, and the signature record gives the whole title over as many lines as it needs.
TEST_F(DocumentPdf, LongProjectTitleCutInTheFooterAndWholeInTheRecord) {
    constexpr double kPt = 72.0 / 25.4;
    TemplateFill fill;
    fill.projectTitle =
        "The Extraordinarily Long and Winding Chronicle of a Night Ferry Crossing to Zanzibar "
        "Under a Borrowed Moon, With the Harbourmaster's Daughter and Her Three Quarrelling Uncles";
    const auto r =
        render("tpl_talent_release", fill, {signature("party", SignatureMode::Type, "Mara Quill")},
               "long-title.pdf");
    const int pageCount = pages(r.info);
    ASSERT_GE(pageCount, 2) << r.info;
    const auto boxes = wordBoxes(r.path);
    for (int page = 1; page <= pageCount; ++page) {
        const Footer footer = footerOf(boxes, page);
        ASSERT_TRUE(footer.found) << page;
        EXPECT_TRUE(footer.cut) << page;
        // The footer text must end more than 4 mm before the page number starts.
        EXPECT_LT(footer.textEnd, footer.pageStart - 4 * kPt) << page;
    }
    // No word on any page may reach the last 10 mm of the page width.
    for (const auto& b : boxes) EXPECT_LT(b.xMax, (215.9 - 10) * kPt) << b.page << ": " << b.text;
    // The record's "Project:" line, wrapped: every word of the title is on the record page.
    const std::string record = squeezed(r.text.substr(r.text.find("ELECTRONIC SIGNATURE RECORD")));
    EXPECT_NE(record.find("Project: The Extraordinarily Long"), std::string::npos) << record;
    EXPECT_NE(record.find("Three Quarrelling Uncles"), std::string::npos) << record;
}

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const unsigned char b : bytes) {
        c ^= b;
        // Bitwise CRC-32, as PNG uses for chunk checksums. 0u - (c & 1u) is all ones when the low
        // bit is set, so the polynomial is XORed in only then, without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Big-endian, the byte order PNG uses for lengths, sizes and checksums.
std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// A PNG header announcing a 20000 × 20000 image (well-formed up to its missing pixel data).
std::string hugePngUrl() {
    std::string ihdr = "IHDR" + be32(20000) + be32(20000) + std::string("\x08\x06\x00\x00\x00", 5);
    // The chunk length of 13 counts the data after "IHDR": 4 + 4 + 5 bytes. The checksum covers
    // the type and the data. The bytes total 8 + 4 + 17 + 4 = 33.
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + ihdr + be32(crc32(ihdr));
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string b64;
    // Base64 encodes each 3-byte group as 4 characters, with "=" for missing bytes. The 33 bytes
    // make 11 full groups, or 44 characters with no padding.
    for (std::size_t i = 0; i < png.size(); i += 3) {
        std::uint32_t n = static_cast<unsigned char>(png[i]) << 16;
        if (i + 1 < png.size()) n |= static_cast<unsigned char>(png[i + 1]) << 8;
        if (i + 2 < png.size()) n |= static_cast<unsigned char>(png[i + 2]);
        b64 += k[(n >> 18) & 63];
        b64 += k[(n >> 12) & 63];
        b64 += i + 1 < png.size() ? k[(n >> 6) & 63] : '=';
        b64 += i + 2 < png.size() ? k[n & 63] : '=';
    }
    return "data:image/png;base64," + b64;
}

TEST(SignatureImage, UnusableImagesFailWithOneMessageAndNoPdf) {
    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        {"not an image", "data:image/png;base64,SGVsbG8gd29ybGQ="},
        {"truncated png", "data:image/png;base64," + kPngBase64.substr(0, 60)},
        {"huge png", hugePngUrl()},
        {"bad base64", "data:image/png;base64,@@@@"},
        {"not a data url", "https://example.com/sig.png"},
        {"gif", "data:image/gif;base64,R0lGODlhAQABAAAAACw="},
        {"truncated jpeg", "data:image/jpeg;base64,/9j/4AAQSkZJRgABAQ=="},
        {"oversized text", "data:image/png;base64," + std::string(kMaxImageDataUrlBytes, 'A')},
    };
    const auto tpl = *core::findTemplate("tpl_nda");
    for (const auto& c : cases) {
        auto s = signature("party", SignatureMode::Draw, "Ana");
        s.imageDataUrl = c.url;
        try {
            renderTemplatePdf(tpl, {}, core::templateBlocks(tpl.id, {}, kDec14), {s});
            // Reached only if rendering returns. Every case must instead throw ImageError with the
            // same message.
            ADD_FAILURE() << c.name << ": a PDF was produced";
        } catch (const ImageError& e) {
            EXPECT_EQ(std::string(e.what()), kUnreadableSignatureMessage) << c.name;
        }
    }
    const auto ok = decodeImageDataUrl(kPngUrl);
    EXPECT_EQ(ok.width, 1u);
    // One pixel gives three bytes, so only the colour channels of the RGBA image are kept.
    EXPECT_EQ(ok.rgb.size(), 3u);
}

}  // namespace
}  // namespace orvex::host
