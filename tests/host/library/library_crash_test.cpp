// A burst of uploads and renames killed with SIGKILL at random moments: the manifest on disk
// always parses, every stored document is whole, and at most the one entry being renamed at the
// moment of the kill is stale (the next ensure drops it).

#include <signal.h>
#include <sys/wait.h>

#include <random>

#include "../library_fixture.hpp"
#include "host/library/document_library.hpp"
#include "host/library/library_files.hpp"

namespace orvex::host {
namespace {

using testing::LibraryFixture;
using testing::readFile;
namespace fs = std::filesystem;

// Every stored document has exactly this size, so a shorter file in Other would show a partly
// written document.
constexpr std::size_t kDocumentSize = 64 * 1024;

// Each round saves a file, lists it first in the manifest, saves the manifest, renames the file
// and saves again. A kill between the rename and the second save leaves one entry naming the old
// path, which is the single stale entry the check allows.
[[noreturn]] void uploadAndRenameForever(const fs::path& root) {
    const DocumentLibrary lib(root);
    const std::string payload(kDocumentSize, 'x');
    for (int i = 0;; ++i) {
        core::DocumentsManifest m = lib.loadManifest();
        const std::string stored =
            lib.saveBytes("Other", "doc " + std::to_string(i) + ".pdf", payload);
        core::StudioDocument d;
        d.id = "d" + std::to_string(i);
        d.name = d.fileName = fs::path(stored).filename().string();
        d.category = "Other";
        d.path = stored;
        d.mimeType = "application/pdf";
        d.sizeBytes = kDocumentSize;
        d.source = "upload";
        d.createdAt = d.updatedAt = "t";
        m.documents.insert(m.documents.begin(), d);
        lib.saveManifest(m);
        m.documents.front().path = lib.rename(stored, "renamed " + std::to_string(i) + ".pdf");
        lib.saveManifest(m);
    }
}

TEST_F(LibraryFixture, KilledBurstLeavesAReadableManifestAndWholeDocuments) {
    DocumentLibrary(root).ensureLibrary();
    // The fixed seed makes the pauses, 5 to 60 ms, the same on every run.
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> pause(5'000, 60'000);
    for (int round = 0; round < 8; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never returns. Any exception ends it with exit code 2, which the WIFSIGNALED
        // check then reports as the burst stopping by itself.
        if (child == 0) {
            try {
                uploadAndRenameForever(root);
            } catch (...) {
                ::_exit(2);
            }
        }
        ::usleep(static_cast<useconds_t>(pause(gen)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the burst stopped on its own in round " << round;

        const fs::path file = root / kManifestFileName;
        // A kill before the first manifest save leaves no file to check.
        if (!fs::exists(file)) continue;
        core::DocumentsManifest m;
        ASSERT_NO_THROW(m = core::Json::parse(readFile(file)).get<core::DocumentsManifest>())
            << "round " << round;
        int stale = 0;
        // Counts entries whose path is missing on disk.
        for (const auto& d : m.documents) stale += fs::exists(d.path) ? 0 : 1;
        EXPECT_LE(stale, 1) << "round " << round;
        for (const auto& entry : fs::directory_iterator(root / "Other")) {
            const std::string name = entry.path().filename().string();
            if (name.front() == '.') continue;  // an interrupted temporary, never listed
            EXPECT_EQ(fs::file_size(entry.path()), kDocumentSize) << name;
        }
        // After ensureLibrary prunes, every listed path must exist.
        for (const auto& d : DocumentLibrary(root).ensureLibrary().documents) {
            EXPECT_TRUE(fs::exists(d.path)) << d.path;
        }
    }
}

}  // namespace
}  // namespace orvex::host
