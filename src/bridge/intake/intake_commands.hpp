#pragma once
// Script intake: "extract_pdf_text_bytes", the text of a PDF the page read from a file the person
// chose (its bytes as base64 text in `data`).

#include "bridge/common/command_table.hpp"

namespace orvex::bridge {

void registerIntakeCommands(CommandTable& table);

}  // namespace orvex::bridge
