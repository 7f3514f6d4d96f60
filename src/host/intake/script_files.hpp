#pragma once
// Reading and writing script files by path for the interface.

#include <string>
#include <string_view>

namespace orvex::host {

// The file's text unchanged; a PDF (by its ".pdf" name in any case, or by its signature) comes
// back as extracted, normalised screenplay text. Throws IntakeError.
std::string read_text_file(const std::string& path);

// Creates or replaces the file. Throws IntakeError with the operating system's text.
void write_text_file(const std::string& path, std::string_view contents);

}  // namespace orvex::host
