/*
 * Tests the document commands: the template catalog lists eight entries with their slots, and the
 * default fill gives a title and a date for an empty project title.
 */
#include "bridge/documents/document_commands.hpp"

#include <gtest/gtest.h>

namespace orvex::bridge {
namespace {

// A fixed clock makes the filled date the same on every run.
const core::FixedClock kDec14{1797242400000};  // 2026-12-14 10:00 UTC

CommandTable documentTable() {
    CommandTable table;
    registerDocumentCommands(table, kDec14);
    return table;
}

TEST(DocumentCommands, CatalogAndDefaults) {
    const auto table = documentTable();
    const auto list = table.dispatch("documents_templates", Json::object());
    ASSERT_TRUE(list.ok) << list.error;
    ASSERT_EQ(list.value.size(), 8u);
    EXPECT_EQ(list.value[2]["template"]["name"], "Mutual NDA (Production)");
    EXPECT_EQ(list.value[2]["slots"][0]["id"], "producer");

    // An empty title is treated as missing and replaced with the default.
    const auto fill = table.dispatch("documents_default_fill", {{"projectTitle", ""}});
    ASSERT_TRUE(fill.ok) << fill.error;
    EXPECT_EQ(fill.value["projectTitle"], "Untitled Project");
    EXPECT_EQ(fill.value["date"], "December 14, 2026");
}

}  // namespace
}  // namespace orvex::bridge
