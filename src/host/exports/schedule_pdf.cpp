/*
 * Draws the schedule paperwork as landscape Letter PDFs, with SchedulePage adding the shared
 * heading and cell helpers on top of Drawing. StripboardDrawing lists each shoot day's strips as
 * coloured table rows, with a black break band after each day and the column header repeated on
 * each page. DayOutOfDaysDrawing draws a cast-by-day grid. It splits the days into blocks that fit
 * the page width and the cast rows into pages within each block, with a legend under every page.
 */
#include "host/exports/schedule_pdf.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "core/schedule/schedule.hpp"
#include "host/exports/paperwork_drawing.hpp"

namespace orvex::host {

using namespace paperwork;

namespace {

constexpr Rgb kHoldFill{232, 229, 221};
constexpr Rgb kWorkFill{250, 240, 200};
// Landscape: the page width is the Letter height and the page height is the Letter width.
constexpr double kPageW = kLetterHeightMm;  // landscape
constexpr double kPageH = kLetterWidthMm;
constexpr double kTextPt = 8;
constexpr double kLineStep = 3.6;

// Interior day, and any colour not listed, is drawn on white.
Rgb stripFill(core::StripColour c) {
    switch (c) {
        case core::StripColour::ExtDay:
            return {255, 232, 120};
        case core::StripColour::IntNight:
            return {164, 196, 240};
        case core::StripColour::ExtNight:
            return {156, 214, 160};
        case core::StripColour::IntDay:
            break;
    }
    return kWhite;
}

// A landscape page of schedule paperwork: the footer, and the heading with the project title.
class SchedulePage : public Drawing {
  public:
    SchedulePage(const core::PaperworkInputs& in, std::string title)
        : Drawing(in, std::move(title), kPageW, kPageH) {}

  protected:
    // A new page with its heading; returns where the content starts.
    double startPage() {
        newPage();
        font(Face::HelveticaBold, 14, kInk);
        pdf_.text(upper(document_), kMargin, 16);
        font(Face::Helvetica, 9, kGrey);
        pdf_.text(pdf_.fit(core::exportTitle(*in_.project), kPageW - 2 * kMargin - 90),
                  kPageW - kMargin, 16, Align::Right);
        // Content starts at 21, below the heading baseline at 16.
        return 21;
    }
    // Rows stop 16 above the foot, clear of the footer at kPageH - 9.4.
    double bottom() const { return kPageH - 16; }
    void cellBox(double x, double y, double w, double h, Rgb fill) {
        pdf_.setFillColor(fill);
        pdf_.setStrokeColor(kRule);
        pdf_.setLineWidth(0.2);
        pdf_.rect(x, y, w, h, PaintStyle::FillStroke);
    }
    // Writes a notice at y 30, below the heading, when there is nothing to tabulate.
    void empty(const char* text) {
        font(Face::Helvetica, 10, kGrey);
        pdf_.text(text, kMargin, 30);
    }
};

// ---------------------------------------------------------------------------------------------
// Stripboard

struct StripColumn {
    const char* header;
    double width;  // 0: the rest of the page
    bool wraps;
};

class StripboardDrawing : public SchedulePage {
  public:
    // The zero-width Location column gets the text width minus the fixed widths, which total 154.
    explicit StripboardDrawing(const core::PaperworkInputs& in) : SchedulePage(in, "Stripboard") {
        double used = 0;
        for (const StripColumn& c : columns_) used += c.width;
        for (StripColumn& c : columns_)
            if (c.width == 0) c.width = kPageW - 2 * kMargin - used;
    }

    std::vector<std::uint8_t> draw() {
        const auto days = core::stripboardDays(in_);
        // The first page is drawn before the days are checked, so an empty schedule still yields
        // one page with the notice.
        newStripPage();
        if (days.empty()) empty("The schedule has no shoot days.");
        for (const core::StripboardDay& day : days) {
            bool first = true;
            for (const core::StripboardStrip& s : day.strips) {
                strip(s, day.number, first);
                first = false;
            }
            // Every day, the last included, ends with a break band carrying the day's break text.
            dayBreak(day.breakText);
        }
        return pdf_.finish();
    }

  private:
    std::array<StripColumn, 9> columns_{{{"", 12, false},
                                         {"Sc", 12, false},
                                         {"I/E", 16, false},
                                         {"D/N", 22, false},
                                         {"Location", 0, true},
                                         {"Pages", 15, false},
                                         {"Part", 15, false},
                                         {"Cast", 42, true},
                                         {"Method", 20, false}}};
    double y_ = 0;
    static constexpr double kBreakH = 7;

    void newStripPage() {
        y_ = startPage();
        pdf_.setFillColor(kInk);
        pdf_.rect(kMargin, y_, kPageW - 2 * kMargin, 6, PaintStyle::Fill);
        font(Face::HelveticaBold, 7.5, kWhite);
        double x = kMargin;
        for (const StripColumn& c : columns_) {
            pdf_.text(c.header, x + 1, y_ + 4.2);
            x += c.width;
        }
        y_ += 6;
    }

    void strip(const core::StripboardStrip& s, int day, bool firstOfDay) {
        // Cells follow column order, and the first holds "WALL" only for wall strips.
        const std::array<std::string, 9> cells{s.wall ? "WALL" : "",
                                               std::to_string(s.sceneNumber),
                                               s.intExt,
                                               s.dayNight,
                                               s.location,
                                               s.length,
                                               s.part,
                                               s.cast,
                                               s.methodology};
        font(Face::Helvetica, kTextPt, kInk);
        std::array<std::vector<std::string>, 9> text;
        std::size_t lines = 1;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const double w = columns_[c].width - 2;
            text[c] = columns_[c].wraps ? pdf_.wrap(cells[c], w)
                                        : std::vector<std::string>{pdf_.fit(cells[c], w)};
            // An empty wrap result becomes one blank line, so every column has a line and the
            // strip is at least one line tall.
            if (text[c].empty()) text[c].push_back("");
            lines = std::max(lines, text[c].size());
        }
        // Each line adds 3.6, plus 2.2 per strip, so a location or cast that wraps to two lines
        // gives a 9.4 strip.
        const double h = kLineStep * static_cast<double>(lines) + 2.2;
        if (y_ + h > bottom()) {
            newStripPage();
            // Only a strip that is not the day's first gets the 5-high "continued" note. A day's
            // first strip on a new page gets none.
            if (!firstOfDay) {
                font(Face::HelveticaOblique, 7.5, kGrey);
                pdf_.text("Day " + std::to_string(day) + " continued", kMargin + 1, y_ + 3.6);
                y_ += 5;
            }
        }
        cellBox(kMargin, y_, kPageW - 2 * kMargin, h, stripFill(s.colour));
        // The wall column is painted black over the strip fill so its white label shows.
        if (s.wall) {
            pdf_.setFillColor(kInk);
            pdf_.rect(kMargin, y_, columns_[0].width, h, PaintStyle::Fill);
        }
        double x = kMargin;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Column 0 text is white for the black wall cell, the scene number is bold and the
            // rest are regular.
            if (c == 0) {
                font(Face::HelveticaBold, 7, kWhite);
            } else if (c == 1) {
                font(Face::HelveticaBold, kTextPt, kInk);
            } else {
                font(Face::Helvetica, kTextPt, kInk);
            }
            pdf_.textLines(text[c], x + 1, y_ + kLineStep + 0.4, kLineStep);
            x += columns_[c].width;
        }
        y_ += h;
    }

    void dayBreak(const std::string& text) {
        // The break band moves to a new page if it does not fit, with no continued note.
        if (y_ + kBreakH > bottom()) newStripPage();
        pdf_.setFillColor(kInk);
        pdf_.rect(kMargin, y_, kPageW - 2 * kMargin, kBreakH, PaintStyle::Fill);
        font(Face::HelveticaBold, 8.5, kWhite);
        pdf_.text(pdf_.fit(text, kPageW - 2 * kMargin - 4), kMargin + 2, y_ + 4.8);
        y_ += kBreakH + 1.5;
    }
};

// ---------------------------------------------------------------------------------------------
// Day out of days

class DayOutOfDaysDrawing : public SchedulePage {
  public:
    explicit DayOutOfDaysDrawing(const core::PaperworkInputs& in)
        : SchedulePage(in, "Day out of days") {}

    std::vector<std::uint8_t> draw() {
        const std::vector<core::ShootDay> none;
        // A missing schedule reads as no days and no rows, which leads to the notice page.
        const auto& days = in_.schedule ? in_.schedule->days : none;
        const std::vector<core::DayOutOfDaysRow> noRows;
        const auto& rows = in_.schedule ? in_.schedule->dayOutOfDays : noRows;
        // Room for the day columns after the number, name and two total columns is kPageW minus
        // 111. Each day takes 10, so perPage is that room divided by 10, rounded down.
        const double dayRoom = kPageW - 2 * kMargin - kNumberW - kNameW - 2 * kTotalW;
        const std::size_t perPage = static_cast<std::size_t>(dayRoom / kDayW);
        if (days.empty() || rows.empty()) {
            startPage();
            empty("The schedule has no shoot days.");
            return pdf_.finish();
        }
        // Days go in blocks of perPage. With 24 days and 15 per page, one block covers days 1–15
        // and the next covers 16–24.
        for (std::size_t from = 0; from < days.size(); from += perPage) {
            const std::size_t to = std::min(days.size(), from + perPage);
            std::size_t row = 0;
            // Each block draws every cast row over as many pages as needed, and row carries on
            // where the last page stopped. Each page gets the header for that block's days and its
            // own legend.
            do {
                double y = header(days, from, to);
                // A row is drawn only if it ends above the 8 reserved for the legend at the
                // bottom.
                for (; row < rows.size() && y + kRowH <= bottom() - kLegendH; ++row) {
                    line(rows[row], from, to, y);
                    y += kRowH;
                }
                legend(from, to, days.size(), y + 4.5);
            } while (row < rows.size());
        }
        return pdf_.finish();
    }

  private:
    static constexpr double kNumberW = 9;
    static constexpr double kNameW = 48;
    static constexpr double kTotalW = 13;
    static constexpr double kDayW = 10;
    static constexpr double kRowH = 5.6;
    static constexpr double kHeadH = 9;
    static constexpr double kLegendH = 8;

    double daysX() const { return kMargin + kNumberW + kNameW; }

    double header(const std::vector<core::ShootDay>& days, std::size_t from, std::size_t to) {
        const double y = startPage();
        // The header band is only as wide as the columns in use, so a short last block has a
        // narrower band.
        const double width =
            kNumberW + kNameW + kDayW * static_cast<double>(to - from) + 2 * kTotalW;
        pdf_.setFillColor(kInk);
        pdf_.rect(kMargin, y, width, kHeadH, PaintStyle::Fill);
        font(Face::HelveticaBold, 7.5, kWhite);
        pdf_.text("#", kMargin + 1, y + 5.6);
        pdf_.text("Cast", kMargin + kNumberW + 1, y + 5.6);
        double x = daysX();
        for (std::size_t d = from; d < to; ++d, x += kDayW) {
            font(Face::HelveticaBold, 7.5, kWhite);
            pdf_.text(std::to_string(days[d].number), x + kDayW / 2, y + 4, Align::Center);
            font(Face::Helvetica, 6, kWhite);
            // Under each day number, "Wall" marks a wall day and "Prac" any other kind.
            pdf_.text(days[d].kind == core::ShootDayKind::Wall ? "Wall" : "Prac", x + kDayW / 2,
                      y + 7.6, Align::Center);
        }
        font(Face::HelveticaBold, 7.5, kWhite);
        pdf_.text("Work", x + kTotalW / 2, y + 5.6, Align::Center);
        pdf_.text("Hold", x + kTotalW * 1.5, y + 5.6, Align::Center);
        return y + kHeadH;
    }

    void line(const core::DayOutOfDaysRow& r, std::size_t from, std::size_t to, double y) {
        cellBox(kMargin, y, kNumberW, kRowH, kWhite);
        cellBox(kMargin + kNumberW, y, kNameW, kRowH, kWhite);
        font(Face::HelveticaBold, kTextPt, kInk);
        pdf_.text(std::to_string(r.castNumber), kMargin + 1, y + 4);
        font(Face::Helvetica, kTextPt, kInk);
        pdf_.text(pdf_.fit(r.name, kNameW - 2), kMargin + kNumberW + 1, y + 4);
        double x = daysX();
        for (std::size_t d = from; d < to; ++d, x += kDayW) {
            // Codes are indexed by schedule day, not by position in the block. A row with fewer
            // codes shows blank cells.
            const std::string code = d < r.codes.size() ? r.codes[d] : "";
            // A blank code gets a white cell and "H" the hold fill. Any other code gets the work
            // fill and bold text.
            cellBox(x, y, kDayW, kRowH,
                    code.empty()  ? kWhite
                    : code == "H" ? kHoldFill
                                  : kWorkFill);
            font(code == "H" ? Face::Helvetica : Face::HelveticaBold, 7, kInk);
            if (!code.empty()) pdf_.text(code, x + kDayW / 2, y + 4, Align::Center);
        }
        font(Face::HelveticaBold, kTextPt, kInk);
        cellBox(x, y, kTotalW, kRowH, kWhite);
        // The totals come from the row, not from the days shown, so they repeat unchanged on every
        // block's pages.
        pdf_.text(std::to_string(r.workDays), x + kTotalW / 2, y + 4, Align::Center);
        cellBox(x + kTotalW, y, kTotalW, kRowH, kWhite);
        pdf_.text(std::to_string(r.holdDays), x + kTotalW * 1.5, y + 4, Align::Center);
    }

    void legend(std::size_t from, std::size_t to, std::size_t total, double y) {
        font(Face::Helvetica, 7.5, kGrey);
        pdf_.text("Days " + std::to_string(from + 1) + "\u2013" + std::to_string(to) + " of " +
                      std::to_string(total) +
                      " \u00b7 SW start work \u00b7 W work \u00b7 H hold \u00b7 WF work finish "
                      "\u00b7 SWF start, work and finish \u00b7 Work and Hold total the whole "
                      "schedule",
                  kMargin, y);
    }
};

}  // namespace

std::vector<std::uint8_t> renderStripboardPdf(const core::PaperworkInputs& in) {
    return StripboardDrawing(in).draw();
}

std::vector<std::uint8_t> renderDayOutOfDaysPdf(const core::PaperworkInputs& in) {
    return DayOutOfDaysDrawing(in).draw();
}

}  // namespace orvex::host
