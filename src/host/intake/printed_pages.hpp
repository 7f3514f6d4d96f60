#pragma once
// A PDF script's own pages: where each line of its extracted text was printed, so that scene
// lengths are measured on the PDF's pages rather than estimated from the text.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/page_layout.hpp"
#include "host/intake/pdf_lines.hpp"

namespace orvex::host {

// Places the extracted text's lines on the pages' printed lines (page furniture left out), and
// finds the script pages: a leading page with no scene heading and no page number is a title
// page.
core::PrintedPages measurePrintedPages(const std::vector<PdfPageLines>& pages,
                                       std::string_view text);

// The PDF's pages read with the fallback extractor; null when they cannot be read.
std::shared_ptr<const core::PrintedPages> printedPagesOfPdf(std::span<const std::uint8_t> bytes,
                                                            std::string_view text);

struct PdfScript {
    std::string text;
    std::shared_ptr<const core::PrintedPages> printed;
};

// extract_pdf_text_bytes and extract_pdf_from_path with the pages measured. The last few
// extractions are remembered by their text for printedPagesOf.
PdfScript extract_pdf_script_bytes(std::span<const std::uint8_t> bytes);
PdfScript extract_pdf_script_path(const std::string& path);

// The pages of a PDF extracted lately whose text this is exactly; null for any other text.
std::shared_ptr<const core::PrintedPages> printedPagesOf(std::string_view text);

}  // namespace orvex::host
