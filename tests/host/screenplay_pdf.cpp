/*
 * Builds screenplay PDFs with libharu for tests, from Fountain text parsed by the core reader.
 * makeScreenplayPdf passes each element from the first scene heading onward to Writer, which does
 * its own layout: it counts rows on the current page against a capacity, opens a new page when an
 * element would not fit, and carries dialogue over a break with (MORE) and a CONT'D cue.
 * makeTypesetScreenplayPdf instead draws lines at the page and row that core::typesetLines already
 * chose, after a title page. All text passes through toWinAnsi because the standard Courier face
 * takes WinAnsi bytes. makeImageOnlyPdf draws only a filled rectangle, so its page holds no text.
 */
#include "screenplay_pdf.hpp"

#include <hpdf.h>

#include <stdexcept>
#include <string>

#include "core/analysis/page_layout.hpp"
#include "core/analysis/parser.hpp"
#include "core/common/utf8.hpp"
#include "core/revisions/scene_matching.hpp"

namespace orvex::testing {

namespace {

using core::ElementType;

// US Letter in PDF points at 72 per inch: 8.5 by 11 inches.
constexpr float kPageWidth = 612;
constexpr float kPageHeight = 792;
constexpr float kFontSize = 12;
constexpr float kLineHeight = 12;
constexpr float kCharWidth = 7.2F;  // Courier 12 pt advance
// The first baseline sits one inch below the top edge: 792 minus 72 is 720.
constexpr float kTop = kPageHeight - 72;
constexpr float kActionX = 108;      // 1.5 in
constexpr float kDialogueX = 180;    // 2.5 in
constexpr float kParenX = 223;       // 3.1 in
constexpr float kCueX = 266;         // 3.7 in
constexpr float kTransitionX = 432;  // 6.0 in
constexpr float kLeftNumberX = 54;   // 0.75 in
constexpr float kRightNumberX = 540;
// Wrap widths in characters, not points: 60 Courier columns of 7.2 pt make 432 pt, six inches of
// action.
constexpr std::size_t kActionWidth = 60;
constexpr std::size_t kDialogueWidth = 35;

// UTF-8 to the WinAnsi bytes of the standard Courier face.
std::string toWinAnsi(std::string_view utf8) {
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // decodeUtf8 moves pos past the sequence it decoded, and that is the only thing that
        // advances this loop.
        const char32_t c = core::decodeUtf8(utf8, pos);
        switch (c) {
            // Curly single and double quotes and the en and em dash map to their WinAnsi codes
            // between 0x91 and 0x97.
            case 0x2018:
                out += '\x91';
                break;
            case 0x2019:
                out += '\x92';
                break;
            case 0x201C:
                out += '\x93';
                break;
            case 0x201D:
                out += '\x94';
                break;
            case 0x2013:
                out += '\x96';
                break;
            case 0x2014:
                out += '\x97';
                break;
            default:
                // WinAnsi holds Latin-1's printable upper half at the same codes.
                out += c < 0x80 || (c >= 0xA0 && c <= 0xFF) ? static_cast<char>(c) : '?';
        }
    }
    return out;
}

// Straight quotes to typographic ones, as screenwriting tools export them.
std::string typographic(std::string_view text) {
    std::string out;
    // Double quotes alternate between opening and closing across the whole text: in "go" and
    // "stop" the first and third quotes open and the second and fourth close.
    bool open = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\'') {
            // Every straight apostrophe becomes U+2019, wherever it stands in the word.
            out += "\u2019";
        } else if (text[i] == '"') {
            out += open ? "\u201C" : "\u201D";
            open = !open;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Greedy wrap counted in code points. With width 10, "one two three" gives "one two" (7), because
// adding " three" would make 13. A word wider than width is not split; it gets a line of its own.
std::vector<std::string> wrap(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        // The test only applies when the line already holds text, so an overlong word is still
        // placed and the loop cannot stall.
        if (!line.empty() && core::codePointCount(line) + 1 + core::codePointCount(word) > width) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
        // Skips the space after the word. At the last word, end equals the size, so start passes
        // the end and the loop stops.
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The document's bytes; the document is freed.
std::vector<std::uint8_t> savedAndFreed(HPDF_Doc doc) {
    // Renders into libharu's in-memory stream and copies it out. ReadFromStream sets size to the
    // number of bytes it actually read, and the vector is trimmed to that.
    HPDF_SaveToStream(doc);
    std::vector<std::uint8_t> out(HPDF_GetStreamSize(doc));
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(out.size());
    HPDF_ReadFromStream(doc, out.data(), &size);
    out.resize(size);
    // doc is freed here, so the caller must not use it afterwards.
    HPDF_Free(doc);
    return out;
}

// Lays out script elements one at a time on Letter pages, keeping the row within the current page.
// No page exists until the first element arrives. The writer owns the libharu document and frees
// it in its destructor.
class Writer {
  public:
    explicit Writer(int lineCapacity) : capacity_(lineCapacity) {
        doc_ = HPDF_New(nullptr, nullptr);
        if (doc_ == nullptr) throw std::runtime_error("HPDF_New failed");
        // The font handle belongs to doc_ and is used for every text call while doc_ lives.
        font_ = HPDF_GetFont(doc_, "Courier", "WinAnsiEncoding");
    }
    ~Writer() { HPDF_Free(doc_); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // The element type chooses the x position and the wrap width. Character, Parenthetical and
    // Transition text is drawn unwrapped, as a single line.
    void element(const core::ScriptElement& e) {
        switch (e.type) {
            case ElementType::SceneHeading:
                heading(e.text);
                break;
            case ElementType::Action:
                block(wrap(typographic(e.text), kActionWidth), kActionX);
                break;
            case ElementType::Character:
                cue(e.text);
                break;
            case ElementType::Parenthetical:
                // Parentheticals go through the dialogue path, so they can also trigger (MORE) and
                // CONT'D at a page break.
                dialogueLines({e.text}, kParenX);
                break;
            case ElementType::Dialogue:
                dialogueLines(wrap(typographic(e.text), kDialogueWidth), kDialogueX);
                break;
            case ElementType::Transition:
                block({e.text}, kTransitionX);
                break;
        }
    }

    int pages() const { return pageNumber_; }

    // Unlike savedAndFreed, this leaves the document owned by the Writer, which frees it later in
    // its destructor.
    std::vector<std::uint8_t> bytes() {
        if (HPDF_SaveToStream(doc_) != HPDF_OK) throw std::runtime_error("HPDF_SaveToStream");
        std::vector<std::uint8_t> out(HPDF_GetStreamSize(doc_));
        HPDF_UINT32 size = static_cast<HPDF_UINT32>(out.size());
        HPDF_ReadFromStream(doc_, out.data(), &size);
        out.resize(size);
        return out;
    }

  private:
    // Pages after the first get their number, such as "2.", at x 522 and y 756. line_ restarts at
    // row 0 for the body.
    void newPage() {
        page_ = HPDF_AddPage(doc_);
        HPDF_Page_SetWidth(page_, kPageWidth);
        HPDF_Page_SetHeight(page_, kPageHeight);
        ++pageNumber_;
        line_ = 0;
        if (pageNumber_ > 1)
            text(kRightNumberX - 18, kPageHeight - 36, std::to_string(pageNumber_) + ".");
    }

    // Example: line_ 3 gives 720 minus 3 times 12, which is 684.
    float y() const { return kTop - static_cast<float>(line_) * kLineHeight; }

    void text(float x, float atY, std::string_view utf8) {
        HPDF_Page_BeginText(page_);
        HPDF_Page_SetFontAndSize(page_, font_, kFontSize);
        HPDF_Page_TextOut(page_, x, atY, toWinAnsi(utf8).c_str());
        HPDF_Page_EndText(page_);
    }

    // Starts a new element: a blank line before it, and a new page when `lines` do not fit.
    void startElement(int lines) {
        // The 1 counts the blank separator row. Example with capacity 54, line_ 50 and 4 lines: 50
        // + 1 + 4 = 55 > 54, so a new page opens and the element starts at row 0 with no blank row
        // above it.
        if (page_ == nullptr || line_ + 1 + lines > capacity_) {
            newPage();
        } else if (line_ > 0) {
            ++line_;
        }
    }

    void heading(const std::string& heading) {
        // Reserves two rows although the heading uses one, so at least one more row remains below
        // the heading on its page.
        startElement(2);
        ++scene_;
        const std::string number = std::to_string(scene_);
        text(kLeftNumberX, y(), number);
        // Drawn in two pieces, the prefix on its own, as some tools do.
        const std::size_t split = heading.find(' ');
        text(kActionX, y(), heading.substr(0, split));
        // A heading with no space is drawn as a single piece.
        if (split != std::string::npos) {
            text(kActionX + static_cast<float>(split + 1) * kCharWidth, y(),
                 heading.substr(split + 1));
        }
        // The same number appears in both margins, at 54 on the left and 540 on the right.
        text(kRightNumberX, y(), number);
        ++line_;
    }

    // A block longer than the space left on a page breaks here without any cue; startElement has
    // already opened a fresh page if the whole block could not fit.
    void block(const std::vector<std::string>& lines, float x) {
        startElement(static_cast<int>(lines.size()));
        for (const std::string& l : lines) {
            if (line_ >= capacity_) newPage();
            text(x, y(), l);
            ++line_;
        }
    }

    void cue(const std::string& name) {
        // Like a heading, two rows are reserved, so a cue always has at least one row of speech
        // below it.
        startElement(2);
        // Kept so that a page break inside the following speech can repeat the name with CONT'D.
        speaker_ = name;
        text(kCueX, y(), name);
        ++line_;
    }

    // Dialogue continues its speech over a page break with (MORE) and a CONT'D cue.
    void dialogueLines(const std::vector<std::string>& lines, float x) {
        // There is no startElement call here, so dialogue and parentheticals follow the cue with
        // no blank row between them.
        for (const std::string& l : lines) {
            // Breaks one row early so that "(MORE)" fits on the last row. With capacity 54 at
            // line_ 53, 53 + 1 >= 54, so (MORE) goes on row 53 and the line moves to the new page
            // below the CONT'D cue.
            if (line_ + 1 >= capacity_) {
                text(kCueX, y(), "(MORE)");
                newPage();
                text(kCueX, y(), speaker_ + " (CONT'D)");
                ++line_;
            }
            text(x, y(), l);
            ++line_;
        }
    }

    HPDF_Doc doc_ = nullptr;
    HPDF_Font font_ = nullptr;
    // Null until the first element arrives, which is what makes startElement open the first page.
    HPDF_Page page_ = nullptr;
    // Rows of body text per page, taken from ScreenplayPdfOptions::lineCapacity.
    int capacity_;
    // The next free row on the current page, counted from the top margin.
    int line_ = 0;
    int pageNumber_ = 0;
    // Counts headings across all copies, so scene numbers keep rising in later copies.
    int scene_ = 0;
    std::string speaker_;
};

}  // namespace

std::vector<std::uint8_t> makeScreenplayPdf(std::string_view fountain,
                                            const ScreenplayPdfOptions& options) {
    std::vector<std::string> warnings;
    const auto elements = core::readElements(fountain, core::ScriptFormat::Fountain, warnings);
    Writer writer(options.lineCapacity);
    // Every copy reuses the same Writer, so page numbers and scene numbers continue from the
    // previous copy.
    for (int copy = 0; copy < options.copies; ++copy) {
        // This is reset for each copy, so every copy skips the title-page lines again.
        bool inScript = false;  // the title page lines before the first heading are not drawn
        for (const core::ScriptElement& e : elements) {
            // Once a heading has been seen, every later element is drawn, whatever its type.
            inScript = inScript || e.type == ElementType::SceneHeading;
            if (inScript) writer.element(e);
        }
    }
    if (options.pageCount != nullptr) *options.pageCount = writer.pages();
    // The bytes are copied out here, before writer's destructor frees the document.
    return writer.bytes();
}

// Pages and rows come already chosen from core::typesetLines, so this function only places text;
// it decides no capacity and no page breaks.
TypesetPdf makeTypesetScreenplayPdf(std::string_view fountain, std::string_view title,
                                    SceneNumberMargins margins) {
    std::vector<std::string> warnings;
    const auto elements = core::readElements(fountain, core::ScriptFormat::Fountain, warnings);
    const std::vector<core::SetLine> lines = core::typesetLines(elements);
    HPDF_Doc doc = HPDF_New(nullptr, nullptr);
    HPDF_Font font = HPDF_GetFont(doc, "Courier", "WinAnsiEncoding");
    auto draw = [&](HPDF_Page page, float x, float y, std::string_view utf8) {
        HPDF_Page_BeginText(page);
        HPDF_Page_SetFontAndSize(page, font, kFontSize);
        HPDF_Page_TextOut(page, x, y, toWinAnsi(utf8).c_str());
        HPDF_Page_EndText(page);
    };
    auto addPage = [&] {
        HPDF_Page page = HPDF_AddPage(doc);
        HPDF_Page_SetWidth(page, kPageWidth);
        HPDF_Page_SetHeight(page, kPageHeight);
        return page;
    };
    // The title page comes before the script pages and is not counted in pages.
    HPDF_Page titlePage = addPage();
    // The title sits 20 columns in from the action margin: 108 + 144 = 252.
    draw(titlePage, kActionX + 20 * kCharWidth, 500, title);
    draw(titlePage, kActionX + 22 * kCharWidth, 470, "Written by");
    int pages = 0;
    HPDF_Page page = nullptr;
    int scene = 0;
    for (const core::SetLine& l : lines) {
        // l.page is zero-based, so page 0 needs pages to reach 1. A jump of two page indices
        // creates the page in between, left blank.
        while (pages <= l.page) {
            page = addPage();
            ++pages;
            // Script page 1 carries no number; from page 2 onward the number is drawn at the top
            // right.
            if (pages > 1)
                draw(page, kRightNumberX - 18, kPageHeight - 36, std::to_string(pages) + ".");
        }
        // Baselines sit a line's height below the top of their row.
        const float y = kTop - static_cast<float>(l.row + 1) * kLineHeight + 2;
        // indent is counted in Courier columns: an indent of 10 places the line at 108 + 72 = 180.
        const float x = kActionX + static_cast<float>(l.indent) * kCharWidth;
        if (l.role != core::LineRole::Heading) {
            draw(page, x, y, typographic(l.text));
            continue;
        }
        // When the heading carries no Fountain number, its place in the script is printed instead;
        // for example, a third heading without a number shows "3".
        const core::NumberedHeading heading = core::splitSceneNumber(l.text);
        // Every heading advances the count, even one with its own number, so later unnumbered
        // headings keep their place.
        ++scene;
        const std::string number = heading.number.empty() ? std::to_string(scene) : heading.number;
        draw(page, x, y, typographic(heading.heading));
        // Both draws the number on each side, Left skips the right margin, and Right skips the
        // left margin.
        if (margins != SceneNumberMargins::Right) draw(page, kLeftNumberX, y, number);
        if (margins != SceneNumberMargins::Left) draw(page, kRightNumberX, y, number);
    }
    // pages counts only script pages; the title page is not included.
    return {savedAndFreed(doc), pages};
}

// No text is drawn, so text extraction from this page finds nothing.
std::vector<std::uint8_t> makeImageOnlyPdf() {
    HPDF_Doc doc = HPDF_New(nullptr, nullptr);
    HPDF_Page page = HPDF_AddPage(doc);
    HPDF_Page_Rectangle(page, 72, 72, 300, 400);
    HPDF_Page_Fill(page);
    return savedAndFreed(doc);
}

}  // namespace orvex::testing
