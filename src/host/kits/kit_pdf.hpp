#pragma once
// Draws an industry kit as a PDF in one of its two layouts: a portrait US Letter document (dark
// cover, one paper page per section and its continuations, a footer on every section page) or
// landscape US Letter presentation slides (dark cover and one dark slide per section, with
// "(continued)" slides for long sections).
//
// The only time printed is the kit's own `generatedAt`, shown in local time. Failures of the PDF
// writer throw std::runtime_error.

#include <cstdint>
#include <string>
#include <vector>

#include "core/kits/kit_records.hpp"

namespace orvex::host {

std::vector<std::uint8_t> renderKitDocumentPdf(const core::Kit& kit);
std::vector<std::uint8_t> renderKitPresentationPdf(const core::Kit& kit);

}  // namespace orvex::host
