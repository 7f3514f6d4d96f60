#pragma once
// Fetches the prebuilt PDFium engine into the user's cache folder. Nothing is downloaded and
// nothing from the cache is used unless a pinned SHA-256 digest is configured and matches: code
// that cannot be verified is never loaded. Progress and failures go to the log stream only.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace orvex::host {

inline constexpr std::string_view kPdfiumBuild = "7690";
// Environment settings: the archive address, the pinned digest (lower-case hex) and the folder
// that replaces the user's cache folder as the base of the engine cache.
inline constexpr const char* kPdfiumUrlVariable = "ORVEX_PDFIUM_URL";
inline constexpr const char* kPdfiumDigestVariable = "ORVEX_PDFIUM_SHA256";
inline constexpr const char* kPdfiumCacheVariable = "ORVEX_PDFIUM_CACHE_DIR";

struct PdfiumFetchSettings {
    std::string url;                    // a gzip-compressed tar holding lib/libpdfium.so
    std::string sha256;                 // pinned digest of the library; empty: fetch nothing
    std::filesystem::path cacheFolder;  // the folder named for the build
    long timeoutSeconds = 300;
};

// From the environment, with the build's defaults (the digest default is set at build time,
// ORVEX_PDFIUM_SHA256, and is empty unless the packager pins one).
PdfiumFetchSettings pdfiumFetchSettings();

// The verified library in the cache folder, downloading and unpacking it when absent; nullopt
// when no digest is configured or the download, unpacking or digest check fails (a file whose
// digest does not match is deleted).
std::optional<std::filesystem::path> fetchPdfium(const PdfiumFetchSettings& settings,
                                                 std::ostream& log);

// The first step of the engine search: the PDFIUM_LIB_PATH file when it exists, else
// fetchPdfium with the environment's settings.
std::optional<std::filesystem::path> fetchedPdfiumEngine(std::ostream& log);

// Lower-case hex SHA-256 of the bytes.
std::string sha256Hex(std::string_view bytes);

}  // namespace orvex::host
