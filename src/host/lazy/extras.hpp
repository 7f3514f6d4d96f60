/*
 * Declares the functions this lazily loaded module exports through its function table: PDF text
 * and line extraction, archive member download, process launching, and revealing a file in the
 * file manager.
 */
#pragma once
// The functions of the lazily loaded module (see host/lazy_host.hpp).

#include "host/platform/lazy_host.hpp"

namespace orvex::host::extras {

TextOutcome popplerPdfText(std::span<const std::uint8_t> bytes);
PdfLinesOutcome popplerPdfLines(std::span<const std::uint8_t> bytes);
std::optional<std::string> downloadArchiveMember(const std::string& url, long timeoutSeconds,
                                                 std::string_view member, std::ostream& log);
std::optional<std::string> spawnDetached(const std::vector<std::string>& argv);
RunResult runAndWait(const std::vector<std::string>& argv);
bool showItemInFileManager(const std::filesystem::path& file);

}  // namespace orvex::host::extras
