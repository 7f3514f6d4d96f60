/*
 * Reads a script file as text, sending PDFs, known by name or by signature, to the PDF extractor,
 * and writes text files back; every failure surfaces as an IntakeError.
 */
#include "host/intake/script_files.hpp"

#include <filesystem>

#include "core/common/case_mapping.hpp"
#include "core/common/utf8.hpp"
#include "host/intake/file_bytes.hpp"
#include "host/intake/intake_messages.hpp"
#include "host/intake/pdf_extraction.hpp"

namespace orvex::host {

namespace {

bool hasPdfExtension(const std::string& path) {
    return core::toLower(std::filesystem::path(path).extension().string()) == ".pdf";
}

}  // namespace

std::string read_text_file(const std::string& path) {
    // The name is checked before any read; extract_pdf_from_path reads the file itself.
    if (hasPdfExtension(path)) return extract_pdf_from_path(path);
    FileBytes file = readFileBytes(path);
    if (!file.ok) throw IntakeError(file.error);
    // A PDF without the ".pdf" name is read a second time, by path, for extraction.
    if (hasPdfSignature(file.bytes)) return extract_pdf_from_path(path);
    std::string text(file.bytes.begin(), file.bytes.end());
    // Any other file must be valid UTF-8 to be returned.
    if (!core::isValidUtf8(text)) {
        throw IntakeError(intake_messages::failedToReadFile("stream did not contain valid UTF-8"));
    }
    return text;
}

void write_text_file(const std::string& path, std::string_view contents) {
    const std::string error = writeFileBytes(path, contents);
    if (!error.empty()) throw IntakeError(error);
}

}  // namespace orvex::host
