#pragma once
// The script format a file name implies.

#include <string_view>

#include "core/analysis/records.hpp"

namespace orvex::core {

// Case-insensitive on the ending: ".pdf" -> pdf-text; ".fountain" or ".spmd" -> fountain;
// ".fdx" -> fdx; anything else -> plaintext.
ScriptFormat formatFromFileName(std::string_view name);

}  // namespace orvex::core
