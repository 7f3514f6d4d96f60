#pragma once
// The self-contained PDF text extractor used when the PDFium engine is missing or unhelpful.

#include <cstdint>
#include <span>

#include "host/intake/text_outcome.hpp"

namespace orvex::host {

// The text of every page in page order, one line of text per printed line (the physical
// layout, so a scene heading drawn in pieces stays on one line). A scene number printed in the
// margins of a heading line follows the heading as Fountain writes it ("INT. HOUSE - DAY #12#").
// Fails when the bytes do not open or hold no text.
TextOutcome fallback_pdf_text(std::span<const std::uint8_t> bytes);

}  // namespace orvex::host
