/*
 * Tests how the Pdfium engine is found and bound. The path setting may name the library file
 * itself or a folder holding it, a library without the engine's entry points is refused, and a
 * failed bind is reused by later extractions on the same thread. Each test unsets the digest and
 * points the cache at a temporary folder, so no download can supply a library. bind_pdfium and the
 * extraction run through onNewThread, so each case starts without a result left over from an
 * earlier one.
 */
#include "host/intake/pdfium_binding.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/intake/pdf_extraction.hpp"
#include "host/intake/pdfium_fetcher.hpp"
#include "intake_support.hpp"

namespace orvex::host {
namespace {

using namespace orvex::testing;
namespace fs = std::filesystem;

// Every failed bind is expected to report an error that begins with this prefix followed by the
// library's file name.
constexpr const char* kBindFailure = "Could not bind Pdfium library: ";

struct BindCase {
    const char* name;
    std::optional<std::string> libPath;  // PDFIUM_LIB_PATH, nullopt: unset
    bool binds;
};

TEST(PdfiumBinding, SearchChainHonoursTheLibraryPathSetting) {
    const TempFolder folder;
    // Copying the test library under the expected library name is what lets the folder case bind.
    fs::copy_file(ORVEX_PDFIUM_STANDIN, folder.path() / kPdfiumLibraryName);
    // This file exists but is plain text, so loading it must fail as a non-library rather than as
    // a missing file.
    writeFile(folder.path() / "notes.txt", "not a library");
    // With no pinned digest the fetch step downloads nothing, so only the path setting and the
    // system loader can yield a library.
    const ScopedEnv noDigest(kPdfiumDigestVariable, std::nullopt);
    const ScopedEnv cache(kPdfiumCacheVariable, folder.path().string());
    const BindCase cases[] = {
        {"the library file", ORVEX_PDFIUM_STANDIN, true},
        {"a folder holding libpdfium.so", folder.path().string(), true},
        {"a missing file", (folder.path() / "missing.so").string(), false},
        {"a file that is no library", (folder.path() / "notes.txt").string(), false},
        {"unset", std::nullopt, false},
    };
    for (const BindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedEnv path(kPdfiumPathVariable, c.libPath);
        // A fresh thread per case, because a bind outcome on one thread is kept and would
        // otherwise decide the later cases.
        const PdfiumBinding b = onNewThread([] { return bind_pdfium(); });
        EXPECT_EQ(b.engine.has_value(), c.binds);
        if (c.binds) {
            EXPECT_EQ(b.error, "");
        } else {
            // The last attempt is the system loader's own search for the file name.
            EXPECT_TRUE(b.error.starts_with(std::string(kBindFailure) + kPdfiumLibraryName))
                << b.error;
        }
    }
}

TEST(PdfiumBinding, LibraryWithoutTheEntryPointsIsRefused) {
    std::string error;
    // libm.so.6 loads as a shared library but lacks FPDF_InitLibrary, so loading fails and the
    // error names the file and the absent symbol.
    EXPECT_FALSE(loadPdfiumLibrary("libm.so.6", error));
    EXPECT_EQ(error, "libm.so.6: undefined symbol FPDF_InitLibrary");
}

// A missing engine is not fatal, and its absence is remembered for the thread's life: installing
// the library afterwards changes nothing until a new thread (a restart) binds again.
TEST(PdfiumBinding, FailureIsRememberedNotRetried) {
    // A PDF header line, a marker line and screenplay text; once the engine binds, extraction
    // returns the lines after the header with a final line feed, as the last expectation shows.
    const auto engineOnly = bytesOf("%PDF-1.4\n%STANDIN\nINT. HOUSE - DAY\n\nMIRA\nHello there.");
    // Turns both outcomes into a string, either the extracted text or the IntakeError message, so
    // before and after can be compared directly.
    const auto attempt = [&] {
        try {
            return extract_pdf_text_bytes(engineOnly);
        } catch (const IntakeError& e) {
            return std::string(e.what());
        }
    };
    const ScopedEnv noDigest(kPdfiumDigestVariable, std::nullopt);
    const TempFolder cache;
    const ScopedEnv cacheBase(kPdfiumCacheVariable, cache.path().string());
    // Kept in an optional so this unset override can be ended partway through the test, before the
    // path is set for a new thread.
    auto missing = std::make_optional<ScopedEnv>(kPdfiumPathVariable, std::nullopt);
    const auto [before, after] = onNewThread([&] {
        const std::string first = attempt();
        // The path becomes valid only after the first attempt, and on the same thread, so the
        // second attempt tests whether the failure is retried.
        const ScopedEnv installed(kPdfiumPathVariable, ORVEX_PDFIUM_STANDIN);
        return std::pair{first, attempt()};
    });
    EXPECT_TRUE(before.starts_with("PDF text extraction failed. Pdfium: Could not bind")) << before;
    // The second attempt returns the identical failure, even though the library can now be found.
    EXPECT_EQ(after, before);

    // Ends the unset override before the new one is made, so the two scoped overrides of the same
    // variable nest in order.
    missing.reset();
    const ScopedEnv installed(kPdfiumPathVariable, ORVEX_PDFIUM_STANDIN);
    // A new thread binds again, finds the library through the path, and extracts the text.
    EXPECT_EQ(onNewThread(attempt), "INT. HOUSE - DAY\n\nMIRA\nHello there.\n");
}

}  // namespace
}  // namespace orvex::host
