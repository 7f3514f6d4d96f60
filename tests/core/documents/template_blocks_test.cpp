/*
 * Checks the document templates: dates drawn from a clock, and the helper that prints a trimmed
 * value or a hand-fill underline. It also covers the layout blocks each template builds from a
 * TemplateFill, signature slots, the template catalog, JSON round trips of blocks, and PDF file
 * names built from a template and party name. Tests locate blocks by position or by find, which
 * matches a block's type plus its text, label or first field label.
 */
#include "core/documents/template_blocks.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/documents/document_dates.hpp"
#include "core/documents/template_catalog.hpp"

namespace orvex::core {
namespace {

const FixedClock kDec14{1797242400000};  // 2026-12-14 10:00 UTC

std::string under(std::size_t n) {
    return std::string(n, '_');
}

// Index of the first block with the given type and text (or label), or -1.
int find(const std::vector<LayoutBlock>& blocks, BlockType type, const std::string& text) {
    // A block matches when its text or label equals the text, or when it has a non-empty field
    // list whose first label does. The optional field list is checked before use.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto& b = blocks[i];
        if (b.type != type) continue;
        if (b.text == text || b.label == text) return static_cast<int>(i);
        if (b.fields && !b.fields->empty() && b.fields->front().label == text)
            return static_cast<int>(i);
    }
    return -1;
}

// Records a failure for a negative index, then reads block 0 so the test can continue, while an
// index past the end still makes at throw.
const LayoutBlock& at(const std::vector<LayoutBlock>& blocks, int i) {
    EXPECT_GE(i, 0);
    return blocks.at(static_cast<std::size_t>(std::max(i, 0)));
}

TEST(DocumentDates, LongAndShortFormsOfToday) {
    EXPECT_EQ(longDate(kDec14), "December 14, 2026");
    EXPECT_EQ(shortDate(kDec14), "12/14/2026");
    const FixedClock jan5{1767571200000};  // 2026-01-05 00:00 UTC
    EXPECT_EQ(longDate(jan5), "January 5, 2026");
    EXPECT_EQ(shortDate(jan5), "1/5/2026");
}

TEST(TemplateBlocks, BlankOrTrimsOrDrawsHandFillLine) {
    struct Case {
        const char* value;
        std::size_t n;
        std::string expected;
    };
    // The value is trimmed and returned, or n underscores are returned when nothing is left. The
    // default width is 28.
    const Case cases[] = {
        {"", 28, under(28)}, {"   \t", 40, under(40)}, {"  Ana Ruiz ", 32, "Ana Ruiz"}};
    for (const auto& c : cases) EXPECT_EQ(blankOr(c.value, c.n), c.expected) << c.value;
    EXPECT_EQ(blankOr(""), under(28));
}

TEST(TemplateBlocks, EmptyPartiesPrintHandFillLinesOfTheirWidths) {
    TemplateFill fill;
    fill.projectTitle = "Night Ferry";
    fill.date = "December 14, 2026";
    // With no party name, the release paragraph prints 32 underscores for the talent. The fields
    // print 40 or 42 and the producer row prints 36.
    const auto blocks = templateBlocks("tpl_talent_release", fill, kDec14);
    const auto& release = at(blocks, 3);
    ASSERT_EQ(release.type, BlockType::Para);
    EXPECT_EQ(release.text->rfind(
                  "I, " + under(32) + " (\"Talent\"), grant to the Producer of \"Night Ferry\"", 0),
              0u);
    EXPECT_NE(release.text->find("currently titled \"Night Ferry\" (the \"Picture\")"),
              std::string::npos);
    EXPECT_EQ(at(blocks, find(blocks, BlockType::Field, "Talent legal name")).value, under(40));
    EXPECT_EQ(at(blocks, find(blocks, BlockType::Field, "Phone / Email")).value, under(40));
    EXPECT_EQ(at(blocks, find(blocks, BlockType::Field, "Address")).value, under(42));
    const auto& meta = at(blocks, 2);
    ASSERT_TRUE(meta.rows);
    EXPECT_EQ(meta.rows->at(2).label, "Producer / Production company");
    EXPECT_EQ(meta.rows->at(2).value, under(36));

    // Surrounding spaces in the party name are trimmed before it enters the paragraph.
    fill.partyName = " Ana Ruiz ";
    const auto named = templateBlocks("tpl_talent_release", fill, kDec14);
    EXPECT_EQ(named[3].text->rfind("I, Ana Ruiz (\"Talent\")", 0), 0u);
}

TEST(TemplateBlocks, NotesSectionOnlyForNonBlankNotes) {
    TemplateFill fill;
    // Whitespace-only notes add no section, while non-blank notes add a heading followed by the
    // trimmed text.
    for (const auto& id : {"tpl_nda", "tpl_vendor_service"}) {
        fill.notes = "  \n\t ";
        EXPECT_EQ(find(templateBlocks(id, fill, kDec14), BlockType::Heading, "Additional notes"),
                  -1)
            << id;
        fill.notes = "  Bring two copies. ";
        const auto blocks = templateBlocks(id, fill, kDec14);
        const int h = find(blocks, BlockType::Heading, "Additional notes");
        ASSERT_GE(h, 0) << id;
        EXPECT_EQ(at(blocks, h + 1).text, "Bring two copies.");
    }
}

TEST(TemplateBlocks, NotesStandBeforeTheClosingBlocksOfTwoForms) {
    TemplateFill fill;
    fill.notes = "Note";
    const auto coi = templateBlocks("tpl_insurance_coi_request", fill, kDec14);
    const int coiNotes = find(coi, BlockType::Heading, "Additional notes");
    // In the insurance request, the notes heading and its text sit just before the Requested by
    // row. The form still ends with an Authorization block and a one-slot signature block.
    EXPECT_EQ(find(coi, BlockType::FieldRow, "Requested by"), coiNotes + 2);
    EXPECT_EQ(coi.back().slots->size(), 1u);
    EXPECT_EQ(coi[coi.size() - 2].text, "Authorization");

    const auto memo = templateBlocks("tpl_crew_deal_memo", fill, kDec14);
    const int memoNotes = find(memo, BlockType::Heading, "Additional notes");
    ASSERT_GE(memoNotes, 0);
    // In the deal memo, the notes likewise precede the closing paragraph about principal terms.
    EXPECT_EQ(at(memo, memoNotes + 2).type, BlockType::Para);
    EXPECT_EQ(at(memo, memoNotes + 2).text->rfind("This memo summarizes principal terms", 0), 0u);
}

TEST(TemplateBlocks, NdaListsTheProducerFirst) {
    // Slots depend on the template id, and the NDA's producer slot takes its default name from
    // producerName. An unknown id still yields a second slot, labelled Counter-signature.
    const auto slots = signatureSlotsFor("tpl_nda");
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].id, "producer");
    EXPECT_EQ(slots[0].label, "Party A (Producer)");
    EXPECT_EQ(slots[0].defaultNameFrom, "producerName");
    EXPECT_EQ(slots[1].id, "party");
    const auto blocks = templateBlocks("tpl_nda", {}, kDec14);
    ASSERT_EQ(blocks.back().type, BlockType::Signature);
    // The first block label is the first slot's label with / Date added, and the second reads
    // Party B / Date.
    EXPECT_EQ(blocks.back().slots->at(0).label, "Party A (Producer) / Date");
    EXPECT_EQ(blocks.back().slots->at(1).label, "Party B / Date");
    EXPECT_EQ(signatureSlotsFor("tpl_talent_release")[0].id, "party");
    EXPECT_EQ(signatureSlotsFor("tpl_unknown")[1].label, "Counter-signature");
}

TEST(TemplateBlocks, EmptyDateIsTodayInShortFormAndTitleDefaults) {
    // With an empty fill, the meta rows show Untitled Project and today's date in short form,
    // while defaultFill gives the long form.
    const auto blocks = templateBlocks("tpl_location_release", {}, kDec14);
    EXPECT_EQ(blocks[2].rows->at(0).value, "Untitled Project");
    EXPECT_EQ(blocks[2].rows->at(1).value, "12/14/2026");
    const auto fill = defaultFill("", kDec14);
    EXPECT_EQ(fill.projectTitle, "Untitled Project");
    EXPECT_EQ(fill.date, "December 14, 2026");
    EXPECT_EQ(defaultFill("Night Ferry", kDec14).projectTitle, "Night Ferry");
}

TEST(TemplateBlocks, EveryCatalogEntryHasAFormEndingInSignatures) {
    const auto catalog = templateCatalog();
    // Each of the eight catalog entries must open with a Title block and close with a Signature
    // block holding one slot per signature slot. An unknown id falls back to two blocks that both
    // read Document.
    ASSERT_EQ(catalog.size(), 8u);
    EXPECT_EQ(catalog.front().id, "tpl_talent_release");
    EXPECT_EQ(catalog.back().id, "tpl_volume_stage_rider");
    for (const auto& tpl : catalog) {
        const auto blocks = templateBlocks(tpl.id, {}, kDec14);
        EXPECT_EQ(blocks.front().type, BlockType::Title) << tpl.id;
        EXPECT_EQ(blocks.back().type, BlockType::Signature) << tpl.id;
        EXPECT_EQ(blocks.back().slots->size(), signatureSlotsFor(tpl.id).size()) << tpl.id;
        EXPECT_EQ(tpl.extension, "pdf");
        EXPECT_FALSE(tpl.body.empty());
    }
    const auto fallback = templateBlocks("tpl_unknown", {}, kDec14);
    ASSERT_EQ(fallback.size(), 2u);
    EXPECT_EQ(fallback[0].text, "Document");
    EXPECT_EQ(fallback[1].text, "Document");
}

TEST(TemplateBlocks, BlocksRoundTripThroughJson) {
    const auto blocks = templateBlocks("tpl_crew_deal_memo", {}, kDec14);
    const Json j = blocks;
    // Blocks serialise with lower-case type names and leave out members they lack, so reading the
    // JSON back and writing it again must give identical JSON.
    EXPECT_EQ(j[0].dump(), R"({"type":"title","text":"Crew Deal Memo"})");
    EXPECT_EQ(j[7]["fields"][1].dump(), R"({"label":"Per","value":"☐ Day  ☐ Week  ☐ Flat"})");
    const auto back = j.get<std::vector<LayoutBlock>>();
    EXPECT_EQ(Json(back), j);
}

TEST(TemplatePdfFileName, SpacesBecomeUnderscoresThenOddCharactersGo) {
    struct Case {
        const char* id;
        const char* party;
        const char* expected;
    };
    const Case cases[] = {
        {"tpl_vendor_service", "Acme Grip", "Vendor__Service_Agreement_(Short_Form)_Acme_Grip.pdf"},
        {"tpl_nda", "   ", "Mutual_NDA_(Production).pdf"},
        {"tpl_talent_release", " The   Very Long Company Name of Grips and Electrics ",
         "Talent_Release_Form_The_Very_Long_Company_Name_of_Gr.pdf"},
    };
    // Runs of spaces in the party name collapse to one underscore, and a long party name is cut
    // short before .pdf. A blank party leaves only the template's name.
    for (const auto& c : cases) {
        TemplateFill fill;
        fill.partyName = c.party;
        EXPECT_EQ(templatePdfFileName(*findTemplate(c.id), fill), c.expected) << c.id;
    }
}

}  // namespace
}  // namespace orvex::core
