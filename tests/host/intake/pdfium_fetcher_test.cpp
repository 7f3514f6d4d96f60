/*
 * Tests the Pdfium download step against a loopback HTTP server. ArchiveServer builds two gzip tar
 * archives from the test's library file, one holding it at lib/libpdfium.so and one under another
 * member name. It answers 404 for any other file and counts every request. The Fetcher fixture
 * makes fetch settings pointing at one server file with a chosen digest and a temporary cache
 * folder. Each test then checks the request count and whether the library ends up in the cache.
 */
#include "host/intake/pdfium_fetcher.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "host/intake/pdfium_binding.hpp"
#include "intake_support.hpp"

namespace orvex::host {
namespace {

using namespace orvex::testing;
namespace fs = std::filesystem;

// A loopback server handing out gzip-compressed tar archives made for the test.
class ArchiveServer {
  public:
    // Reads and digests the library, builds both archives, then starts serving; the archives must
    // exist before the handler can be called.
    ArchiveServer() {
        const std::string library = readFile(ORVEX_PDFIUM_STANDIN);
        // The hex SHA-256 of the library bytes, which the passing cases pin.
        libraryDigest = sha256Hex(library);
        goodArchive = makeArchive("lib/libpdfium.so", library);
        // Holds the same bytes under another member path, so only the archive's layout, not the
        // digest, can make this case fail.
        wrongMember = makeArchive("lib/other.so", library);
        // The pattern captures everything after the first slash, so matches[1] is the requested
        // file name, such as "pdfium.tgz".
        server_.Get("/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before dispatch, so requests answered with 404 count as well.
            ++requests;
            if (req.matches[1] == "pdfium.tgz") {
                res.set_content(goodArchive, "application/gzip");
            } else if (req.matches[1] == "other.tgz") {
                res.set_content(wrongMember, "application/gzip");
            } else {
                res.status = 404;
            }
        });
        // Binding first fixes the port before the listener thread starts, so url() is usable as
        // soon as the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks on this thread; the constructor then polls is_running so no
        // test request races the server's start.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() must come before join(), because the listening thread only returns once the server is
    // stopped.
    ~ArchiveServer() {
        server_.stop();
        thread_.join();
    }

    std::string url(std::string_view file) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + std::string(file);
    }

    std::string libraryDigest, goodArchive, wrongMember;
    // Atomic because the handler increments it on the server's threads while the test thread reads
    // it.
    std::atomic<int> requests{0};

  private:
    // Writes the bytes at the member path inside a temporary folder and archives with tar -C, so
    // the member's path inside the archive is exactly member; a non-zero tar exit fails the test.
    static std::string makeArchive(const std::string& member, const std::string& bytes) {
        const TempFolder work;
        fs::create_directories(work.path() / fs::path(member).parent_path());
        writeFile(work.path() / member, bytes);
        const fs::path archive = work.path() / "a.tgz";
        const std::string cmd =
            "tar -czf '" + archive.string() + "' -C '" + work.path().string() + "' " + member;
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return readFile(archive);
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

class Fetcher : public ::testing::Test {
  protected:
    PdfiumFetchSettings settings(std::string_view file, std::string digest) const {
        // Settings for one file on the server, the given digest, and a pdfium folder inside the
        // temporary cache.
        return {server.url(file), std::move(digest), cache.path() / "pdfium", 30};
    }
    // Where a successful fetch is expected to place the library.
    fs::path cachedLibrary() const { return cache.path() / "pdfium" / kPdfiumLibraryName; }

    ArchiveServer server;
    TempFolder cache;
    std::ostringstream log;
};

TEST_F(Fetcher, NoPinnedDigestDownloadsNothing) {
    // An empty digest makes fetchPdfium return nothing without contacting the server or writing to
    // the cache.
    EXPECT_FALSE(fetchPdfium(settings("pdfium.tgz", ""), log));
    EXPECT_EQ(server.requests, 0);
    EXPECT_FALSE(fs::exists(cachedLibrary()));
}

TEST_F(Fetcher, GoodDigestFetchesOnceThenUsesTheCache) {
    const auto s = settings("pdfium.tgz", server.libraryDigest);
    const auto first = fetchPdfium(s, log);
    ASSERT_TRUE(first) << log.str();
    EXPECT_EQ(*first, cachedLibrary());
    EXPECT_EQ(readFile(*first), readFile(ORVEX_PDFIUM_STANDIN));
    // The second call returns the same path while the request count stays at one, so the verified
    // cached copy was used.
    EXPECT_EQ(fetchPdfium(s, log), first);
    EXPECT_EQ(server.requests, 1);
}

TEST_F(Fetcher, MismatchesAndFailuresLeaveNoLibrary) {
    const std::string wrongDigest(64, '0');
    struct {
        const char* name;
        PdfiumFetchSettings settings;
    } const cases[] = {
        {"digest mismatch after download", settings("pdfium.tgz", wrongDigest)},
        {"archive without the library", settings("other.tgz", server.libraryDigest)},
        {"not found", settings("missing.tgz", server.libraryDigest)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = server.requests;
        EXPECT_FALSE(fetchPdfium(c.settings, log));
        // Each failing case makes exactly one request and leaves no library behind, whether it
        // fails at download, at unpacking or at verification.
        EXPECT_EQ(server.requests, before + 1);
        EXPECT_FALSE(fs::exists(cachedLibrary()));
    }
}

TEST_F(Fetcher, TamperedCacheIsDeletedNotLoaded) {
    fs::create_directories(cachedLibrary().parent_path());
    writeFile(cachedLibrary(), "tampered");
    // A cached file whose bytes do not match the pinned digest is refused and deleted, and no
    // download replaces it within the same call.
    EXPECT_FALSE(fetchPdfium(settings("pdfium.tgz", server.libraryDigest), log));
    EXPECT_FALSE(fs::exists(cachedLibrary()));
    EXPECT_EQ(server.requests, 0);
    EXPECT_NE(log.str().find("does not match the pinned digest"), std::string::npos);
}

// The whole first step of the search: settings from the environment, fetched, verified, bound.
TEST_F(Fetcher, FetchedEngineIsBound) {
    // With the path unset, the only way bind_pdfium can succeed is through the fetch step driven
    // by these variables.
    const ScopedEnv noPath(kPdfiumPathVariable, std::nullopt);
    const ScopedEnv url(kPdfiumUrlVariable, server.url("pdfium.tgz"));
    const ScopedEnv digest(kPdfiumDigestVariable, server.libraryDigest);
    const ScopedEnv base(kPdfiumCacheVariable, cache.path().string());
    // Run on a new thread so a bind result kept from another test on this thread cannot decide the
    // outcome.
    const PdfiumBinding b = onNewThread([] { return bind_pdfium(); });
    EXPECT_TRUE(b.engine) << b.error;
    EXPECT_EQ(server.requests, 1);
    // pdfiumFetchSettings() reads the same environment variables, so its cache folder is where the
    // bind placed the downloaded library.
    EXPECT_TRUE(fs::exists(pdfiumFetchSettings().cacheFolder / kPdfiumLibraryName));
}

}  // namespace
}  // namespace orvex::host
