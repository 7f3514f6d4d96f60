/*
 * Reads a PDF's printed lines through the fallback extractor and ties each line of the extracted
 * text to the printed line it came from, so scene lengths can be measured on the PDF's own pages.
 * The extract_pdf_script functions extract the text first, then measure the pages of the same
 * bytes against it, then remember the pair. printedPagesOf later finds those pages again by the
 * exact text. The remembered pairs live in one process-wide deque of at most four entries, newest
 * first, and remember and printedPagesOf share one mutex over it.
 */
#include "host/intake/printed_pages.hpp"

#include <deque>
#include <mutex>

#include "host/intake/file_bytes.hpp"
#include "host/intake/intake_messages.hpp"
#include "host/intake/page_furniture.hpp"
#include "host/intake/pdf_extraction.hpp"
#include "host/platform/lazy_host.hpp"

namespace orvex::host {

namespace {

// A line's letters and digits, upper-cased: what two extractions of one printed line share
// whatever their spacing, hyphenation and quote marks.
std::string squeezed(std::string_view line) {
    // Only ASCII letters and digits survive, upper-cased: "int. house-day" becomes "INTHOUSEDAY",
    // and any byte above 0x7F is dropped.
    std::string out;
    out.reserve(line.size());
    for (const char c : line) {
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 'a' + 'A');
        } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            out += c;
        }
    }
    return out;
}

// Digits followed by at most two more characters, one trailing dot ignored: "12", "12A." and
// "101AB" qualify, while "A12" and "12ABC" do not.
bool isSceneNumberWord(std::string_view word) {
    if (!word.empty() && word.back() == '.') word.remove_suffix(1);
    std::size_t digits = 0;
    while (digits < word.size() && word[digits] >= '0' && word[digits] <= '9') ++digits;
    return digits > 0 && word.size() - digits <= 2;
}

// A printed line less scene numbers at either end.
std::string_view withoutSceneNumbers(std::string_view text) {
    // Only the first and last words are tested, so "12 INT. HOUSE - DAY 12" becomes "INT. HOUSE -
    // DAY"; a line with no space is kept whole.
    const std::size_t first = text.find(' ');
    if (first != std::string_view::npos && isSceneNumberWord(text.substr(0, first)))
        text.remove_prefix(first + 1);
    const std::size_t last = text.rfind(' ');
    if (last != std::string_view::npos && isSceneNumberWord(text.substr(last + 1)))
        text = text.substr(0, last);
    return text;
}

// "IE" is what a squeezed "I/E." heading starts with.
bool startsLikeHeading(std::string_view squeezedText) {
    return squeezedText.starts_with("INT") || squeezedText.starts_with("EXT") ||
           squeezedText.starts_with("IE");
}

struct BodyLine {
    int page;
    double top, bottom;
    std::string key;  // squeezed text
};

// A text line is looked for only this many printed lines past the cursor; when it is not found it
// stays unplaced and the cursor does not move, so one unmatched line cannot pull later lines out
// of order.
constexpr std::size_t kSearchWindow = 60;

struct Remembered {
    std::string text;
    std::shared_ptr<const core::PrintedPages> printed;
};

std::mutex& memoryMutex() {
    static std::mutex m;
    return m;
}
std::deque<Remembered>& memory() {
    static std::deque<Remembered> m;
    return m;
}

void remember(const PdfScript& script) {
    // Nothing is remembered when the pages could not be read, so printedPagesOf never returns a
    // null entry.
    if (!script.printed) return;
    const std::lock_guard lock(memoryMutex());
    memory().push_front({script.text, script.printed});
    // The newest goes to the front and the fifth is dropped, keeping at most four.
    if (memory().size() > 4) memory().pop_back();
}

}  // namespace

core::PrintedPages measurePrintedPages(const std::vector<PdfPageLines>& pages,
                                       std::string_view text) {
    core::PrintedPages out;
    out.pages.resize(pages.size());
    std::vector<BodyLine> body;
    bool firstPageNumbered = false, firstPageHeading = false;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const auto& lines = pages[p].lines;
        std::size_t first = 0, end = lines.size();
        // A page number on the first or last line is left out of the body; on page one it also
        // marks the page as part of the script.
        if (first < end && furniture::isPageNumber(lines[first].text)) {
            ++first;
            if (p == 0) firstPageNumbered = true;
        }
        if (end > first && furniture::isPageNumber(lines[end - 1].text)) {
            --end;
            if (p == 0) firstPageNumbered = true;
        }
        bool any = false;
        for (std::size_t i = first; i < end; ++i) {
            const PdfTextLine& l = lines[i];
            // MORE and CONTINUED marks neither take text lines nor stretch the page's top and
            // bottom.
            if (furniture::isMore(l.text) || furniture::isContinued(l.text)) continue;
            std::string key = squeezed(withoutSceneNumbers(furniture::withoutRevisionMark(l.text)));
            if (key.empty()) continue;
            if (p == 0 && startsLikeHeading(key)) firstPageHeading = true;
            core::PrintedPage& page = out.pages[p];
            // Top and bottom are the minimum and maximum over the kept lines; a page with none
            // keeps its default values.
            page.top = any ? std::min(page.top, l.top) : l.top;
            page.bottom = any ? std::max(page.bottom, l.bottom) : l.bottom;
            any = true;
            body.push_back({static_cast<int>(p), l.top, l.bottom, std::move(key)});
        }
    }
    // Page one counts as a title page only when there are at least two pages and it shows neither
    // a page number nor a heading: three pages with a bare title page give firstPage 1 and
    // scriptPages 2.
    out.firstPage = !pages.empty() && !firstPageNumbered && !firstPageHeading ? 1 : 0;
    if (pages.size() <= 1) out.firstPage = 0;
    out.scriptPages = static_cast<int>(pages.size()) - out.firstPage;

    // Each text line is looked for among the next printed lines; a line the extractor joined
    // (a word hyphenated over two lines) starts with the first printed piece.
    std::size_t cursor = 0;
    std::size_t start = 0;
    // The loop runs while start <= size, so every text line gets an entry, empty ones and the one
    // after a final line feed included: out.lines has one entry more than the text has line feeds.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string key = squeezed(text.substr(start, end - start));
        core::PrintedLine placed;
        if (!key.empty()) {
            const std::size_t stop = std::min(body.size(), cursor + kSearchWindow);
            for (std::size_t j = cursor; j < stop; ++j) {
                const std::string& printed = body[j].key;
                // A prefix match needs at least four characters in the shorter key, so "EXTRA"
                // printed can take the joined "EXTRAORDINARY", but a one-letter line never takes a
                // longer one.
                const bool same = printed == key ||
                                  (printed.size() >= 4 && key.starts_with(printed)) ||
                                  (key.size() >= 4 && printed.starts_with(key));
                if (!same) continue;
                placed = {body[j].page, body[j].top, body[j].bottom};
                // Moving the cursor past the match uses printed lines in order and at most once
                // each.
                cursor = j + 1;
                break;
            }
        }
        out.lines.push_back(placed);
        start = end + 1;
    }
    return out;
}

std::shared_ptr<const core::PrintedPages> printedPagesOfPdf(std::span<const std::uint8_t> bytes,
                                                            std::string_view text) {
    // A runtime_error from the engine means no pages; other exceptions reach the caller.
    try {
        const PdfLinesOutcome lines = lazyHost().popplerPdfLines(bytes);
        if (!lines.ok) return nullptr;
        return std::make_shared<const core::PrintedPages>(measurePrintedPages(lines.pages, text));
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

PdfScript extract_pdf_script_bytes(std::span<const std::uint8_t> bytes) {
    PdfScript script;
    // The text comes first because the pages are measured against it, and the same text is the key
    // printedPagesOf later looks up.
    script.text = extract_pdf_text_bytes(bytes);
    script.printed = printedPagesOfPdf(bytes, script.text);
    remember(script);
    return script;
}

PdfScript extract_pdf_script_path(const std::string& path) {
    // The file is read once here and its bytes serve both the text extraction and the page
    // measuring.
    const FileBytes file = readFileBytes(path);
    if (!file.ok) throw IntakeError(intake_messages::failedToReadPdf(file.error));
    PdfScript script;
    script.text = extract_pdf_from_bytes(file.bytes);
    script.printed = printedPagesOfPdf(file.bytes, script.text);
    remember(script);
    return script;
}

std::shared_ptr<const core::PrintedPages> printedPagesOf(std::string_view text) {
    const std::lock_guard lock(memoryMutex());
    // Equality is exact and the newest entry is checked first, so the latest extraction of
    // identical text wins.
    for (const Remembered& r : memory())
        if (r.text == text) return r.printed;
    return nullptr;
}

}  // namespace orvex::host
