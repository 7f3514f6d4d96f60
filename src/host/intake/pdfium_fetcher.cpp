/*
 * Finds a PDFium library for the binding: the PDFIUM_LIB_PATH file when it is a regular file,
 * otherwise a cached or freshly downloaded copy that must match a pinned SHA-256 digest. The
 * download takes one member of an archive through lazyHost(), writes it to a per-build cache
 * folder and rehashes the written file. Any mismatch deletes the file and returns nothing, leaving
 * the binding to its search chain.
 */
#include "host/intake/pdfium_fetcher.hpp"

#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "host/intake/pdfium_binding.hpp"
#include "host/platform/lazy_host.hpp"

#ifndef ORVEX_PDFIUM_SHA256
// The build may define the pinned digest; the digest variable read in pdfiumFetchSettings
// overrides it at run time.
#define ORVEX_PDFIUM_SHA256 ""
#endif

namespace orvex::host {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultUrl =
    "https://github.com/bblanchon/pdfium-binaries/releases/download/chromium%2F7690/"
    "pdfium-linux-x64.tgz";
constexpr const char* kArchiveMember = "lib/libpdfium.so";

// An unset or empty variable gives the fallback.
std::string envOr(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::string(value) : std::move(fallback);
}

// Order: the cache variable, XDG_CACHE_HOME, HOME's .cache, then the system temp folder; if that
// lookup fails too the result is empty and the cache folder becomes a relative path.
fs::path cacheBase() {
    if (const char* v = std::getenv(kPdfiumCacheVariable); v && *v) return v;
    if (const char* v = std::getenv("XDG_CACHE_HOME"); v && *v) return v;
    if (const char* v = std::getenv("HOME"); v && *v) return fs::path(v) / ".cache";
    std::error_code ec;
    return fs::temp_directory_path(ec);
}

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

bool writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The stream state after close reports any failed write or flush.
    return static_cast<bool>(out);
}

}  // namespace

// Lowercase hex of the SHA-256 digest, two characters per byte, 64 in all.
std::string sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xF];
    }
    return out;
}

PdfiumFetchSettings pdfiumFetchSettings() {
    PdfiumFetchSettings s;
    s.url = envOr(kPdfiumUrlVariable, kDefaultUrl);
    s.sha256 = envOr(kPdfiumDigestVariable, ORVEX_PDFIUM_SHA256);
    // Lowercased so that a digest given in capitals still matches sha256Hex's output.
    for (char& c : s.sha256) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The folder name carries the build id, so one build never picks up another build's cached
    // library.
    s.cacheFolder = cacheBase() / ("orvex-studio-pdfium-" + std::string(kPdfiumBuild));
    return s;
}

std::optional<fs::path> fetchPdfium(const PdfiumFetchSettings& s, std::ostream& log) {
    // Without a pinned digest there is nothing to fetch; that is the normal case, not a failure.
    if (s.sha256.empty()) return std::nullopt;
    const fs::path library = s.cacheFolder / kPdfiumLibraryName;
    std::error_code ec;
    if (fs::exists(library, ec)) {
        const auto cached = readFile(library);
        // A cached file is rehashed on every call; a mismatch deletes it and gives up for this
        // call without downloading again.
        if (cached && sha256Hex(*cached) == s.sha256) return library;
        log << "PDFium engine in the cache does not match the pinned digest; deleted " << library
            << '\n';
        fs::remove(library, ec);
        return std::nullopt;
    }
    const auto member =
        lazyHost().downloadArchiveMember(s.url, s.timeoutSeconds, kArchiveMember, log);
    if (!member) return std::nullopt;
    fs::create_directories(s.cacheFolder, ec);
    // A partial write is removed so that no later call finds it in the cache.
    if (ec || !writeFile(library, *member)) {
        log << "PDFium engine could not be saved to " << library << '\n';
        fs::remove(library, ec);
        return std::nullopt;
    }
    // Checked on the file as written, the same test a later start applies to the cache.
    const auto written = readFile(library);
    if (!written || sha256Hex(*written) != s.sha256) {
        log << "PDFium engine download does not match the pinned digest; deleted " << library
            << '\n';
        fs::remove(library, ec);
        return std::nullopt;
    }
    log << "PDFium engine saved to " << library << '\n';
    return library;
}

std::optional<fs::path> fetchedPdfiumEngine(std::ostream& log) {
    if (const char* configured = std::getenv(kPdfiumPathVariable); configured && *configured) {
        std::error_code ec;
        if (fs::is_regular_file(configured, ec)) return fs::path(configured);
    }
    return fetchPdfium(pdfiumFetchSettings(), log);
}

}  // namespace orvex::host
