#pragma once
// Draws the production paperwork as PDFs on the PDF canvas: breakdown sheets (US Letter portrait,
// one sheet per scene, continued on further pages when its elements do not fit), and the shot
// list and one-liner (US Letter landscape tables with the header repeated on every page); the
// schedule's stripboard and day-out-of-days come from schedule_pdf.
// Failures of the PDF writer throw std::runtime_error.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/exports/paperwork.hpp"

namespace orvex::host {

std::vector<std::uint8_t> renderBreakdownSheetsPdf(const core::PaperworkInputs& in);
std::vector<std::uint8_t> renderShotListPdf(const core::PaperworkInputs& in);
std::vector<std::uint8_t> renderOneLinerPdf(const core::PaperworkInputs& in);

// The PDF of a PDF kind; nothing for a CSV kind.
std::optional<std::vector<std::uint8_t>> renderPaperworkPdf(core::PaperworkKind kind,
                                                            const core::PaperworkInputs& in);

}  // namespace orvex::host
