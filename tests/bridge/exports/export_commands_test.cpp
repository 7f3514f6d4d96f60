// The export save commands on the bridge: no dialog (serve) is a clear failure; with the
// desktop's dialog the file is written and its path returned.
#include "bridge/exports/export_commands.hpp"

#include <gtest/gtest.h>

#include "../../host/export_save_fixture.hpp"

namespace orvex::bridge {
namespace {

using testing::fileBytes;
using testing::StandInSaveDialog;
using testing::TempFolder;

// Registers the export commands for each test and clears the save dialog through setSaveDialog
// afterwards, so a dialog set in one test never reaches the next.
class ExportCommands : public ::testing::Test {
  protected:
    ExportCommands() { registerExportCommands(table_); }
    ~ExportCommands() override { setSaveDialog(nullptr); }
    CommandTable table_;
};

TEST_F(ExportCommands, WithoutADialogBothCommandsSayTheNativeDialogIsUnavailable) {
    setSaveDialog(nullptr);
    const Outcome text =
        table_.dispatch("save_text_export", {{"defaultFilename", "a.csv"}, {"contents", "x"}});
    const Outcome bytes =
        table_.dispatch("save_bytes_export", {{"defaultFilename", "a.pdf"}, {"data", "eA=="}});
    for (const Outcome& out : {text, bytes}) {
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.error, kNoSaveDialog);
        // The interface treats a failure mentioning a cancel as a cancel: this one must not.
        EXPECT_EQ(out.error.find("cancel"), std::string::npos);
    }
}

// The test dialog answers with the path it is given and records what it was shown.
TEST_F(ExportCommands, SaveThroughTheDialogAndReturnThePath) {
    TempFolder tmp;
    StandInSaveDialog dialog;
    setSaveDialog(&dialog);
    dialog.answer = (tmp.path() / "t.csv").string();
    const Outcome text = table_.dispatch("save_text_export", {{"defaultFilename", "t.csv"},
                                                              {"contents", "a,b"},
                                                              {"filterName", "CSV spreadsheet"},
                                                              {"filterExts", {"csv"}}});
    ASSERT_TRUE(text.ok) << text.error;
    EXPECT_EQ(text.value, *dialog.answer);
    // The text export writes a UTF-8 byte order mark before the contents.
    EXPECT_EQ(fileBytes(*dialog.answer),
              "\xEF\xBB\xBF"
              "a,b");
    EXPECT_EQ(dialog.shown->filterName, "CSV spreadsheet");

    dialog.answer = (tmp.path() / "k.pdf").string();
    const Outcome bytes = table_.dispatch(
        "save_bytes_export",
        {{"defaultFilename", "k.pdf"}, {"data", "JVBERg=="}, {"filterName", nullptr}});
    ASSERT_TRUE(bytes.ok) << bytes.error;
    EXPECT_EQ(fileBytes(*dialog.answer), "%PDF");
    // A null filterName falls back to a default chosen for the file, here the one for a .pdf name.
    EXPECT_EQ(dialog.shown->filterName, "PDF document");

    // With no answer set, the dialog returns nothing, and the command reports this as a cancel,
    // unlike the missing-dialog failure above.
    dialog.answer.reset();
    const Outcome cancelled =
        table_.dispatch("save_text_export", {{"defaultFilename", "t.csv"}, {"contents", "x"}});
    EXPECT_FALSE(cancelled.ok);
    EXPECT_EQ(cancelled.error, "Export cancelled");
}

}  // namespace
}  // namespace orvex::bridge
