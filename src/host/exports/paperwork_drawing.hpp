/*
 * Base class for the paperwork PDF drawings. A subclass draws through the protected PdfCanvas and
 * calls newPage for every page, so the page counter and the footer stay in step. It uses font,
 * rule and upper as drawing helpers.
 */
#pragma once
// What every paperwork PDF shares: its inks and margin, and a drawing whose pages carry the
// project title, the document's name and the page number in the footer.

#include <cctype>
#include <string>

#include "core/exports/paperwork.hpp"
#include "host/pdf/pdf_canvas.hpp"

namespace orvex::host::paperwork {

inline constexpr Rgb kInk{20, 20, 22};
inline constexpr Rgb kGrey{100, 98, 92};
inline constexpr Rgb kRule{200, 196, 186};
inline constexpr Rgb kCellFill{246, 244, 238};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr double kMargin = 14;

class Drawing {
  public:
    Drawing(const core::PaperworkInputs& in, std::string document, double width, double height)
        : in_(in), document_(std::move(document)), W(width), H(height) {}

  protected:
    // Held by reference, so the inputs must outlive the drawing.
    const core::PaperworkInputs& in_;
    std::string document_;
    PdfCanvas pdf_;
    const double W, H;
    // Pages added so far. It stays zero until the first newPage, and subclasses test it to see
    // whether anything was drawn.
    int page_ = 0;

    void font(Face face, double pt, Rgb colour) {
        pdf_.setFont(face, pt);
        pdf_.setTextColor(colour);
    }
    void newPage() {
        pdf_.addPage(W, H);
        ++page_;
        font(Face::Helvetica, 7.5, kGrey);
        // The footer shows the project title and the document name at the left margin, and "Page
        // N" aligned to the right margin.
        pdf_.footerLine(core::exportTitle(*in_.project) + " \u00b7 " + document_, kMargin,
                        "Page " + std::to_string(page_), W - kMargin, H - 9.4);
    }
    void rule(double x1, double x2, double y, double width = 0.25, Rgb colour = kRule) {
        pdf_.setStrokeColor(colour);
        pdf_.setLineWidth(width);
        pdf_.line(x1, y, x2, y);
    }
    static std::string upper(const std::string& s) {
        std::string out = s;
        for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return out;
    }
};

}  // namespace orvex::host::paperwork
