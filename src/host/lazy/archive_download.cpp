/*
 * Downloads an archive into memory with libcurl, logging progress in tenths, then reads one named
 * member from it as a gzip-compressed tar with libarchive. downloadArchiveMember chains the two;
 * each step logs its own failure and returns nullopt instead of throwing.
 */
#include <archive.h>
#include <archive_entry.h>
#include <curl/curl.h>

#include <array>
#include <memory>

#include "host/lazy/extras.hpp"

namespace orvex::host::extras {

namespace {

// State shared by both callbacks: collect appends to body, progress logs through log, and
// lastTenth starting at -1 makes the first 0 % appear once.
struct Download {
    std::string body;
    std::ostream* log;
    int lastTenth = -1;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<Download*>(user)->body.append(data, size * count);
    // Returning the full count keeps the transfer going; libcurl treats a shorter return as an
    // error.
    return size * count;
}

int progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* d = static_cast<Download*>(user);
    // An unknown total (zero) logs nothing; returning 0 lets the transfer continue.
    if (total <= 0) return 0;
    // 450 of 1000 bytes gives tenth 4, logged once as "40%".
    const int tenth = static_cast<int>(now * 10 / total);
    if (tenth != d->lastTenth) {
        d->lastTenth = tenth;
        *d->log << "PDFium engine download: " << tenth * 10 << "%\n";
    }
    return 0;
}

std::optional<std::string> download(const std::string& url, long timeoutSeconds,
                                    std::ostream& log) {
    // The static makes global initialisation run once per process; a failed result is kept, so
    // every later download fails the same way.
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (init != CURLE_OK) {
        log << "PDFium engine download failed: " << curl_easy_strerror(init) << '\n';
        return std::nullopt;
    }
    // The handle is cleaned up on every return path.
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return std::nullopt;
    Download d{{}, &log};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    // HTTP error statuses end the transfer as a failure instead of returning the error page as the
    // body.
    curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &d);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &d);
    // The transfer-info callback is only called with progress turned on.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    log << "Downloading the PDFium engine from " << url << '\n';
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
    // The reader is freed on every return path.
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
        // A leading "./" is dropped so "./lib/libpdfium.so" matches "lib/libpdfium.so".
        if (path.starts_with("./")) path.remove_prefix(2);
        if (path != name) continue;
        std::string out;
        std::array<char, 64 * 1024> buffer;
        la_ssize_t n = 0;
        // Data is read in 64 KiB chunks until zero (end of the member) or a negative error.
        while ((n = archive_read_data(a.get(), buffer.data(), buffer.size())) > 0) {
            out.append(buffer.data(), static_cast<std::size_t>(n));
        }
        if (n < 0) {
            log << "PDFium engine archive unreadable: " << archive_error_string(a.get()) << '\n';
            return std::nullopt;
        }
        // The first member with the name is returned; later duplicates are never read.
        return out;
    }
    // Reached at the end of the archive and also when a header cannot be read; both are reported
    // as a missing member.
    log << "PDFium engine archive has no " << name << '\n';
    return std::nullopt;
}

}  // namespace

std::optional<std::string> downloadArchiveMember(const std::string& url, long timeoutSeconds,
                                                 std::string_view member, std::ostream& log) {
    const auto archiveBytes = download(url, timeoutSeconds, log);
    if (!archiveBytes) return std::nullopt;
    return archiveMember(*archiveBytes, member, log);
}

}  // namespace orvex::host::extras
