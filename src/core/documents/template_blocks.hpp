#pragma once
// The content of each form as an ordered list of layout blocks, built from a fill.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/clock.hpp"
#include "core/documents/document_records.hpp"

namespace orvex::core {

inline constexpr std::size_t kDefaultHandFillWidth = 28;

// The value trimmed, or a hand-fill line of n underscores when that is empty.
std::string blankOr(std::string_view value, std::size_t n = kDefaultHandFillWidth);

// The blocks of a template for a fill. An empty date prints today's date in short form; an
// unknown id gets a title and one paragraph (the fallback layout).
std::vector<LayoutBlock> templateBlocks(std::string_view templateId, const TemplateFill& fill,
                                        const Clock& clock);

// The blocks as plain text, one block per paragraph.
std::string blocksPlainText(const std::vector<LayoutBlock>& blocks);

// File name of a template's PDF: the name with white space runs as "_" and only ASCII letters,
// digits, "_", "-", "(" and ")" kept, then "_" and the party name (cut to 32 characters) when
// given, then ".pdf".
std::string templatePdfFileName(const DocumentTemplate& tpl, const TemplateFill& fill);

}  // namespace orvex::core
