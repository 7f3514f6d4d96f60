#pragma once
// A small drawing surface over libHaru for branded PDFs (documents, kits).
//
// Coordinates are millimetres from the top-left corner of the page; text positions are the
// baseline's left, centre or right end. Pages are US Letter portrait unless a size is given.
//
// Text is UTF-8. Characters the standard PDF faces can show (WinAnsi: Latin-1, typographic
// quotes, dashes, bullet, ellipsis, euro...) use Helvetica/Times; any other character (☐, →,
// ★, −, ...) is drawn with an embedded DejaVu face of the same weight, which is loaded into the
// file only when such a character appears. Nothing is dropped or replaced by "?".
//
// Errors of the PDF writer itself are collected and reported by `finish()` (std::runtime_error).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/documents/signature_image.hpp"

namespace orvex::host {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

enum class Face { Helvetica, HelveticaBold, HelveticaOblique, TimesItalic };
enum class Align { Left, Center, Right };
enum class PaintStyle { Fill, Stroke, FillStroke };

inline constexpr double kLetterWidthMm = 215.9;
inline constexpr double kLetterHeightMm = 279.4;

class PdfCanvas {
  public:
    PdfCanvas();
    ~PdfCanvas();
    PdfCanvas(const PdfCanvas&) = delete;
    PdfCanvas& operator=(const PdfCanvas&) = delete;

    // Starts a new page and makes it current.
    void addPage(double widthMm = kLetterWidthMm, double heightMm = kLetterHeightMm);
    int pageCount() const;
    double pageWidth() const;
    double pageHeight() const;

    void setFont(Face face, double sizePt);
    void setFillColor(Rgb c);
    void setStrokeColor(Rgb c);
    void setTextColor(Rgb c);
    void setLineWidth(double mm);

    void rect(double x, double y, double w, double h, PaintStyle style);
    void roundedRect(double x, double y, double w, double h, double radius, PaintStyle style);
    void line(double x1, double y1, double x2, double y2);
    // An open polyline stroked with round caps and joins.
    void polyline(const std::vector<std::pair<double, double>>& points);

    // Width of a single line of text in the current font, in millimetres.
    double textWidth(std::string_view text);
    // Splits text into lines no wider than maxWidth at spaces; a word longer than the width is
    // broken between characters. Line feeds in the text are kept as line breaks.
    std::vector<std::string> wrap(std::string_view text, double maxWidth);
    // One line of text no wider than maxWidth: the text itself when it fits, otherwise as many
    // whole characters as fit followed by an ellipsis.
    std::string fit(std::string_view text, double maxWidth);
    // A footer line: `right` right-aligned at xRight, and `left` from xLeft, cut to end at least
    // `gap` mm before it.
    void footerLine(std::string_view left, double xLeft, std::string_view right, double xRight,
                    double y, double gap = 6);
    // One line of text with its baseline at y.
    void text(std::string_view text, double x, double y, Align align = Align::Left);
    // Lines one below the other, starting at baseline y, `lineHeight` mm apart.
    void textLines(const std::vector<std::string>& lines, double x, double y, double lineHeight);

    // Places a checked image in the box (stretched to it).
    void image(const CheckedImage& img, double x, double y, double w, double h);

    // The finished file.
    std::vector<std::uint8_t> finish();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvex::host
