// Saving exports through the save dialog: filters, the CSV byte-order mark, folders, cancel,
// replacement and the failure texts.
#include "host/exports/export_save.hpp"

#include <gtest/gtest.h>

#include "../export_save_fixture.hpp"

namespace orvex::host {
namespace {

using testing::fileBytes;
using testing::StandInSaveDialog;
using testing::TempFolder;
namespace fs = std::filesystem;

TEST(ExportSave, ByteOrderMarkOnlyForAChosenCsvPathInAnyCase) {
    TempFolder tmp;
    // Only a chosen path ending in ".csv", in any letter case, gets the mark. A ".csv" followed by
    // another extension does not, and neither does a bare "csv" without a dot.
    const std::pair<const char*, bool> cases[] = {{"table.csv", true},  {"TABLE.CSV", true},
                                                  {"mixed.Csv", true},  {"table.csv.txt", false},
                                                  {"table.txt", false}, {"csv", false}};
    for (const auto& [name, bom] : cases) {
        SCOPED_TRACE(name);
        StandInSaveDialog dialog;
        dialog.answer = (tmp.path() / name).string();
        // The suggested name is a CSV; only the chosen path decides.
        const std::string path = saveTextExport(dialog, {"suggested.csv", {}, {}}, "a,b\r\n1,2");
        // The chosen path is returned unchanged.
        EXPECT_EQ(path, *dialog.answer);
        EXPECT_EQ(fileBytes(path), std::string(bom ? "\xEF\xBB\xBF" : "") + "a,b\r\n1,2");
    }
}

TEST(ExportSave, DialogFiltersFromArgumentsOrTheSuggestedName) {
    struct Case {
        ExportSaveRequest request;
        bool bytes;
        std::string name;
        std::vector<std::string> exts;
    };
    // Filter arguments win when given. Otherwise the extension comes from the suggested name as
    // written, so "TXT" keeps its case. Text with no extension falls back to "txt" under "Export",
    // and both byte cases here get "PDF document" and "pdf".
    const Case cases[] = {
        {{"a.csv", "CSV spreadsheet", std::vector<std::string>{"csv"}},
         false,
         "CSV spreadsheet",
         {"csv"}},
        {{"Report.TXT", {}, {}}, false, "Export", {"TXT"}},
        {{"no-extension", {}, {}}, false, "Export", {"txt"}},
        {{"kit.pdf", {}, {}}, true, "PDF document", {"pdf"}},
        {{"kit", {}, {}}, true, "PDF document", {"pdf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.defaultFilename);
        StandInSaveDialog dialog;  // cancels: only the request matters here
        // The dialog's answer is empty, so both calls must throw once the dialog has been shown.
        EXPECT_THROW((c.bytes ? saveBytesExport(dialog, c.request, "x")
                              : saveTextExport(dialog, c.request, "x")),
                     ExportSaveError);
        ASSERT_TRUE(dialog.shown);
        EXPECT_EQ(dialog.shown->suggestedName, c.request.defaultFilename);
        EXPECT_EQ(dialog.shown->filterName, c.name);
        EXPECT_EQ(dialog.shown->filterExts, c.exts);
    }
}

TEST(ExportSave, CancelFailsWithTheCancelTextAndWritesNothing) {
    TempFolder tmp;
    StandInSaveDialog dialog;
    try {
        saveTextExport(dialog, {"a.txt", {}, {}}, "text");
        FAIL() << "no failure";
    } catch (const ExportSaveError& e) {
        EXPECT_STREQ(e.what(), "Export cancelled");
    }
    // Cancelling writes nothing into the folder.
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST(ExportSave, CreatesMissingFoldersReplacesFilesAndWritesEmptyText) {
    TempFolder tmp;
    StandInSaveDialog dialog;
    const fs::path deep = tmp.path() / "new" / "deeper" / "out.txt";
    // Neither "new" nor "deeper" exists yet; saving must create both.
    dialog.answer = deep.string();
    saveTextExport(dialog, {"out.txt", {}, {}}, "a much longer first version");
    EXPECT_EQ(fileBytes(deep), "a much longer first version");
    // The shorter text must replace the whole file, not just overwrite its start.
    saveTextExport(dialog, {"out.txt", {}, {}}, "short");
    EXPECT_EQ(fileBytes(deep), "short");
    saveTextExport(dialog, {"out.txt", {}, {}}, "");
    EXPECT_TRUE(fs::exists(deep));
    EXPECT_EQ(fs::file_size(deep), 0u);
    // An empty CSV holds only the byte-order mark.
    dialog.answer = (tmp.path() / "empty.csv").string();
    saveTextExport(dialog, {"empty.csv", {}, {}}, "");
    EXPECT_EQ(fileBytes(*dialog.answer), "\xEF\xBB\xBF");
}

TEST(ExportSave, BytesAreWrittenAsTheyAreEvenUnderACsvName) {
    TempFolder tmp;
    StandInSaveDialog dialog;
    dialog.answer = (tmp.path() / "odd.csv").string();
    const std::string bytes("%PDF\0\xff", 6);
    // Byte exports get no byte-order mark, even when the chosen path ends in ".csv".
    saveBytesExport(dialog, {"kit.pdf", {}, {}}, bytes);
    EXPECT_EQ(fileBytes(*dialog.answer), bytes);
}

TEST(ExportSave, WriteAndFolderFailuresCarryTheirTexts) {
    TempFolder tmp;
    std::ofstream(tmp.path() / "plain-file") << "x";
    fs::create_directory(tmp.path() / "a-folder");
    const fs::path readOnly = tmp.path() / "read-only";
    fs::create_directory(readOnly);
    // TempFolder's destructor gives the owner full rights back before removing the folder, so this
    // folder can still be cleaned up.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    // The superuser writes into read-only folders; a folder of /proc takes no new files.
    const fs::path lockedTarget =
        geteuid() == 0 ? fs::path("/proc/self/orvex-export") : readOnly / "out.txt";
    const std::pair<fs::path, const char*> cases[] = {
        {lockedTarget, "Failed to write export: "},
        {tmp.path() / "a-folder", "Failed to write export: "},
        {tmp.path() / "plain-file" / "inside" / "out.txt", "Could not create folder: "},
    };
    for (const auto& [target, prefix] : cases) {
        SCOPED_TRACE(target.string());
        StandInSaveDialog dialog;
        dialog.answer = target.string();
        try {
            saveTextExport(dialog, {"out.txt", {}, {}}, "text");
            FAIL() << "no failure";
        } catch (const ExportSaveError& e) {
            const std::string text = e.what();
            EXPECT_TRUE(text.starts_with(prefix)) << text;
            // A reason must follow the prefix.
            EXPECT_GT(text.size(), std::string(prefix).size()) << "no system reason";
        }
    }
}

}  // namespace
}  // namespace orvex::host
