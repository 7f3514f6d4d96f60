#pragma once
// Script intake: "read_text_file", "write_text_file", "extract_pdf_text" and
// "extract_pdf_text_bytes" (the PDF's bytes as base64 text in `data`).

#include "bridge/common/command_table.hpp"

namespace orvex::bridge {

void registerIntakeCommands(CommandTable& table);

}  // namespace orvex::bridge
