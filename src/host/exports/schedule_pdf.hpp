#pragma once
// Draws the shooting schedule's paperwork on the PDF canvas, US Letter landscape: the stripboard
// (a coloured strip per scene in shooting order, a day break after each day, continued over
// pages with the column headings repeated) and the day-out-of-days grid (cast by shoot day with
// the work codes and totals; days that do not fit across a page continue on the next pages, each
// repeating the cast column). Failures of the PDF writer throw std::runtime_error.

#include <cstdint>
#include <vector>

#include "core/exports/schedule_paperwork.hpp"

namespace orvex::host {

std::vector<std::uint8_t> renderStripboardPdf(const core::PaperworkInputs& in);
std::vector<std::uint8_t> renderDayOutOfDaysPdf(const core::PaperworkInputs& in);

}  // namespace orvex::host
