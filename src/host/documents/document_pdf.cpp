/*
 * Lays out a filled document template on a PdfCanvas from top to bottom, tracking a single running
 * y position. renderTemplatePdf first copies the signatures, names any unnamed drawn ones and
 * decodes every drawn image, so an image failure throws before any page exists. It then hands
 * everything to DocumentDrawing. DocumentDrawing::draw paints the branded first page, renders each
 * layout block in order, adds the signature record pages when there are signatures, writes the
 * last footer and returns the finished bytes. Most blocks call ensure before drawing; when the
 * block would pass the bottom limit, ensure closes the current page with its footer and opens a
 * new one.
 */
#include "host/documents/document_pdf.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>

#include "core/common/case_mapping.hpp"
#include "core/common/utf8.hpp"
#include "host/documents/signature_image.hpp"
#include "host/pdf/pdf_canvas.hpp"

namespace orvex::host {

using core::BlockType;
using core::CapturedSignature;
using core::LayoutBlock;

namespace {

constexpr Rgb kGold{180, 140, 40};
constexpr Rgb kInk{22, 22, 24};
constexpr Rgb kGrey{110, 106, 98};
constexpr Rgb kRule{210, 204, 190};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBand{14, 14, 16};
constexpr Rgb kBrandSubtitle{180, 176, 168};
constexpr Rgb kBoxFill{248, 246, 242};

// Layout distances share the canvas unit, which drawMark's comment gives as millimetres. kMargin
// is the left and right margin, so the text width w is the page width less 36.
constexpr double kMargin = 18;
constexpr double kBottomLimit = 16;  // distance from the page bottom that forces a new page
// The baseline step of body text in para and bullets. A blank paragraph line advances only 0.45 of
// it, which is 2.16.
constexpr double kParaLine = 4.8;
constexpr double kSignatureBoxHeight = 22;

const char* const kRecordBandText = "ORVEX STUDIO — ELECTRONIC SIGNATURE RECORD";
const char* const kRecordIntro =
    "The following electronic signature(s) were applied in ORVEX-Studio. This is not a "
    "cryptographic certificate; it records intent and timing for production workflow.";

std::string upper(std::string_view text) {
    return core::toUpper(text);
}

// The mark: the dark rounded tile with its faint gold edge and three stacked gold layers,
// drawn from the interface's 32-unit icon at 16 × 16 mm.
void drawMark(PdfCanvas& pdf, double x, double y) {
    // Scale from the 32-unit icon grid to the 16 mm tile: one grid unit is 0.5, so the 7-unit
    // corner radius becomes 3.5.
    const double s = 16.0 / 32.0;
    pdf.setFillColor({28, 22, 16});
    pdf.setStrokeColor({28, 22, 16});
    pdf.roundedRect(x, y, 32 * s, 32 * s, 7 * s, PaintStyle::Fill);
    pdf.setStrokeColor({102, 83, 32});  // gold at 40 % over the tile
    pdf.setLineWidth(1 * s);
    // The edge is inset by half a unit and shrunk by one, so the 1-unit stroke centred on it stays
    // inside the filled tile.
    pdf.roundedRect(x + 0.5 * s, y + 0.5 * s, 31 * s, 31 * s, 6.5 * s, PaintStyle::Stroke);
    pdf.setStrokeColor({212, 175, 55});
    pdf.setLineWidth(1.8 * s);
    // P maps an icon-grid point to page coordinates; for example, P(16, 7) is (x + 8, y + 3.5).
    auto P = [&](double u, double v) { return std::pair<double, double>(x + u * s, y + v * s); };
    // This traces the four sides of the top layer and runs on into its first side again; the two
    // open polylines below are the lower layers.
    pdf.polyline({P(16, 7), P(6, 12), P(16, 17), P(26, 12), P(16, 7), P(6, 12)});
    pdf.polyline({P(6, 16), P(16, 21), P(26, 16)});
    pdf.polyline({P(6, 20), P(16, 25), P(26, 20)});
}

// Holds references to the template, fill, signatures and decoded images of one render, and owns
// the canvas. The referenced objects must outlive it, which renderTemplatePdf ensures by drawing
// from a temporary.
class DocumentDrawing {
  public:
    DocumentDrawing(const core::DocumentTemplate& tpl, const core::TemplateFill& fill,
                    const std::vector<CapturedSignature>& signatures,
                    const std::map<const CapturedSignature*, CheckedImage>& images)
        : tpl_(tpl), fill_(fill), signatures_(signatures), images_(images) {
        // The page size is read from the canvas once; w is the text width between the two margins.
        W = pdf_.pageWidth();
        H = pdf_.pageHeight();
        w = W - 2 * kMargin;
    }

    // The order matters. ensure and recordPage write the footer of every page they leave, so the
    // footer call here serves only the last page; without it, the final page would have no footer.
    std::vector<std::uint8_t> draw(const std::vector<LayoutBlock>& blocks) {
        firstPage();
        for (const auto& b : blocks) block(b);
        if (!signatures_.empty()) recordPage();
        footer();
        return pdf_.finish();
    }

  private:
    const core::DocumentTemplate& tpl_;
    const core::TemplateFill& fill_;
    const std::vector<CapturedSignature>& signatures_;
    const std::map<const CapturedSignature*, CheckedImage>& images_;
    PdfCanvas pdf_;
    // W and H are the page size; w is the usable text width.
    double W = 0, H = 0, w = 0;
    // y increases down the page. The start of 38 places the first block below the 28-high header
    // band and its 1.2-high gold rule.
    double y = 38;
    // The footer prints this number. The first page counts as 1, and each newPage adds one.
    int pageNumber = 1;

    void font(Face face, double pt, Rgb colour) {
        pdf_.setFont(face, pt);
        pdf_.setTextColor(colour);
    }
    // Paints a fresh white page and moves y to `top`. Callers must write the old page's footer
    // first, because footer reads pageNumber before this increments it.
    void newPage(double top) {
        pdf_.addPage();
        pdf_.setFillColor(kWhite);
        pdf_.rect(0, 0, W, H, PaintStyle::Fill);
        ++pageNumber;
        y = top;
    }
    // Breaks the page when `room` more height would pass H - kBottomLimit. For example, at y = H -
    // 20 with room 12 the block would end at H - 8, so the footer is written and y restarts at 18.
    // Because the footer changes font and stroke, callers set their own font after calling this.
    void ensure(double room) {
        if (y + room > H - kBottomLimit) {
            footer();
            newPage(18);
        }
    }
    void rule(double x1, double yy, double x2, double width, Rgb colour) {
        pdf_.setStrokeColor(colour);
        pdf_.setLineWidth(width);
        pdf_.line(x1, yy, x2, yy);
    }

    // Unlike newPage, this does not increment pageNumber, which already starts at 1. It paints the
    // dark band with a gold rule under it, the mark, the brand text beside the mark and the
    // template category right-aligned at the margin.
    void firstPage() {
        pdf_.addPage();
        pdf_.setFillColor(kWhite);
        pdf_.rect(0, 0, W, H, PaintStyle::Fill);
        pdf_.setFillColor(kBand);
        pdf_.rect(0, 0, W, 28, PaintStyle::Fill);
        pdf_.setFillColor(kGold);
        pdf_.rect(0, 28, W, 1.2, PaintStyle::Fill);
        drawMark(pdf_, kMargin, 5);
        font(Face::HelveticaBold, 11, kGold);
        pdf_.text("ORVEX STUDIO", kMargin + 20, 12);
        font(Face::Helvetica, 8, kBrandSubtitle);
        pdf_.text("Production Documents", kMargin + 20, 18);
        font(Face::Helvetica, 8, kGold);
        pdf_.text(upper(tpl_.category), W - kMargin, 14, Align::Right);
    }

    // The rule and the footer text sit 12 and 7 above the page bottom, inside the strip that
    // ensure keeps free. A blank or whitespace-only project title prints as Production.
    void footer() {
        rule(18, H - 12, W - 18, 0.2, kRule);
        font(Face::Helvetica, 7.5, kGrey);
        const std::string title =
            core::trimJs(fill_.projectTitle).empty() ? "Production" : fill_.projectTitle;
        pdf_.footerLine("ORVEX Studio  ·  " + title + "  ·  " + tpl_.name, 18,
                        "Page " + std::to_string(pageNumber), W - 18, H - 7);
    }

    void block(const LayoutBlock& b) {
        // A block without text draws empty text rather than failing.
        const std::string text = b.text.value_or("");
        switch (b.type) {
            case BlockType::Title: {
                // The title wraps to the text width at 7 per line plus 2 after it; for example,
                // two lines advance y by 16.
                ensure(16);
                font(Face::HelveticaBold, 18, kInk);
                const auto lines = pdf_.wrap(text, w);
                pdf_.textLines(lines, kMargin, y, 7);
                y += 7 * static_cast<double>(lines.size()) + 2;
                break;
            }
            case BlockType::Subtitle:
                ensure(8);
                font(Face::Helvetica, 10, kGrey);
                pdf_.text(text, kMargin, y);
                y += 8;
                break;
            case BlockType::Meta:
                meta(b.rows.value_or(std::vector<core::LabelValue>{}));
                break;
            case BlockType::Heading:
                ensure(12);
                // The heading text sits 2 below the previous block, the short 28-wide gold rule 6
                // under the text, and the next block 5 below the rule.
                y += 2;
                font(Face::HelveticaBold, 11, kGold);
                pdf_.text(upper(text), kMargin, y);
                y += 6;
                rule(kMargin, y, kMargin + 28, 0.25, kGold);
                y += 5;
                break;
            case BlockType::Para:
                para(text);
                break;
            case BlockType::Bullet:
                bullets(b.items.value_or(std::vector<std::string>{}));
                break;
            case BlockType::Field:
                field(b);
                break;
            case BlockType::FieldRow:
                fieldRow(b.fields.value_or(std::vector<core::LabelValue>{}));
                break;
            case BlockType::Checkbox:
                checkboxes(b.items.value_or(std::vector<std::string>{}));
                break;
            case BlockType::Signature:
                signatureRow(b.slots.value_or(std::vector<core::BlockSlot>{}));
                break;
            case BlockType::Note: {
                ensure(10);
                font(Face::HelveticaOblique, 9, kGrey);
                const auto lines = pdf_.wrap(text, w);
                pdf_.textLines(lines, kMargin, y, 4.2);
                y += 4.2 * static_cast<double>(lines.size()) + 3;
                break;
            }
            case BlockType::Spacer:
                // A spacer defaults to 4 and does not call ensure, so it can move y past the
                // bottom limit; the next block's ensure then breaks the page.
                y += b.h.value_or(4);
                break;
        }
    }

    void meta(const std::vector<core::LabelValue>& rows) {
        // Reserves 8 plus 6 per row up front so the rows start on the same page as the top rule.
        // Rows that wrap to several lines use more than 6 each.
        ensure(8 + 6 * static_cast<double>(rows.size()));
        rule(kMargin, y, W - kMargin, 0.3, kRule);
        y += 5;
        for (const auto& row : rows) {
            // A label wider than its 48 mm column wraps within it rather than run into the value.
            font(Face::HelveticaBold, 9, kGrey);
            const auto labelLines = pdf_.wrap(upper(row.label), 46);
            pdf_.textLines(labelLines, kMargin, y, 4.5);
            font(Face::Helvetica, 10, kInk);
            // Values start 48 right of the margin and wrap at w - 50, beside the label column.
            const auto lines = pdf_.wrap(row.value.value_or(""), w - 50);
            pdf_.textLines(lines, kMargin + 48, y, 4.5);
            const std::size_t tallest = std::max(labelLines.size(), lines.size());
            // A row is at least 6 high, otherwise 4.5 per line of its taller column. For example,
            // a one-line label beside a three-line value advances y by 13.5.
            y += std::max(6.0, 4.5 * static_cast<double>(tallest));
        }
        y += 2;
        rule(kMargin, y, W - kMargin, 0.3, kRule);
        y += 7;
    }

    void para(const std::string& text) {
        font(Face::Helvetica, 10, kInk);
        // Split at line feeds (CR LF counts as one); empty lines stay as short gaps.
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (true) {
            const std::size_t nl = text.find('\n', start);
            std::string part =
                text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            // Dropping a trailing CR makes a CR LF pair split like a lone line feed. A text ending
            // in a line feed yields a final empty part, which becomes one more short gap.
            if (!part.empty() && part.back() == '\r') part.pop_back();
            if (part.empty()) {
                lines.emplace_back();
            } else {
                for (auto& l : pdf_.wrap(part, w)) lines.push_back(std::move(l));
            }
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        // Page breaks are checked for each output line, so a long paragraph continues across
        // pages.
        for (const auto& l : lines) {
            ensure(kParaLine + 2);
            if (l.empty()) {
                y += kParaLine * 0.45;
            } else {
                // The font is set again because ensure may have just drawn a footer in its smaller
                // grey font.
                font(Face::Helvetica, 10, kInk);
                pdf_.text(l, kMargin, y);
                y += kParaLine;
            }
        }
        y += 3;
    }

    void bullets(const std::vector<std::string>& items) {
        for (const auto& item : items) {
            font(Face::Helvetica, 10, kInk);
            // The lines are measured in the body font first so ensure can keep the whole item on
            // one page. The font is then set again because a footer may have changed it. Text is
            // indented 5 past the bullet and wraps at w - 6.
            const auto lines = pdf_.wrap(item, w - 6);
            ensure(kParaLine * static_cast<double>(lines.size()) + 2);
            font(Face::Helvetica, 10, kInk);
            pdf_.text("•", kMargin, y);
            pdf_.textLines(lines, kMargin + 5, y, kParaLine);
            y += kParaLine * static_cast<double>(lines.size()) + 1.5;
        }
        y += 2;
    }

    void field(const LayoutBlock& b) {
        ensure(12);
        font(Face::HelveticaBold, 8, kGrey);
        pdf_.text(upper(b.label.value_or("")), kMargin, y);
        y += 4.5;
        font(Face::Helvetica, 10, kInk);
        // A field without a value prints 32 underscores as a blank line.
        const auto lines = pdf_.wrap(b.value.value_or(std::string(32, '_')), w);
        pdf_.textLines(lines, kMargin, y, 4.5);
        y += 4.5 * static_cast<double>(lines.size()) + 4;
    }

    void fieldRow(const std::vector<core::LabelValue>& fields) {
        ensure(14);
        // n is at least 1, so an empty row does not divide by zero; such a row still advances y by
        // 9.5 (one label line of 4.5 plus 5).
        const double n = static_cast<double>(std::max<std::size_t>(fields.size(), 1));
        const double c = w / n;
        const double top = y;
        // Labels wrap within their column; the values of the row start together below the
        // tallest label.
        font(Face::HelveticaBold, 8, kGrey);
        std::vector<std::vector<std::string>> labels;
        std::size_t labelHeight = 1;
        for (const auto& field : fields) {
            labels.push_back(pdf_.wrap(upper(field.label), c - 4));
            labelHeight = std::max(labelHeight, labels.back().size());
        }
        // labelHeight starts at 1, so values never overlap the first label line. For example,
        // labels of 1, 2 and 1 lines put every value 9 below the row's top.
        const double valueTop = top + 4.5 * static_cast<double>(labelHeight);
        std::size_t tallest = 0;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const double x = kMargin + static_cast<double>(i) * c;
            font(Face::HelveticaBold, 8, kGrey);
            pdf_.textLines(labels[i], x, top, 4.5);
            font(Face::Helvetica, 10, kInk);
            // A missing value shows 12 underscores; each column wraps at its width less 4, which
            // leaves a gap between columns.
            const auto lines = pdf_.wrap(fields[i].value.value_or(std::string(12, '_')), c - 4);
            pdf_.textLines(lines, x, valueTop, 4.5);
            tallest = std::max(tallest, lines.size());
        }
        // The row ends 5 below its tallest value.
        y = valueTop + 4.5 * static_cast<double>(tallest) + 5;
    }

    void checkboxes(const std::vector<std::string>& items) {
        for (const auto& item : items) {
            ensure(7);
            pdf_.setStrokeColor(kInk);
            pdf_.setLineWidth(0.25);
            // The 3.5-square box spans y - 3.2 to y + 0.3, level with the first text line at y.
            // The text starts 6 to the right and wraps at w - 7.
            pdf_.rect(kMargin, y - 3.2, 3.5, 3.5, PaintStyle::Stroke);
            font(Face::Helvetica, 10, kInk);
            const auto lines = pdf_.wrap(item, w - 7);
            pdf_.textLines(lines, kMargin + 6, y, 4.5);
            y += std::max(6.0, 4.5 * static_cast<double>(lines.size()));
        }
        y += 3;
    }

    // Searches the list by slot id. With duplicate ids the first signature listed wins; an
    // unsigned slot gets null.
    const CapturedSignature* signatureFor(const std::string& slotId) const {
        for (const auto& s : signatures_) {
            if (s.slotId == slotId) return &s;
        }
        return nullptr;
    }
    // The map is keyed by address, so `s` must be an element of the same vector the images were
    // decoded from; a copy would not be found.
    const CheckedImage* imageOf(const CapturedSignature& s) const {
        const auto it = images_.find(&s);
        return it == images_.end() ? nullptr : &it->second;
    }
    // Whitespace-only typed text falls back to the signer's name.
    static std::string typedOrName(const CapturedSignature& s) {
        const std::string typed = s.typedText.value_or("");
        return !core::trimJs(typed).empty() ? typed : s.signerName;
    }
    static std::string signerOrDash(const CapturedSignature& s) {
        return s.signerName.empty() ? "—" : s.signerName;
    }

    void signatureRow(const std::vector<core::BlockSlot>& slots) {
        // As in fieldRow, n is at least 1. Each box is its column width less 8, which leaves the
        // gap between boxes; for example, two slots give columns of w/2 and boxes of w/2 - 8.
        const double n = static_cast<double>(std::max<std::size_t>(slots.size(), 1));
        const double c = w / n;
        // Reserves 42: the 4 of top space plus the 38 the row advances.
        ensure(42);
        y += 4;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const double x = kMargin + static_cast<double>(i) * c;
            const double b = c - 8;
            pdf_.setFillColor(kBoxFill);
            pdf_.setStrokeColor(kRule);
            pdf_.setLineWidth(0.25);
            pdf_.roundedRect(x, y, b, kSignatureBoxHeight, 1, PaintStyle::FillStroke);
            const CapturedSignature* sig = signatureFor(slots[i].id);
            if (sig) {
                // A decoded image takes precedence, inset 3 within the 22-high box. Otherwise a
                // Type-mode signature prints its typed text or name centred in Times italic, and
                // an unsigned slot keeps an empty box.
                if (const CheckedImage* img = imageOf(*sig)) {
                    pdf_.image(*img, x + 3, y + 3, b - 6, 16);
                } else if (sig->mode == core::SignatureMode::Type && !typedOrName(*sig).empty()) {
                    font(Face::TimesItalic, 16, kInk);
                    pdf_.text(typedOrName(*sig), x + b / 2, y + 13, Align::Center);
                }
            }
            pdf_.setStrokeColor(kInk);
            pdf_.setLineWidth(0.35);
            // The signing line runs 20 below the box top and 2 inside each side, above the label
            // at 26 and the signing stamp at 30.
            pdf_.line(x + 2, y + 20, x + b - 2, y + 20);
            font(Face::Helvetica, 7.5, kGrey);
            // The signature's own role label replaces the slot's label when it is not empty.
            pdf_.text(sig && !sig->roleLabel.empty() ? sig->roleLabel : slots[i].label, x, y + 26);
            if (sig) {
                font(Face::Helvetica, 6.5, kGrey);
                pdf_.text("Digitally signed by " + signerOrDash(*sig) + " · " +
                              localDateTime(sig->signedAt),
                          x, y + 30);
            }
        }
        y += 38;
    }

    // Closes the form page with its footer, then starts the record on a fresh page with a shorter
    // 18-high band and y at 30. Each signature gets a rule, its role or slot id, six labelled
    // lines wrapped to the text width, and then its image at 40 by 14 or its typed text.
    void recordPage() {
        footer();
        newPage(30);
        pdf_.setFillColor(kBand);
        pdf_.rect(0, 0, W, 18, PaintStyle::Fill);
        font(Face::HelveticaBold, 10, kGold);
        pdf_.text(kRecordBandText, kMargin, 12);
        font(Face::HelveticaBold, 14, kInk);
        pdf_.text("Signature attestation", kMargin, y);
        y += 8;
        font(Face::Helvetica, 9, kGrey);
        pdf_.textLines(pdf_.wrap(kRecordIntro, w), kMargin, y, 4.5);
        y += 14;
        for (const auto& s : signatures_) {
            // Instead of calling ensure, this starts a new page when less than 40 remains at the
            // bottom; the check runs once per entry, before any of its lines.
            if (y > H - 40) {
                footer();
                newPage(20);
            }
            rule(kMargin, y, W - kMargin, 0.2, kRule);
            y += 6;
            font(Face::HelveticaBold, 10, kInk);
            pdf_.text(s.roleLabel.empty() ? s.slotId : s.roleLabel, kMargin, y);
            y += 5;
            font(Face::Helvetica, 9, kGrey);
            const std::string lines[] = {
                "Signer name: " + signerOrDash(s),
                std::string("Method: ") +
                    (s.mode == core::SignatureMode::Draw ? "Drawn signature" : "Typed signature"),
                "Signed at: " + localDateTime(s.signedAt),
                "Document type: " + (s.documentType.empty() ? tpl_.name : s.documentType),
                "Project: " + fill_.projectTitle,
                "Slot id: " + s.slotId,
            };
            for (const auto& l : lines) {
                for (const auto& part : pdf_.wrap(l, w)) {
                    pdf_.text(part, kMargin, y);
                    y += 4.5;
                }
            }
            if (const CheckedImage* img = imageOf(s)) {
                pdf_.image(*img, kMargin, y, 40, 14);
                y += 18;
            } else if (!typedOrName(s).empty()) {
                font(Face::TimesItalic, 14, kInk);
                pdf_.text(typedOrName(s), kMargin, y + 4);
                y += 12;
            }
            y += 4;
        }
    }
};

}  // namespace

// Reads only year through second: fractional seconds and the zone suffix are ignored, and the
// fields are taken as UTC. If fewer than six fields match, the input is returned unchanged.
std::string localDateTime(const std::string& isoUtc) {
    std::tm utc{};
    if (std::sscanf(isoUtc.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &utc.tm_year, &utc.tm_mon,
                    &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec) != 6) {
        return isoUtc;
    }
    // std::tm counts years from 1900 and months from 0.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    // timegm reads the broken-down fields as UTC; localtime_r converts that instant to this
    // machine's time zone.
    const std::time_t t = timegm(&utc);
    std::tm local{};
    localtime_r(&t, &local);
    // Midnight and noon show as 12: local hour 0 gives 12 AM, 12 gives 12 PM, and 15 gives 3 PM.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char buf[64];
    // Month, day and hour are not zero-padded; minutes and seconds are.
    std::snprintf(buf, sizeof buf, "%d/%d/%d, %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, hour12, local.tm_min, local.tm_sec,
                  local.tm_hour < 12 ? "AM" : "PM");
    return buf;
}

std::vector<std::uint8_t> renderTemplatePdf(const core::DocumentTemplate& tpl,
                                            const core::TemplateFill& fill,
                                            const std::vector<LayoutBlock>& blocks,
                                            const std::vector<CapturedSignature>& signatures) {
    // Decode every drawn signature first: a bad image stops here, before any drawing.
    // A drawn signature without a name is recorded as signed by "Signed party".
    std::vector<CapturedSignature> named = signatures;
    for (auto& s : named) {
        if (s.mode == core::SignatureMode::Draw && core::trimJs(s.signerName).empty()) {
            s.signerName = "Signed party";
        }
    }
    // The keys are addresses inside `named`, which is never resized after this point, so they stay
    // valid for DocumentDrawing's lookups.
    std::map<const CapturedSignature*, CheckedImage> images;
    for (const auto& s : named) {
        if (s.mode != core::SignatureMode::Draw) continue;
        // A drawn signature with no data URL throws the same ImageError as an undecodable one.
        if (!s.imageDataUrl) throw ImageError();
        images.emplace(&s, decodeImageDataUrl(*s.imageDataUrl));
    }
    // `named` and `images` outlive the temporary DocumentDrawing, which holds references to both.
    return DocumentDrawing(tpl, fill, named, images).draw(blocks);
}

}  // namespace orvex::host
