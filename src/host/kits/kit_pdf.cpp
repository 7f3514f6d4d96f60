#include "host/kits/kit_pdf.hpp"

#include "core/common/case_mapping.hpp"
#include "core/common/utf8.hpp"
#include "host/documents/document_pdf.hpp"
#include "host/pdf/pdf_canvas.hpp"

namespace orvex::host {

using core::Kit;
using core::KitSection;

namespace {

constexpr Rgb kGold{180, 140, 40};
constexpr Rgb kInk{20, 20, 22};
constexpr Rgb kGrey{100, 98, 92};
constexpr Rgb kPaper{252, 250, 245};
constexpr Rgb kNight{12, 12, 14};
constexpr Rgb kCoverTitle{242, 240, 235};
constexpr Rgb kCoverNote{168, 164, 154};
constexpr Rgb kSlideCoverNote{160, 156, 148};
constexpr Rgb kTitleRule{220, 214, 200};
constexpr Rgb kSlideRule{60, 55, 48};
constexpr Rgb kSlideBody{230, 226, 218};
constexpr Rgb kWhite{255, 255, 255};

constexpr double kMargin = 18;
// Lines of a wrapped title sit 1.15 × the font size apart.
constexpr double kTitleLineFactor = 1.15 * 25.4 / 72.0;

// One line of a section body: empty lines only advance by part of a line step.
struct BodyLine {
    bool empty = false;
    std::string text;
};

// The body split at line feeds (a carriage return before one is dropped), lines of white space
// only kept as empty lines and every other line wrapped to `width` in the current font.
std::vector<BodyLine> bodyLines(PdfCanvas& pdf, std::string_view body, double width) {
    std::vector<BodyLine> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = body.find('\n', start);
        std::string_view line = body.substr(start, nl == std::string_view::npos ? nl : nl - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (core::trimJs(line).empty()) {
            out.push_back({true, {}});
        } else {
            for (auto& wrapped : pdf.wrap(line, width)) out.push_back({false, std::move(wrapped)});
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

// "2026-12-14T15:04:05.000Z" as the local date alone ("12/14/2026").
std::string localDate(const std::string& isoUtc) {
    const std::string dateTime = localDateTime(isoUtc);
    if (dateTime == isoUtc) return isoUtc;
    return dateTime.substr(0, dateTime.find(", "));
}

// What both layouts share: the canvas, the page size, the page count and font switching.
class KitDrawing {
  public:
    virtual ~KitDrawing() = default;

    // The cover, then each section from a new page.
    std::vector<std::uint8_t> draw() {
        cover();
        for (const auto& s : kit_.sections) section(s);
        return pdf_.finish();
    }

  protected:
    KitDrawing(const Kit& kit, double width, double height)
        : kit_(kit), W(width), H(height), w(width - 2 * kMargin) {}

    const Kit& kit_;
    PdfCanvas pdf_;
    const double W, H, w;
    int pageNumber = 0;
    double y = 0;

    virtual void cover() = 0;
    virtual void section(const KitSection& s) = 0;

    void font(Face face, double pt, Rgb colour) {
        pdf_.setFont(face, pt);
        pdf_.setTextColor(colour);
    }
    void page(Rgb background) {
        pdf_.addPage(W, H);
        ++pageNumber;
        pdf_.setFillColor(background);
        pdf_.rect(0, 0, W, H, PaintStyle::Fill);
    }
    void band(double x, double top, double width, double height) {
        pdf_.setFillColor(kGold);
        pdf_.rect(x, top, width, height, PaintStyle::Fill);
    }
    void rule(double x1, double x2, double at, double thickness, Rgb colour) {
        pdf_.setStrokeColor(colour);
        pdf_.setLineWidth(thickness);
        pdf_.line(x1, at, x2, at);
    }
    // The title wrapped to `width` from baseline `top`; returns the number of lines.
    std::size_t title(double sizePt, double x, double top, double width) {
        font(Face::HelveticaBold, sizePt, kCoverTitle);
        const auto lines = pdf_.wrap(kit_.projectTitle, width);
        pdf_.textLines(lines, x, top, sizePt * kTitleLineFactor);
        return lines.size();
    }
    // Draws a section's body from the current y; `breakPage` runs before a line that starts
    // below `limit` and must leave y where the next line goes and the body font restored.
    template <class BreakPage>
    void body(const std::vector<BodyLine>& lines, double x, double step, double emptyFactor,
              double limit, BreakPage breakPage) {
        for (const auto& line : lines) {
            if (y > limit) breakPage();
            if (line.empty) {
                y += step * emptyFactor;
            } else {
                pdf_.text(line.text, x, y);
                y += step;
            }
        }
    }
};

class DocumentDrawing : public KitDrawing {
  public:
    explicit DocumentDrawing(const Kit& kit) : KitDrawing(kit, kLetterWidthMm, kLetterHeightMm) {}

  private:
    void cover() override {
        page(kNight);
        band(0, 0, 4, H);
        font(Face::HelveticaBold, 11, kGold);
        pdf_.text(core::toUpper(kit_.label), kMargin, 50);
        const std::size_t lines = title(28, kMargin, 68, w);
        font(Face::Helvetica, 10, kCoverNote);
        const double y0 = 68 + 12.0 * static_cast<double>(lines) + 8;
        // The engine version and the reviewer's reminder stay in the editor's preview: this is
        // the copy the producer sends.
        pdf_.text("Generated " + localDateTime(kit_.generatedAt), kMargin, y0);
    }

    void bodyFont() { font(Face::Helvetica, 10.5, kInk); }

    void section(const KitSection& s) override {
        page(kPaper);
        rule(kMargin, W - kMargin, 18, 0.4, kGold);
        font(Face::HelveticaBold, 9, kGold);
        pdf_.text(pdf_.fit(core::toUpper(kit_.label + "  ·  " + kit_.projectTitle), w), kMargin,
                  14);
        font(Face::HelveticaBold, 16, kInk);
        pdf_.text(pdf_.fit(s.title, w), kMargin, 30);
        rule(kMargin, W - kMargin, 34, 0.2, kTitleRule);

        bodyFont();
        y = 42;
        body(bodyLines(pdf_, s.body, w), kMargin, 5.2, 0.55, H - 18, [this] {
            footer();
            page(kPaper);
            y = 20;
            bodyFont();
        });
        footer();
    }

    // Press kits go to festivals and press: no "Confidential" mark on them.
    void footer() {
        font(Face::Helvetica, 8, kGrey);
        const bool confidential = kit_.kind != core::KitKind::Press;
        pdf_.footerLine(
            kit_.projectTitle + " · " + kit_.label + (confidential ? " · Confidential" : ""), 14,
            "Page " + std::to_string(pageNumber), W - 14, H - 8);
    }
};

class PresentationDrawing : public KitDrawing {
  public:
    explicit PresentationDrawing(const Kit& kit)
        : KitDrawing(kit, kLetterHeightMm, kLetterWidthMm) {}

  private:
    void cover() override {
        page(kNight);
        band(0, H - 6, W, 6);
        font(Face::HelveticaBold, 12, kGold);
        pdf_.text(core::toUpper(kit_.label), kMargin, H / 2 - 18);
        const std::size_t lines = title(32, kMargin, H / 2 - 4, 0.9 * w);
        font(Face::Helvetica, 11, kSlideCoverNote);
        pdf_.text(localDate(kit_.generatedAt) + "  ·  ORVEX-Studio presentation", kMargin,
                  H / 2 + 12.0 * static_cast<double>(lines) + 8);
    }

    void slide() {
        page(kNight);
        band(0, 0, 5, H);
    }
    void bodyFont() { font(Face::Helvetica, 12, kSlideBody); }

    void section(const KitSection& s) override {
        slide();
        font(Face::HelveticaBold, 9, kGold);
        pdf_.text(core::toUpper(kit_.label), kMargin + 4, 16);
        font(Face::HelveticaBold, 22, kWhite);
        pdf_.text(pdf_.fit(s.title, w - 4), kMargin + 4, 32);
        rule(kMargin + 4, W - kMargin, 38, 0.3, kSlideRule);

        bodyFont();
        y = 50;
        body(bodyLines(pdf_, s.body, w - 8), kMargin + 4, 6.2, 0.5, H - 16, [this, &s] {
            pageNumberMark();
            slide();
            y = 20;
            font(Face::Helvetica, 9, kGold);
            const std::string continued = " (continued)";
            pdf_.text(pdf_.fit(s.title, w - 4 - pdf_.textWidth(continued)) + continued, kMargin + 4,
                      14);
            bodyFont();
        });
        pageNumberMark();
    }

    void pageNumberMark() {
        font(Face::Helvetica, 9, kGrey);
        pdf_.text(std::to_string(pageNumber), W - kMargin, H - 8, Align::Right);
    }
};

}  // namespace

std::vector<std::uint8_t> renderKitDocumentPdf(const Kit& kit) {
    return DocumentDrawing(kit).draw();
}

std::vector<std::uint8_t> renderKitPresentationPdf(const Kit& kit) {
    return PresentationDrawing(kit).draw();
}

}  // namespace orvex::host
