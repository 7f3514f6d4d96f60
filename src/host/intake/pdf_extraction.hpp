#pragma once
// PDF bytes or a PDF file to clean screenplay text: the PDFium engine first, the fallback
// extractor when the engine is missing or its text is unusable, then the normaliser.
// Failures throw IntakeError with the user-facing text.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace orvex::host {

class IntakeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// True when "%PDF-" starts within the first 1024 bytes, all five bytes inside them.
bool hasPdfSignature(std::span<const std::uint8_t> bytes);

std::string extract_pdf_from_bytes(std::span<const std::uint8_t> bytes);
std::string extract_pdf_from_path(const std::string& path);

// The bytes as a PDF upload: too small and signature-less buffers are refused first.
std::string extract_pdf_text_bytes(std::span<const std::uint8_t> bytes);

}  // namespace orvex::host
