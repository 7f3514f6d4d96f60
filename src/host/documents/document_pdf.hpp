#pragma once
// Draws a filled document template as a branded US Letter PDF: the header band with the mark,
// the form's blocks with automatic page breaks, signature boxes showing captured signatures,
// a footer on every page and, when anything was signed, the electronic signature record page.

#include <cstdint>
#include <string>
#include <vector>

#include "core/documents/document_records.hpp"

namespace orvex::host {

// Renders `blocks` (from core::templateBlocks) for `tpl` and `fill`. Every drawn signature's
// image is decoded and checked before drawing starts: one that cannot be used throws ImageError
// (host/signature_image.hpp) and no PDF is made. Failures of the PDF writer throw
// std::runtime_error.
std::vector<std::uint8_t> renderTemplatePdf(
    const core::DocumentTemplate& tpl, const core::TemplateFill& fill,
    const std::vector<core::LayoutBlock>& blocks,
    const std::vector<core::CapturedSignature>& signatures = {});

// "2026-12-14T15:04:05.000Z" as local date and time, "12/14/2026, 3:04:05 PM"; a text that is
// not such a stamp is returned as it is.
std::string localDateTime(const std::string& isoUtc);

}  // namespace orvex::host
