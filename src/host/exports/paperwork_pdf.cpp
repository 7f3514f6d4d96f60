/*
 * Turns the core paperwork inputs into PDF bytes. SheetDrawing asks core for the breakdown sheets
 * and draws each one's heading cells and synopsis. It then packs the sheet's element boxes into
 * two columns, adding continuation pages as needed. TableDrawing draws a list of text rows as a
 * landscape table whose header band repeats on each page. The shot list and one-liner differ only
 * in their columns and in which rows count as totals. renderPaperworkPdf picks the renderer for a
 * kind and hands the stripboard and day out of days to schedule_pdf.
 */
#include "host/exports/paperwork_pdf.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "host/exports/paperwork_drawing.hpp"
#include "host/exports/schedule_pdf.hpp"

namespace orvex::host {

using core::BreakdownSheet;
using core::SheetBox;
using namespace paperwork;

namespace {

// Breakdown boxes stay above this height. bottom() stops 4 short of it, at 266.
constexpr double kFooterY = 270;

// Reads three two-digit hex pairs at offsets 1, 3 and 5, so the text needs one leading character
// before the red pair, as in a "#rrggbb" colour.
Rgb colourOf(std::string_view hex) {
    auto byte = [&](std::size_t at) {
        return static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
    };
    return {byte(1), byte(3), byte(5)};
}

// Dark text on the light category colours, white on the others.
Rgb labelInk(Rgb c) {
    // Weighted luma of the fill. Pure red (255, 0, 0) gives about 76, so its title is white. A
    // pale yellow (255, 232, 120) gives about 226, which is above 165, so it gets dark ink.
    const double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    return luma > 165 ? kInk : kWhite;
}

// ---------------------------------------------------------------------------------------------
// Breakdown sheets

constexpr double kItemPt = 9;
// A box with n item lines is kBoxTitle + kBoxPad + n × kItemStep tall. For example, 5 lines make 6
// + 2.2 + 22 = 30.2.
constexpr double kItemStep = 4.4;
constexpr double kBoxTitle = 6;
constexpr double kBoxPad = 2.2;
constexpr double kGap = 4;

// Draws every breakdown sheet in turn on one canvas. The column cursors and the current sheet are
// members because continuation pages reset them in the middle of a sheet.
class SheetDrawing : public Drawing {
  public:
    explicit SheetDrawing(const core::PaperworkInputs& in)
        : Drawing(in, "Breakdown sheets", kLetterWidthMm, kLetterHeightMm) {}

    std::vector<std::uint8_t> draw() {
        for (const BreakdownSheet& sheet : core::breakdownSheets(in_)) drawSheet(sheet);
        // With no sheets, no page was added, so a single notice page is drawn and finish always
        // has at least one page to write.
        if (page_ == 0) {
            newPage();
            font(Face::HelveticaBold, 16, kInk);
            pdf_.text("BREAKDOWN SHEETS", kMargin, 22);
            font(Face::Helvetica, 10, kGrey);
            pdf_.text("The breakdown has no scenes.", kMargin, 32);
        }
        return pdf_.finish();
    }

  private:
    // Width of each of the two box columns: the text width less the gap between them, halved. W is
    // set by the base constructor before this initialiser runs.
    const double colW = (W - 2 * kMargin - kGap) / 2;
    // Next free y in the left (0) and right (1) column. Each drawn box advances its column by its
    // height plus kGap.
    std::array<double, 2> colY{};
    // Where boxes start on the current page: below the sheet header on a sheet's first page, or at
    // 29 on a continuation page. place compares box heights with bottom() - top_ to tell whether a
    // box could fit a whole column.
    double top_ = 0;
    // The sheet being drawn, kept so continuationPage can repeat its sheet and scene numbers. It
    // points into the vector that draw iterates and is read only while that sheet is placed.
    const BreakdownSheet* sheet_ = nullptr;

    void drawSheet(const BreakdownSheet& sheet) {
        sheet_ = &sheet;
        newPage();
        top_ = header(sheet);
        // Both columns restart at the header's lower edge for every sheet, so a sheet's boxes
        // never share a page with the previous sheet.
        colY = {top_, top_};
        for (const SheetBox& box : sheet.boxes) place(box);
    }

    double header(const BreakdownSheet& s) {
        font(Face::HelveticaBold, 16, kInk);
        pdf_.text("BREAKDOWN SHEET", kMargin, 20);
        font(Face::HelveticaBold, 12, kInk);
        pdf_.text("Sheet " + std::to_string(s.sheetNumber), W - kMargin, 20, Align::Right);
        font(Face::Helvetica, 9, kGrey);
        pdf_.text(pdf_.fit(core::exportTitle(*in_.project), W - 2 * kMargin - 40), kMargin, 26);
        rule(kMargin, W - kMargin, 29, 0.5, kInk);

        // Cells: label above, value below.
        struct Cell {
            const char* label;
            std::string value;
            double width;
        };
        const double x0 = kMargin;
        const double full = W - 2 * kMargin;
        // The first four widths add to 108 and methodology takes the rest, so the five cells span
        // the full text width in one row at y 31. Location fills a second row at 45.
        const std::array<Cell, 5> cells{{{"SCENE", std::to_string(s.sceneNumber), 22},
                                         {"INT/EXT", s.intExt, 26},
                                         {"DAY/NIGHT", s.dayNight, 34},
                                         {"LENGTH", s.length, 26},
                                         {"METHODOLOGY", s.methodology, full - 108}}};
        double x = x0;
        for (const Cell& c : cells) {
            cell(x, 31, c.width, c.label, c.value);
            x += c.width;
        }
        cell(x0, 45, full, "LOCATION", s.location);
        font(Face::HelveticaBold, 7, kGrey);
        pdf_.text("SYNOPSIS", x0, 63);
        font(Face::Helvetica, 9, kInk);
        // The heading stands in when the synopsis is empty. More than three wrapped lines are cut
        // to three, and the third gets an ellipsis and is refitted to the width.
        auto lines = pdf_.wrap(s.synopsis.empty() ? s.heading : s.synopsis, full);
        if (lines.size() > 3) {
            lines.resize(3);
            lines[2] = pdf_.fit(lines[2] + "\u2026", full);
        }
        pdf_.textLines(lines, x0, 67.5, 4.2);
        // Three lines put the rule at 67.5 + 12.6 + 1.5 = 81.6 and the boxes at 85.6. Each line
        // fewer moves both up by 4.2.
        const double below = 67.5 + 4.2 * static_cast<double>(lines.size()) + 1.5;
        rule(kMargin, W - kMargin, below, 0.5, kInk);
        return below + 4;
    }

    void cell(double x, double y, double w, const char* label, const std::string& value) {
        pdf_.setFillColor(kCellFill);
        pdf_.setStrokeColor(kRule);
        pdf_.setLineWidth(0.25);
        // Each cell is 12.5 tall, so the first row (31 to 43.5) ends just above the location row
        // at 45.
        pdf_.rect(x, y, w, 12.5, PaintStyle::FillStroke);
        font(Face::HelveticaBold, 6.5, kGrey);
        pdf_.text(label, x + 2, y + 3.6);
        font(Face::HelveticaBold, 11, kInk);
        pdf_.text(pdf_.fit(value, w - 4), x + 2, y + 9.8);
    }

    // Starts another page for the same sheet with a shorter heading and resets both columns to 29,
    // so placement restarts at the top.
    void continuationPage() {
        newPage();
        font(Face::HelveticaBold, 12, kInk);
        pdf_.text("BREAKDOWN SHEET (continued)", kMargin, 20);
        pdf_.text("Sheet " + std::to_string(sheet_->sheetNumber) + " \u00b7 Scene " +
                      std::to_string(sheet_->sceneNumber),
                  W - kMargin, 20, Align::Right);
        rule(kMargin, W - kMargin, 24, 0.5, kInk);
        top_ = 29;
        colY = {top_, top_};
    }

    double bottom() const { return kFooterY - 4; }

    // Lays the box into the column that is filled least; a box taller than a whole column is
    // split, and the sheet continues on a new page when a box does not fit.
    void place(const SheetBox& box) {
        // Wrapping measures in the current font, so the item font is set before wrap even though
        // drawBox sets it again.
        font(Face::Helvetica, kItemPt, kInk);
        std::vector<std::string> lines;
        for (const std::string& item : box.lines)
            for (auto& l : pdf_.wrap(item, colW - 2 * kBoxPad)) lines.push_back(std::move(l));
        const auto heightOf = [](std::size_t n) {
            return kBoxTitle + kBoxPad + kItemStep * static_cast<double>(n);
        };
        std::size_t from = 0;
        bool continued = false;
        // A box whose lines are empty draws nothing, not even its title band.
        while (from < lines.size()) {
            const std::size_t remaining = lines.size() - from;
            // The box tries the less filled column first, and the left one on a tie.
            const int col = colY[0] <= colY[1] ? 0 : 1;
            const double room = bottom() - colY[col];
            const double fullColumn = bottom() - top_;
            std::size_t take = 0;
            // Cases in order. First, the whole rest fits here and is taken. Second, the rest could
            // never fit a full column, or the box is already split, so this column takes as many
            // lines as fit: room 50 takes 9 lines (47.8) because 10 would need 52.2. Third, the
            // whole box fits the other column and is drawn there unsplit. Otherwise take stays 0.
            if (heightOf(remaining) <= room) {
                take = remaining;
            } else if (heightOf(remaining) > fullColumn || continued) {
                // Too tall for any column: fill this one.
                while (take < remaining && heightOf(take + 1) <= room) ++take;
            } else if (const int other = 1 - col; heightOf(remaining) <= bottom() - colY[other]) {
                drawBox(box.category, lines, from, remaining, other, continued);
                return;
            }
            // Nothing fits on this page. After a continuation page both columns are empty, so the
            // next pass either fits the rest or splits it from the top.
            if (take == 0) {
                continuationPage();
                continue;
            }
            drawBox(box.category, lines, from, take, col, continued);
            from += take;
            // Later parts get a "(continued)" title and always take the splitting branch, filling
            // column by column rather than moving whole.
            continued = true;
        }
    }

    void drawBox(core::ElementCategory category, const std::vector<std::string>& lines,
                 std::size_t from, std::size_t count, int col, bool continued) {
        // Column 1 starts one column width plus the gap to the right of the margin.
        const double x = kMargin + col * (colW + kGap);
        const double y = colY[col];
        const double h = kBoxTitle + kBoxPad + kItemStep * static_cast<double>(count);
        const Rgb colour = colourOf(core::elementCategoryColour(category));
        pdf_.setStrokeColor(colour);
        pdf_.setFillColor(kWhite);
        pdf_.setLineWidth(0.5);
        // The white body is drawn first with the category outline. The title band is then filled
        // over its top kBoxTitle in the category colour.
        pdf_.rect(x, y, colW, h, PaintStyle::FillStroke);
        pdf_.setFillColor(colour);
        pdf_.rect(x, y, colW, kBoxTitle, PaintStyle::Fill);
        font(Face::HelveticaBold, 8.5, labelInk(colour));
        std::string title(core::elementCategoryLabel(category));
        if (continued) title += " (continued)";
        pdf_.text(pdf_.fit(title, colW - 2 * kBoxPad), x + kBoxPad, y + 4.3);
        font(Face::Helvetica, kItemPt, kInk);
        // The first baseline sits at y + 6 + 4.4 - 0.4 = y + 10, and each further item is
        // kItemStep lower.
        double baseline = y + kBoxTitle + kItemStep - 0.4;
        for (std::size_t i = from; i < from + count; ++i, baseline += kItemStep)
            pdf_.text(lines[i], x + kBoxPad, baseline);
        // The gap is added here, so the next box in this column starts kGap below this one.
        colY[col] = y + h + kGap;
    }
};

// ---------------------------------------------------------------------------------------------
// Tables (shot list, one-liner)

struct Column {
    std::string header;
    double width;
    bool wraps;  // long text wraps; other cells are cut with an ellipsis
};

// A landscape table on 279.4 × 215.9 pages. The title is the footer's document name and,
// upper-cased, the page heading. totalRow decides for each row whether it is drawn bold on a
// shaded band.
class TableDrawing : public Drawing {
  public:
    TableDrawing(const core::PaperworkInputs& in, std::string title, std::vector<Column> columns,
                 std::function<bool(const std::vector<std::string>&)> totalRow)
        : Drawing(in, title, 279.4, 215.9),
          title_(std::move(title)),
          columns_(std::move(columns)),
          totalRow_(std::move(totalRow)) {
        // A width of 0 marks a flexible column. Each zero-width column is set to the text width
        // minus the sum of all the given widths.
        double used = 0;
        for (const Column& c : columns_) used += c.width;
        for (Column& c : columns_)
            if (c.width == 0) c.width = W - 2 * kMargin - used;  // the flexible column
    }

    std::vector<std::uint8_t> draw(const std::vector<std::vector<std::string>>& rows) {
        startPage();
        // Row 0 is never drawn; the header band comes from the column list. The first page is
        // started even when there are no further rows.
        for (std::size_t r = 1; r < rows.size(); ++r) row(rows[r]);
        return pdf_.finish();
    }

  private:
    std::string title_;
    std::vector<Column> columns_;
    std::function<bool(const std::vector<std::string>&)> totalRow_;
    double y_ = 0;
    static constexpr double kStep = 3.9;
    static constexpr double kPt = 8;

    // Rows stop 16 above the page foot, so they stay clear of the footer line at H - 9.4.
    double bottom() const { return H - 16; }

    void startPage() {
        newPage();
        font(Face::HelveticaBold, 14, kInk);
        pdf_.text(pdf_.fit(upper(title_), 120), kMargin, 16);
        font(Face::Helvetica, 9, kGrey);
        pdf_.text(pdf_.fit(core::exportTitle(*in_.project), W - 2 * kMargin - 125), W - kMargin, 16,
                  Align::Right);
        // The header band runs from 21 to 27, and rows start at 27 on every page.
        y_ = 21;
        pdf_.setFillColor(kInk);
        pdf_.rect(kMargin, y_, W - 2 * kMargin, 6, PaintStyle::Fill);
        font(Face::HelveticaBold, 7.5, kWhite);
        double x = kMargin;
        for (const Column& c : columns_) {
            pdf_.text(pdf_.fit(c.header, c.width - 2), x + 1, y_ + 4.2);
            x += c.width;
        }
        y_ += 6;
    }

    void row(const std::vector<std::string>& cells) {
        // Decided first because the total font changes what wrap and fit measure.
        const bool total = totalRow_(cells);
        font(total ? Face::HelveticaBold : Face::Helvetica, kPt, kInk);
        std::vector<std::vector<std::string>> text(columns_.size());
        // A row is at least one line tall, even when every cell is empty or the row has fewer
        // cells than there are columns. Cells beyond the column count are ignored.
        std::size_t lines = 1;
        for (std::size_t c = 0; c < columns_.size() && c < cells.size(); ++c) {
            const double w = columns_[c].width - 2;
            if (columns_[c].wraps) {
                text[c] = pdf_.wrap(cells[c], w);
            } else {
                text[c] = {pdf_.fit(cells[c], w)};
            }
            lines = std::max(lines, text[c].size());
        }
        // Each line adds 3.9, plus 1.6 per row, so a row whose longest cell wraps to 3 lines is
        // 13.3 tall.
        const double h = kStep * static_cast<double>(lines) + 1.6;
        // startPage draws the header in its own fonts, so the row's font is set again before its
        // text is drawn.
        if (y_ + h > bottom()) {
            startPage();
            font(total ? Face::HelveticaBold : Face::Helvetica, kPt, kInk);
        }
        if (total) {
            pdf_.setFillColor(kCellFill);
            pdf_.rect(kMargin, y_, W - 2 * kMargin, h, PaintStyle::Fill);
        }
        double x = kMargin;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            // Each cell's first baseline is 3.6 below the row top (kStep less 0.3), and later
            // lines step by kStep. Missing cells draw nothing.
            pdf_.textLines(text[c], x + 1, y_ + kStep - 0.3, kStep);
            x += columns_[c].width;
        }
        y_ += h;
        rule(kMargin, W - kMargin, y_);
    }
};

}  // namespace

std::vector<std::uint8_t> renderBreakdownSheetsPdf(const core::PaperworkInputs& in) {
    return SheetDrawing(in).draw();
}

std::vector<std::uint8_t> renderShotListPdf(const core::PaperworkInputs& in) {
    const auto rows = core::shotListRows(in);
    // A width of 0 makes a column flexible. The Shot width is overwritten below before
    // construction, so only Description takes the remaining 74.4 (251.4 less the 177 of the
    // others).
    std::vector<Column> columns{{"Sc", 10, false},        {"Shot", 0, false},
                                {"Size", 17, false},      {"Technique", 20, false},
                                {"Lens", 12, false},      {"Movement", 30, true},
                                {"Setup", 12, false},     {"Method", 18, false},
                                {"Description", 0, true}, {"VFX", 28, true}};
    // The shot column holds "Scene 12 setup total" on total rows: it is wider than a code.
    columns[1].width = 30;
    // A row with an empty first cell is a total row.
    return TableDrawing(in, "Shot list", std::move(columns),
                        [](const std::vector<std::string>& r) { return r[0].empty(); })
        .draw(rows);
}

std::vector<std::uint8_t> renderOneLinerPdf(const core::PaperworkInputs& in) {
    const auto rows = core::oneLinerRows(in);
    // The fixed widths add to 150, so Synopsis gets 101.4. The one-liner has no total rows.
    std::vector<Column> columns{
        {"Sc", 10, false},     {"I/E", 14, false},    {"D/N", 22, false}, {"Location", 44, true},
        {"Synopsis", 0, true}, {"Length", 14, false}, {"Cast", 28, true}, {"Method", 18, false}};
    return TableDrawing(in, "One-liner", std::move(columns),
                        [](const std::vector<std::string>&) { return false; })
        .draw(rows);
}

std::optional<std::vector<std::uint8_t>> renderPaperworkPdf(core::PaperworkKind kind,
                                                            const core::PaperworkInputs& in) {
    switch (kind) {
        case core::PaperworkKind::BreakdownSheets:
            return renderBreakdownSheetsPdf(in);
        case core::PaperworkKind::ShotListPdf:
            return renderShotListPdf(in);
        case core::PaperworkKind::OneLinerPdf:
            return renderOneLinerPdf(in);
        case core::PaperworkKind::StripboardPdf:
            return renderStripboardPdf(in);
        case core::PaperworkKind::DayOutOfDaysPdf:
            return renderDayOutOfDaysPdf(in);
        // Any kind not listed here yields no PDF.
        default:
            return std::nullopt;
    }
}

}  // namespace orvex::host
