#include "bridge/documents/document_commands.hpp"

#include <gtest/gtest.h>

#include "host/documents/signature_image.hpp"

namespace orvex::bridge {
namespace {

const core::FixedClock kDec14{1797242400000};  // 2026-12-14 10:00 UTC

CommandTable documentTable() {
    CommandTable table;
    registerDocumentCommands(table, kDec14);
    return table;
}

TEST(DocumentCommands, CatalogFormAndDefaults) {
    const auto table = documentTable();
    const auto list = table.dispatch("documents_templates", Json::object());
    ASSERT_TRUE(list.ok) << list.error;
    ASSERT_EQ(list.value.size(), 8u);
    EXPECT_EQ(list.value[2]["template"]["name"], "Mutual NDA (Production)");
    EXPECT_EQ(list.value[2]["slots"][0]["id"], "producer");

    const auto fill = table.dispatch("documents_default_fill", {{"projectTitle", ""}});
    ASSERT_TRUE(fill.ok) << fill.error;
    EXPECT_EQ(fill.value["projectTitle"], "Untitled Project");
    EXPECT_EQ(fill.value["date"], "December 14, 2026");

    Json f = fill.value;
    f["partyName"] = "Acme Grip";
    const auto form =
        table.dispatch("documents_template", {{"templateId", "tpl_vendor_service"}, {"fill", f}});
    ASSERT_TRUE(form.ok) << form.error;
    EXPECT_EQ(form.value["fileName"], "Vendor__Service_Agreement_(Short_Form)_Acme_Grip.pdf");
    EXPECT_EQ(form.value["blocks"][0]["text"], "Vendor / Service Agreement");
}

TEST(DocumentCommands, RenderGivesPdfOrOneMessage) {
    const auto table = documentTable();
    const Json fill = {{"projectTitle", "Night Ferry"},
                       {"date", ""},
                       {"partyName", ""},
                       {"producerName", ""},
                       {"contact", ""},
                       {"notes", ""}};
    const auto pdf =
        table.dispatch("documents_render_template", {{"templateId", "tpl_nda"}, {"fill", fill}});
    ASSERT_TRUE(pdf.ok) << pdf.error;
    EXPECT_EQ(pdf.value["pdfBase64"].get<std::string>().rfind("JVBERi", 0), 0u);  // "%PDF"
    EXPECT_GT(pdf.value["size"].get<int>(), 1000);

    const Json badSignature = {{"slotId", "party"},
                               {"roleLabel", "Party B"},
                               {"mode", "draw"},
                               {"signerName", "Ana"},
                               {"imageDataUrl", "data:image/png;base64,AAAA"},
                               {"signedAt", "2026-12-14T15:04:05.000Z"},
                               {"documentType", "Mutual NDA (Production)"}};
    const auto bad =
        table.dispatch("documents_render_template",
                       {{"templateId", "tpl_nda"}, {"fill", fill}, {"signatures", {badSignature}}});
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.error, host::kUnreadableSignatureMessage);

    const auto unknown =
        table.dispatch("documents_render_template", {{"templateId", "tpl_x"}, {"fill", fill}});
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.error, "Unknown document template: tpl_x");
}

}  // namespace
}  // namespace orvex::bridge
