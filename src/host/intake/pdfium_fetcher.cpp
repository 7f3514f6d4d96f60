#include "host/intake/pdfium_fetcher.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <curl/curl.h>
#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "host/intake/pdfium_binding.hpp"

#ifndef ORVEX_PDFIUM_SHA256
#define ORVEX_PDFIUM_SHA256 ""
#endif

namespace orvex::host {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultUrl =
    "https://github.com/bblanchon/pdfium-binaries/releases/download/chromium%2F7690/"
    "pdfium-linux-x64.tgz";
constexpr const char* kArchiveMember = "lib/libpdfium.so";

std::string envOr(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::string(value) : std::move(fallback);
}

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

struct Download {
    std::string body;
    std::ostream* log;
    int lastTenth = -1;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<Download*>(user)->body.append(data, size * count);
    return size * count;
}

int progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* d = static_cast<Download*>(user);
    if (total <= 0) return 0;
    const int tenth = static_cast<int>(now * 10 / total);
    if (tenth != d->lastTenth) {
        d->lastTenth = tenth;
        *d->log << "PDFium engine download: " << tenth * 10 << "%\n";
    }
    return 0;
}

std::optional<std::string> download(const PdfiumFetchSettings& s, std::ostream& log) {
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (init != CURLE_OK) {
        log << "PDFium engine download failed: " << curl_easy_strerror(init) << '\n';
        return std::nullopt;
    }
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return std::nullopt;
    Download d{{}, &log};
    curl_easy_setopt(curl.get(), CURLOPT_URL, s.url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, s.timeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &d);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &d);
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    log << "Downloading the PDFium engine from " << s.url << '\n';
    const CURLcode rc = curl_easy_perform(curl.get());
    if (rc != CURLE_OK) {
        log << "PDFium engine download failed: " << curl_easy_strerror(rc) << '\n';
        return std::nullopt;
    }
    return std::move(d.body);
}

// The bytes of one member of a gzip-compressed tar held in memory.
std::optional<std::string> archiveMember(const std::string& archiveBytes, std::string_view name,
                                         std::ostream& log) {
    const std::unique_ptr<archive, int (*)(archive*)> a(archive_read_new(), archive_read_free);
    archive_read_support_filter_gzip(a.get());
    archive_read_support_format_tar(a.get());
    if (archive_read_open_memory(a.get(), archiveBytes.data(), archiveBytes.size()) != ARCHIVE_OK) {
        log << "PDFium engine archive unreadable: " << archive_error_string(a.get()) << '\n';
        return std::nullopt;
    }
    archive_entry* entry = nullptr;
    while (archive_read_next_header(a.get(), &entry) == ARCHIVE_OK) {
        std::string_view path = archive_entry_pathname(entry);
        if (path.starts_with("./")) path.remove_prefix(2);
        if (path != name) continue;
        std::string out;
        std::array<char, 64 * 1024> buffer;
        la_ssize_t n = 0;
        while ((n = archive_read_data(a.get(), buffer.data(), buffer.size())) > 0) {
            out.append(buffer.data(), static_cast<std::size_t>(n));
        }
        if (n < 0) {
            log << "PDFium engine archive unreadable: " << archive_error_string(a.get()) << '\n';
            return std::nullopt;
        }
        return out;
    }
    log << "PDFium engine archive has no " << name << '\n';
    return std::nullopt;
}

bool writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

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
    for (char& c : s.sha256) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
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
        if (cached && sha256Hex(*cached) == s.sha256) return library;
        log << "PDFium engine in the cache does not match the pinned digest; deleted " << library
            << '\n';
        fs::remove(library, ec);
        return std::nullopt;
    }
    const auto archiveBytes = download(s, log);
    if (!archiveBytes) return std::nullopt;
    const auto member = archiveMember(*archiveBytes, kArchiveMember, log);
    if (!member) return std::nullopt;
    fs::create_directories(s.cacheFolder, ec);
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
