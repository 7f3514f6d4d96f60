/*
 * Builds the user-facing failure texts by joining a fixed prefix with the underlying error text;
 * each function is a single concatenation, and the fallback extractor's text is labelled with
 * kFallbackLabel.
 */
#include "host/intake/intake_messages.hpp"

namespace orvex::host::intake_messages {

namespace {

// Appends the parts in order into one string, so callers need no temporary string per piece.
std::string concat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const std::string_view p : parts) out.append(p);
    return out;
}

}  // namespace

std::string failedToReadFile(std::string_view error) {
    return concat({"Failed to read file: ", error});
}

std::string failedToReadPdf(std::string_view error) {
    return concat({"Failed to read PDF: ", error});
}

std::string couldNotBind(std::string_view error) {
    return concat({"Could not bind Pdfium library: ", error});
}

std::string failedToOpen(std::string_view error) {
    return concat({"Pdfium failed to open PDF: ", error});
}

// The number is printed as given; pdf_engine_text passes the one-based page, so the first page
// reads as 1.
std::string textPageFailed(int pageNumber, std::string_view error) {
    return concat({"Pdfium text page ", std::to_string(pageNumber), ": ", error});
}

std::string engineFailedFallbackBlank(std::string_view engineError) {
    return concat({"PDF text extraction failed (Pdfium: ", engineError,
                   "). Document may be image-only or encrypted."});
}

std::string bothFailed(std::string_view engineError, std::string_view fallbackError) {
    return concat({"PDF text extraction failed. Pdfium: ", engineError,
                   ". Fallback: ", kFallbackLabel, fallbackError});
}

}  // namespace orvex::host::intake_messages
