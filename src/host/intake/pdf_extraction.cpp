/*
 * Turns PDF bytes into normalised screenplay text by trying the PDFium engine, then the fallback
 * extractor, and throwing IntakeError with a user-facing text when neither yields anything. Usable
 * engine text wins, then usable fallback text, then the engine's own text if it normalises to
 * something non-blank. The path and upload entry points only add their own size and signature
 * checks before sharing that route.
 */
#include "host/intake/pdf_extraction.hpp"

#include <algorithm>
#include <string_view>

#include "core/analysis/script_size.hpp"
#include "core/common/utf8.hpp"
#include "host/intake/file_bytes.hpp"
#include "host/intake/intake_messages.hpp"
#include "host/intake/pdfium_binding.hpp"
#include "host/intake/poppler_text.hpp"
#include "host/intake/script_text.hpp"

namespace orvex::host {

namespace messages = intake_messages;

namespace {

constexpr std::size_t kSignatureWindow = 1024;
constexpr std::size_t kMinPdfBytes = 5;
constexpr std::string_view kSignature = "%PDF-";

bool isBlank(std::string_view text) {
    return core::trimJs(text).empty();
}

// Used only when the engine itself failed: the fallback's text is returned even when it is not
// judged usable, as long as it is not blank after normalising.
std::string fromEngineFailure(std::string_view engineError, std::span<const std::uint8_t> bytes) {
    const TextOutcome fallback = fallback_pdf_text(bytes);
    if (!fallback.ok) throw IntakeError(messages::bothFailed(engineError, fallback.error));
    std::string normalized = normalize_screenplay_text(fallback.text);
    if (isBlank(normalized)) throw IntakeError(messages::engineFailedFallbackBlank(engineError));
    return normalized;
}

}  // namespace

bool hasPdfSignature(std::span<const std::uint8_t> bytes) {
    // Only the first 1024 bytes are searched, so the signature must fit entirely inside them; a
    // buffer shorter than five bytes can never match.
    const std::string_view head(reinterpret_cast<const char*>(bytes.data()),
                                std::min(bytes.size(), kSignatureWindow));
    return head.find(kSignature) != std::string_view::npos;
}

std::string extract_pdf_from_bytes(std::span<const std::uint8_t> bytes) {
    const TextOutcome engine = pdf_engine_text(bytes);
    if (!engine.ok) return fromEngineFailure(engine.error, bytes);
    if (is_usable_script_text(engine.text)) return normalize_screenplay_text(engine.text);
    const TextOutcome fallback = fallback_pdf_text(bytes);
    if (fallback.ok && is_usable_script_text(fallback.text)) {
        return normalize_screenplay_text(fallback.text);
    }
    std::string normalized = normalize_screenplay_text(engine.text);
    if (isBlank(normalized)) throw IntakeError(std::string(messages::kNoExtractableText));
    return normalized;
}

// The size limit comes from readFileBytes' default argument; no signature check is made on this
// path.
std::string extract_pdf_from_path(const std::string& path) {
    const FileBytes file = readFileBytes(path);
    if (!file.ok) throw IntakeError(messages::failedToReadPdf(file.error));
    return extract_pdf_from_bytes(file.bytes);
}

std::string extract_pdf_text_bytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kMinPdfBytes) throw IntakeError(std::string(messages::kTooSmall));
    if (bytes.size() > core::kMaxScriptBytes) throw IntakeError(std::string(core::kScriptTooLarge));
    if (!hasPdfSignature(bytes)) throw IntakeError(std::string(messages::kNotPdf));
    return extract_pdf_from_bytes(bytes);
}

}  // namespace orvex::host
