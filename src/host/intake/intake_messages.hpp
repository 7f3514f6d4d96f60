#pragma once
// Every text the script-intake commands fail with, in one place.

#include <string>
#include <string_view>

namespace orvex::host::intake_messages {

inline constexpr std::string_view kTooSmall = "File is too small to be a valid PDF.";
inline constexpr std::string_view kNotPdf =
    "Not a PDF (missing %PDF- header). Use Fountain, FDX, or a real PDF export.";
inline constexpr std::string_view kNoTextObjects = "Pdfium found no text objects on any page.";
inline constexpr std::string_view kNoExtractableText =
    "PDF produced no extractable text. It may be a scanned image-only PDF — export text from "
    "Final Draft / WriterDuet, or use a Fountain/TXT file.";
// The label in front of the fallback extractor's own failure text.
inline constexpr std::string_view kFallbackLabel = "Poppler: ";

std::string failedToReadFile(std::string_view error);
std::string failedToReadPdf(std::string_view error);
std::string couldNotBind(std::string_view error);
std::string failedToOpen(std::string_view error);
std::string textPageFailed(int pageNumber, std::string_view error);
std::string engineFailedFallbackBlank(std::string_view engineError);
std::string bothFailed(std::string_view engineError, std::string_view fallbackError);

}  // namespace orvex::host::intake_messages
