#pragma once
// The revision report as a PDF: the figures (old, new, difference), then the scenes by kind of
// change (a changed scene with its removed and added words), the cast and methodology changes.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/common/json.hpp"

namespace orvex::host {

// `report` as revisionReportJson writes it (with "from" and "to"); throws std::runtime_error
// when the PDF writer fails.
std::vector<std::uint8_t> renderRevisionReportPdf(const core::Json& report,
                                                  std::string_view projectTitle);

}  // namespace orvex::host
