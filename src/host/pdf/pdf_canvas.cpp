/*
 * Implements the canvas on one libHaru document held in Impl. Pages come from addPage; drawing
 * calls convert millimetres measured from the top-left into PDF points measured from the
 * bottom-left; finish serialises the document to bytes. Colour and font setters only store values
 * that each draw applies, while line width goes straight to the current page. Text is split into
 * runs drawn with a lazily created standard WinAnsi font or an embedded DejaVu font, and measuring
 * uses the same runs, so wrap, fit and alignment agree with what is drawn. libHaru errors are
 * recorded and surface only in finish.
 */
#include "host/pdf/pdf_canvas.hpp"

#include <hpdf.h>

#include <array>
#include <map>
#include <stdexcept>

#include "core/common/utf8.hpp"

namespace orvex::host {

namespace {

// 72 points per inch over 25.4 mm per inch: 10 mm is about 28.35 pt.
constexpr double kPtPerMm = 72.0 / 25.4;
constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

// The WinAnsi byte of a code point, or 0 when the standard faces cannot show it.
unsigned char winAnsiByte(char32_t cp) {
    // These code points have the same byte value in WinAnsi, e.g. 'A' (0x41) stays 0x41.
    if ((cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    // Entry i is the code point shown by byte 0x80 + i; a zero entry marks a byte with no
    // character, and the lookup skips it so code point 0 never matches.
    static constexpr std::array<char32_t, 32> k80to9F{
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (std::size_t i = 0; i < k80to9F.size(); ++i) {
        if (k80to9F[i] != 0 && k80to9F[i] == cp) return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

// A stretch of text drawn with one font: bytes already in that font's encoding.
struct Run {
    bool fallback = false;
    std::string bytes;
};

// Consecutive characters with the same font choice share a run, so "a→b" gives three runs:
// standard, fallback, standard.
std::vector<Run> splitRuns(std::string_view text) {
    std::vector<Run> runs;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        char32_t cp = core::decodeUtf8(text, pos);
        // Tabs and line ends are drawn as spaces, since one call draws a single line.
        if (cp == '\t' || cp == '\r' || cp == '\n') cp = ' ';
        const unsigned char b = winAnsiByte(cp);
        const bool fallback = b == 0;
        if (runs.empty() || runs.back().fallback != fallback) runs.push_back({fallback, {}});
        if (fallback) {
            // Fallback fonts take UTF-8, so fallback characters keep their source bytes; a
            // replacement character from the decoder is written freshly encoded instead of the
            // bytes it consumed.
            if (cp == core::kReplacementChar) {
                core::appendUtf8(runs.back().bytes, cp);
            } else {
                runs.back().bytes.append(text.substr(start, pos - start));
            }
        } else {
            runs.back().bytes += static_cast<char>(b);
        }
    }
    return runs;
}

// Installed as libHaru's error handler: keeps only the earliest error and its detail, so finish
// reports that one rather than the last.
void recordError(HPDF_STATUS error, HPDF_STATUS detail, void* user) {
    auto* first = static_cast<std::pair<HPDF_STATUS, HPDF_STATUS>*>(user);
    if (first->first == 0) *first = {error, detail};
}

}  // namespace

struct PdfCanvas::Impl {
    // Filled by recordError through the pointer given to HPDF_New; a zero first member means no
    // error so far.
    std::pair<HPDF_STATUS, HPDF_STATUS> firstError{0, 0};
    HPDF_Doc doc = nullptr;
    HPDF_Page page = nullptr;
    int pages = 0;
    double widthMm = kLetterWidthMm;
    double heightMm = kLetterHeightMm;
    Face face = Face::Helvetica;
    double sizePt = 10;
    Rgb fill, stroke, textColor;
    // Font caches indexed by Face and filled on first use; the name and file tables below list
    // faces in the enum's order.
    std::array<HPDF_Font, 4> standard{};
    std::array<HPDF_Font, 4> fallback{};
    // Image handles keyed by the CheckedImage's address, so drawing the same object again reuses
    // its embedded copy.
    std::map<const CheckedImage*, HPDF_Image> images;

    HPDF_Font standardFont(Face f) {
        auto& font = standard[static_cast<std::size_t>(f)];
        if (!font) {
            static constexpr std::array<const char*, 4> kNames{"Helvetica", "Helvetica-Bold",
                                                               "Helvetica-Oblique", "Times-Italic"};
            font = HPDF_GetFont(doc, kNames[static_cast<std::size_t>(f)], "WinAnsiEncoding");
        }
        return font;
    }
    HPDF_Font fallbackFont(Face f) {
        auto& font = fallback[static_cast<std::size_t>(f)];
        if (!font) {
            static constexpr std::array<const char*, 4> kFiles{
                "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                "DejaVuSerif-Italic.ttf"};
            const std::string path = std::string(kDejaVuDir) + kFiles[static_cast<std::size_t>(f)];
            // Loaded with embedding on; a failure throws here rather than waiting for finish.
            const char* name = HPDF_LoadTTFontFromFile(doc, path.c_str(), HPDF_TRUE);
            if (name == nullptr)
                throw std::runtime_error("The PDF font " + path + " could not be loaded.");
            // Uses the UTF-8 encoder that the constructor enabled, which is why fallback runs keep
            // UTF-8 bytes.
            font = HPDF_GetFont(doc, name, "UTF-8");
        }
        return font;
    }
    HPDF_Font fontFor(const Run& run) {
        return run.fallback ? fallbackFont(face) : standardFont(face);
    }

    double runWidth(const Run& run) {
        const HPDF_Font font = fontFor(run);
        const HPDF_TextWidth tw =
            HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(run.bytes.data()),
                                static_cast<HPDF_UINT>(run.bytes.size()));
        // Widths come in thousandths of the font size: a width of 500 at 10 pt is 5 pt, about 1.76
        // mm.
        return tw.width * sizePt / 1000.0 / kPtPerMm;
    }
    double width(std::string_view text) {
        double w = 0;
        for (const auto& run : splitRuns(text)) w += runWidth(run);
        return w;
    }
    void setRgb(HPDF_STATUS (*fn)(HPDF_Page, HPDF_REAL, HPDF_REAL, HPDF_REAL), Rgb c) {
        fn(page, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f);
    }
    double px(double x) const { return x * kPtPerMm; }
    // Flips the vertical axis: on a Letter page (279.4 mm tall), y = 10 mm gives 269.4 mm, about
    // 763.7 pt above the bottom.
    double py(double y) const { return (heightMm - y) * kPtPerMm; }
    void requirePage() const {
        if (!page) throw std::logic_error("PdfCanvas: draw before addPage");
    }
};

PdfCanvas::PdfCanvas() : impl_(std::make_unique<Impl>()) {
    // Errors from here on reach recordError with firstError as its context; Impl is on the heap,
    // so that pointer stays valid as long as impl_.
    impl_->doc = HPDF_New(recordError, &impl_->firstError);
    if (!impl_->doc) throw std::runtime_error("The PDF writer could not start.");
    // Must come before any fallback font is requested, since those fonts are opened with the UTF-8
    // encoding.
    HPDF_UseUTFEncodings(impl_->doc);
    HPDF_SetCompressionMode(impl_->doc, HPDF_COMP_ALL);
}

PdfCanvas::~PdfCanvas() {
    if (impl_->doc) HPDF_Free(impl_->doc);
}

void PdfCanvas::addPage(double widthMm, double heightMm) {
    auto& m = *impl_;
    // The new page becomes the target of all later drawing, and pageWidth and pageHeight then
    // report its size.
    m.page = HPDF_AddPage(m.doc);
    m.widthMm = widthMm;
    m.heightMm = heightMm;
    HPDF_Page_SetWidth(m.page, static_cast<HPDF_REAL>(widthMm * kPtPerMm));
    HPDF_Page_SetHeight(m.page, static_cast<HPDF_REAL>(heightMm * kPtPerMm));
    ++m.pages;
}

int PdfCanvas::pageCount() const {
    return impl_->pages;
}
double PdfCanvas::pageWidth() const {
    return impl_->widthMm;
}
double PdfCanvas::pageHeight() const {
    return impl_->heightMm;
}

void PdfCanvas::setFont(Face face, double sizePt) {
    impl_->face = face;
    impl_->sizePt = sizePt;
}
void PdfCanvas::setFillColor(Rgb c) {
    impl_->fill = c;
}
void PdfCanvas::setStrokeColor(Rgb c) {
    impl_->stroke = c;
}
void PdfCanvas::setTextColor(Rgb c) {
    impl_->textColor = c;
}
void PdfCanvas::setLineWidth(double mm) {
    // Unlike the colours, line width is written to the current page immediately, so it requires a
    // page.
    impl_->requirePage();
    HPDF_Page_SetLineWidth(impl_->page, static_cast<HPDF_REAL>(mm * kPtPerMm));
}

namespace {
void paint(HPDF_Page page, PaintStyle style) {
    switch (style) {
        case PaintStyle::Fill:
            HPDF_Page_Fill(page);
            break;
        case PaintStyle::Stroke:
            HPDF_Page_Stroke(page);
            break;
        case PaintStyle::FillStroke:
            HPDF_Page_FillStroke(page);
            break;
    }
}
}  // namespace

void PdfCanvas::rect(double x, double y, double w, double h, PaintStyle style) {
    auto& m = *impl_;
    m.requirePage();
    m.setRgb(HPDF_Page_SetRGBFill, m.fill);
    m.setRgb(HPDF_Page_SetRGBStroke, m.stroke);
    // A PDF rectangle starts at its lower-left corner, hence y + h: a box at y = 10 with h = 5 mm
    // has its PDF corner at the point 15 mm down.
    HPDF_Page_Rectangle(m.page, m.px(x), m.py(y + h), m.px(w), m.px(h));
    paint(m.page, style);
}

void PdfCanvas::roundedRect(double x, double y, double w, double h, double radius,
                            PaintStyle style) {
    auto& m = *impl_;
    m.requirePage();
    m.setRgb(HPDF_Page_SetRGBFill, m.fill);
    m.setRgb(HPDF_Page_SetRGBStroke, m.stroke);
    // Quarter circles as cubic curves (control distance 0.5523 of the radius).
    const double r = std::min(radius, std::min(w, h) / 2);
    // r is clamped to half the shorter side: a 20 × 10 mm box with radius 8 gets r = 5, so
    // opposite arcs meet instead of overlapping.
    const double k = 0.5522847498 * r;
    auto P = [&](double mx, double my) {
        return std::pair<HPDF_REAL, HPDF_REAL>(m.px(mx), m.py(my));
    };
    auto move = [&](double mx, double my) {
        auto [a, b] = P(mx, my);
        HPDF_Page_MoveTo(m.page, a, b);
    };
    auto lineTo = [&](double mx, double my) {
        auto [a, b] = P(mx, my);
        HPDF_Page_LineTo(m.page, a, b);
    };
    auto curve = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
        auto [a1, b1] = P(x1, y1);
        auto [a2, b2] = P(x2, y2);
        auto [a3, b3] = P(x3, y3);
        HPDF_Page_CurveTo(m.page, a1, b1, a2, b2, a3, b3);
    };
    move(x + r, y);
    lineTo(x + w - r, y);
    curve(x + w - r + k, y, x + w, y + r - k, x + w, y + r);
    lineTo(x + w, y + h - r);
    curve(x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h);
    lineTo(x + r, y + h);
    curve(x + r - k, y + h, x, y + h - r + k, x, y + h - r);
    lineTo(x, y + r);
    curve(x, y + r - k, x + r - k, y, x + r, y);
    HPDF_Page_ClosePath(m.page);
    paint(m.page, style);
}

void PdfCanvas::line(double x1, double y1, double x2, double y2) {
    polyline({{x1, y1}, {x2, y2}});
}

void PdfCanvas::polyline(const std::vector<std::pair<double, double>>& points) {
    auto& m = *impl_;
    m.requirePage();
    // Fewer than two points draw nothing, though a missing page still throws first.
    if (points.size() < 2) return;
    m.setRgb(HPDF_Page_SetRGBStroke, m.stroke);
    HPDF_Page_SetLineCap(m.page, HPDF_ROUND_END);
    HPDF_Page_SetLineJoin(m.page, HPDF_ROUND_JOIN);
    HPDF_Page_MoveTo(m.page, m.px(points[0].first), m.py(points[0].second));
    for (std::size_t i = 1; i < points.size(); ++i) {
        HPDF_Page_LineTo(m.page, m.px(points[i].first), m.py(points[i].second));
    }
    HPDF_Page_Stroke(m.page);
    // Restores butt caps and miter joins, the PDF defaults, so later rectangles and outlines keep
    // square corners.
    HPDF_Page_SetLineCap(m.page, HPDF_BUTT_END);
    HPDF_Page_SetLineJoin(m.page, HPDF_MITER_JOIN);
}

double PdfCanvas::textWidth(std::string_view text) {
    return impl_->width(text);
}

std::vector<std::string> PdfCanvas::wrap(std::string_view text, double maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        // Each paragraph between line feeds is wrapped on its own and yields at least one line, so
        // an empty paragraph gives an empty line.
        const std::size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        // Greedy word filling; a word wider than the line is broken between characters.
        std::string current;
        bool haveCurrent = false;
        std::size_t pos = 0;
        // The <= lets the last word, after the final space, still be taken; pos then passes the
        // size.
        while (pos <= para.size()) {
            std::size_t sp = para.find(' ', pos);
            if (sp == std::string_view::npos) sp = para.size();
            const std::string word(para.substr(pos, sp - pos));
            pos = sp + 1;
            std::string candidate = haveCurrent ? current + " " + word : word;
            if (impl_->width(candidate) <= maxWidth) {
                current = std::move(candidate);
                haveCurrent = true;
                continue;
            }
            if (haveCurrent) lines.push_back(current);
            current.clear();
            haveCurrent = true;
            std::size_t wp = 0;
            while (wp < word.size()) {
                const std::size_t cs = wp;
                core::decodeUtf8(word, wp);
                std::string next = current + word.substr(cs, wp - cs);
                // A character is placed even on an empty line, so a single glyph wider than
                // maxWidth gets its own line and the loop always advances.
                if (!current.empty() && impl_->width(next) > maxWidth) {
                    lines.push_back(current);
                    current = word.substr(cs, wp - cs);
                } else {
                    current = std::move(next);
                }
            }
        }
        lines.push_back(current);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

std::string PdfCanvas::fit(std::string_view text, double maxWidth) {
    if (impl_->width(text) <= maxWidth) return std::string(text);
    static constexpr std::string_view kEllipsis = "\u2026";
    // The longest prefix that fits with the ellipsis, found by halving over character ends.
    std::vector<std::size_t> ends;
    for (std::size_t p = 0; p < text.size();) {
        core::decodeUtf8(text, p);
        ends.push_back(p);
    }
    // lo and hi count whole characters; mid rounds up so lo = mid always makes progress. For
    // "abcdef" where only "abc…" fits, the search settles on lo = 3.
    std::size_t lo = 0, hi = ends.size();  // prefix of ends[k - 1] bytes; k = 0 is empty
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        std::string candidate(text.substr(0, ends[mid - 1]));
        candidate += kEllipsis;
        if (impl_->width(candidate) <= maxWidth) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    // With lo = 0 nothing is kept and the result is the ellipsis alone; trailing spaces are
    // dropped before the ellipsis is added.
    std::string out(text.substr(0, lo == 0 ? 0 : ends[lo - 1]));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out + std::string(kEllipsis);
}

void PdfCanvas::footerLine(std::string_view left, double xLeft, std::string_view right,
                           double xRight, double y, double gap) {
    // Left's room runs from xLeft to the start of the right text, minus the gap: from 20 to 190
    // with a 30 mm right text and gap 6, left gets 134 mm.
    text(fit(left, xRight - xLeft - textWidth(right) - gap), xLeft, y);
    text(right, xRight, y, Align::Right);
}

void PdfCanvas::text(std::string_view text, double x, double y, Align align) {
    auto& m = *impl_;
    m.requirePage();
    const auto runs = splitRuns(text);
    double total = 0;
    std::vector<double> widths;
    for (const auto& run : runs) {
        // Run widths are measured first so the starting x can be shifted for centre or right
        // alignment.
        widths.push_back(m.runWidth(run));
        total += widths.back();
    }
    // For example, a 40 mm text centred at x = 100 starts at 80.
    double cx = align == Align::Left ? x : align == Align::Center ? x - total / 2 : x - total;
    m.setRgb(HPDF_Page_SetRGBFill, m.textColor);
    HPDF_Page_BeginText(m.page);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // Each run gets its own font and position; cx advances by the measured run width so runs
        // join without gaps.
        HPDF_Page_SetFontAndSize(m.page, m.fontFor(runs[i]), static_cast<HPDF_REAL>(m.sizePt));
        HPDF_Page_TextOut(m.page, m.px(cx), m.py(y), runs[i].bytes.c_str());
        cx += widths[i];
    }
    HPDF_Page_EndText(m.page);
}

void PdfCanvas::textLines(const std::vector<std::string>& lines, double x, double y,
                          double lineHeight) {
    for (std::size_t i = 0; i < lines.size(); ++i) text(lines[i], x, y + lineHeight * i);
}

void PdfCanvas::image(const CheckedImage& img, double x, double y, double w, double h) {
    auto& m = *impl_;
    m.requirePage();
    HPDF_Image handle = nullptr;
    // A cached handle is reused; otherwise JPEG data is embedded as is, and raw RGB is embedded
    // with the alpha plane, when present, attached as a soft mask.
    if (const auto it = m.images.find(&img); it != m.images.end()) {
        handle = it->second;
    } else if (img.kind == CheckedImage::Kind::Jpeg) {
        handle = HPDF_LoadJpegImageFromMem(m.doc, img.jpeg.data(),
                                           static_cast<HPDF_UINT>(img.jpeg.size()));
    } else {
        handle = HPDF_LoadRawImageFromMem(m.doc, img.rgb.data(), img.width, img.height,
                                          HPDF_CS_DEVICE_RGB, 8);
        if (handle && !img.alpha.empty()) {
            HPDF_Image mask = HPDF_LoadRawImageFromMem(m.doc, img.alpha.data(), img.width,
                                                       img.height, HPDF_CS_DEVICE_GRAY, 8);
            if (mask) HPDF_Image_AddSMask(handle, mask);
        }
    }
    // Either loader returning nothing throws ImageError, and nothing is cached.
    if (!handle) throw ImageError();
    m.images[&img] = handle;
    // As with rect, the image is placed by its lower-left corner at y + h and stretched to w × h.
    HPDF_Page_DrawImage(m.page, handle, m.px(x), m.py(y + h), m.px(w), m.px(h));
}

std::vector<std::uint8_t> PdfCanvas::finish() {
    auto& m = *impl_;
    // The save runs only when no earlier error occurred; the check after it also catches errors
    // raised by the save itself.
    if (m.firstError.first == 0) HPDF_SaveToStream(m.doc);
    if (m.firstError.first != 0) {
        throw std::runtime_error("The PDF could not be written (libHaru error " +
                                 std::to_string(m.firstError.first) + ").");
    }
    const HPDF_UINT32 size = HPDF_GetStreamSize(m.doc);
    std::vector<std::uint8_t> out(size);
    HPDF_UINT32 read = size;
    // Rewinds the stream before reading it into the buffer; out is then trimmed to the bytes
    // actually read.
    HPDF_ResetStream(m.doc);
    HPDF_ReadFromStream(m.doc, out.data(), &read);
    out.resize(read);
    return out;
}

}  // namespace orvex::host
