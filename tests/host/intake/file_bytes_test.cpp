#include "host/intake/file_bytes.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "host/intake/pdf_extraction.hpp"
#include "intake_support.hpp"

namespace orvex::host {
namespace {

using orvex::testing::TempFolder;
using orvex::testing::writeFile;
namespace fs = std::filesystem;

const std::string kNotRegular(kNotRegularFile);
const std::string kTooLarge(core::kScriptTooLarge);

// Only regular files are read: a pipe with no writer (which would block the reader), devices
// that never end or never answer, and folders are refused before any byte is read.
TEST(ScriptFileReading, OnlyRegularFilesUpToTheLimit) {
    const TempFolder dir;
    const fs::path pipe = dir.path() / "pipe.fountain";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    writeFile(dir.path() / "eight.txt", "12345678");
    writeFile(dir.path() / "nine.txt", "123456789");
    struct {
        fs::path path;
        bool ok;
        std::string error;
    } const cases[] = {
        {dir.path() / "eight.txt", true, ""},
        {dir.path() / "nine.txt", false, kTooLarge},
        {pipe, false, kNotRegular},
        {"/dev/zero", false, kNotRegular},
        {"/dev/null", false, kNotRegular},
        {dir.path(), false, kNotRegular},
        {dir.path() / "missing.txt", false, "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const FileBytes read = readFileBytes(c.path.string(), 8);
        EXPECT_EQ(read.ok, c.ok);
        EXPECT_EQ(read.error, c.error);
        if (c.ok) EXPECT_EQ(read.bytes.size(), 8u);
    }
}

// The limit by default is the script limit, for text files, PDF files and PDF bytes alike. The
// oversized file is sparse: it takes no room on the disk.
TEST(ScriptFileReading, ScriptLimitAppliesToEveryIntake) {
    const TempFolder dir;
    const fs::path big = dir.path() / "big.fountain";
    const fs::path bigPdf = dir.path() / "big.pdf";
    writeFile(big, "INT. ROOM - DAY\n");
    writeFile(bigPdf, "%PDF-1.7\n");
    for (const fs::path& path : {big, bigPdf}) fs::resize_file(path, core::kMaxScriptBytes + 1);
    EXPECT_EQ(readFileBytes(big.string()).error, kTooLarge);
    try {
        (void)extract_pdf_from_path(bigPdf.string());
        ADD_FAILURE() << "the oversized PDF file was read";
    } catch (const IntakeError& e) {
        EXPECT_NE(std::string(e.what()).find(kTooLarge), std::string::npos) << e.what();
    }
    std::vector<std::uint8_t> bytes(core::kMaxScriptBytes + 1, ' ');
    std::copy_n("%PDF-1.7", 8, bytes.begin());
    try {
        (void)extract_pdf_text_bytes(bytes);
        ADD_FAILURE() << "oversized PDF bytes were read";
    } catch (const IntakeError& e) {
        EXPECT_EQ(e.what(), kTooLarge);
    }
    fs::resize_file(big, core::kMaxScriptBytes);
    EXPECT_TRUE(readFileBytes(big.string()).ok);
}

}  // namespace
}  // namespace orvex::host
