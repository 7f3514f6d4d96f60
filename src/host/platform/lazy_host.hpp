#pragma once
// Functions whose libraries are loaded only when first used. Poppler, curl with libarchive and
// GIO bring some sixty shared libraries between them; a command-line run or a window that never
// reads a PDF, downloads the PDFium engine or opens a file manager should not pay for loading
// them. They live in the module "orvex-host-extras.so", opened on the first call.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/intake/pdf_lines.hpp"
#include "host/intake/text_outcome.hpp"
#include "host/platform/desktop_launch.hpp"

namespace orvex::host {

struct LazyHostFunctions {
    // The text of a PDF read with Poppler, page by page, without margin scene numbers.
    TextOutcome (*popplerPdfText)(std::span<const std::uint8_t> bytes);
    // Every page's text lines with their vertical place, from Poppler's word boxes.
    PdfLinesOutcome (*popplerPdfLines)(std::span<const std::uint8_t> bytes);
    // One member of the gzip-compressed tar at `url`; progress and failures go to `log`.
    std::optional<std::string> (*downloadArchiveMember)(const std::string& url, long timeoutSeconds,
                                                        std::string_view member, std::ostream& log);
    std::optional<std::string> (*spawnDetached)(const std::vector<std::string>& argv);
    RunResult (*runAndWait)(const std::vector<std::string>& argv);
    // Asks the desktop's file manager over D-Bus to show the file selected in its folder.
    bool (*showItemInFileManager)(const std::filesystem::path& file);
};

// The module's functions, loaded on first use. Throws std::runtime_error naming the module when
// it cannot be loaded (a broken installation).
const LazyHostFunctions& lazyHost();

}  // namespace orvex::host

// The module's one entry point.
extern "C" const orvex::host::LazyHostFunctions* orvexHostExtras();
