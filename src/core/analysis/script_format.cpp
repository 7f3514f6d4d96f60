/*
 * Picks a script format from a file name's ending after lower-casing the whole name, so ".PDF" and
 * ".pdf" both give pdf-text; any other ending falls back to plaintext.
 */
#include "core/analysis/script_format.hpp"

#include <string>

#include "core/common/case_mapping.hpp"

namespace orvex::core {

ScriptFormat formatFromFileName(std::string_view name) {
    const std::string lower = toLower(name);
    if (lower.ends_with(".pdf")) return ScriptFormat::PdfText;
    if (lower.ends_with(".fountain") || lower.ends_with(".spmd")) return ScriptFormat::Fountain;
    if (lower.ends_with(".fdx")) return ScriptFormat::Fdx;
    return ScriptFormat::Plaintext;
}

}  // namespace orvex::core
