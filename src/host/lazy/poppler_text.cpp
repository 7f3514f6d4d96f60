#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "host/intake/page_furniture.hpp"
#include "host/lazy/extras.hpp"

namespace orvex::host::extras {

namespace {

// Poppler reports damaged files on standard error by default; its failures reach the caller as
// the outcome's text instead.
void silencePoppler() {
    static std::once_flag once;
    std::call_once(
        once, [] { poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr); });
}

bool isSceneNumber(std::string_view token) {
    if (!token.empty() && token.back() == '.') token.remove_suffix(1);
    std::size_t digits = 0;
    while (digits < token.size() && token[digits] >= '0' && token[digits] <= '9') ++digits;
    if (digits == 0 || token.size() - digits > 2) return false;
    for (std::size_t i = digits; i < token.size(); ++i) {
        if (token[i] < 'A' || token[i] > 'Z') return false;
    }
    return true;
}

bool startsLikeHeading(std::string_view text) {
    if (text.size() < 3) return false;
    std::string start(text.substr(0, 3));
    for (char& c : start)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return start == "INT" || start == "EXT" || start == "I/E";
}

// A line less the scene numbers printed in its margins, each set apart from the text by a gap of
// two or more blanks. On a scene heading the number stays as the heading's own, written as
// Fountain writes it: "12   INT. HOUSE - DAY      12" -> "INT. HOUSE - DAY #12#" (the number in
// either margin or the same one in both). Any other line keeps its text between equal numbers.
std::string withoutMarginNumbers(std::string_view line) {
    line = furniture::withoutRevisionMark(line);  // the mark stands outside the right number
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string(line);
    std::string_view body = line.substr(first, line.find_last_not_of(' ') - first + 1);
    std::string_view left, right;
    if (const std::size_t gap = body.find("  ");
        gap != std::string_view::npos && isSceneNumber(body.substr(0, gap))) {
        left = body.substr(0, gap);
        body = body.substr(body.find_first_not_of(' ', gap));
    }
    if (const std::size_t gap = body.rfind("  "); gap != std::string_view::npos) {
        const std::string_view last = body.substr(body.find_first_not_of(' ', gap));
        if (isSceneNumber(last)) {
            right = last;
            body = body.substr(0, gap);
            body = body.substr(0, body.find_last_not_of(' ') + 1);
        }
    }
    const auto bare = [](std::string_view n) {
        return n.ends_with('.') ? n.substr(0, n.size() - 1) : n;
    };
    const std::string_view number = left.empty() ? bare(right) : bare(left);
    if (number.empty() || (!left.empty() && !right.empty() && bare(left) != bare(right)))
        return std::string(line);
    if (startsLikeHeading(body)) return std::string(body) + " #" + std::string(number) + "#";
    if (!left.empty() && !right.empty()) return std::string(body);
    return std::string(line);
}

std::string pageText(const poppler::page& page) {
    // The physical layout keeps each printed line whole and the blank lines between screenplay
    // elements (which tell a character cue from action); the reading-order layouts lose both and
    // can move a scene heading's pieces apart.
    const poppler::byte_array utf8 =
        page.text(poppler::rectf(), poppler::page::physical_layout).to_utf8();
    const std::string_view raw(utf8.data(), utf8.size());
    std::string out;
    out.reserve(raw.size());
    std::size_t start = 0;
    while (start < raw.size()) {
        std::size_t end = raw.find('\n', start);
        if (end == std::string_view::npos) end = raw.size();
        std::string_view line = raw.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.append(withoutMarginNumbers(line));
        out += '\n';
        start = end + 1;
    }
    return furniture::pageWithoutFurniture(out);
}

// Word boxes grouped into printed lines: boxes whose vertical middles lie within half a box's
// height of the line's are one line, read left to right.
PdfPageLines pageLines(const poppler::page& page) {
    struct Word {
        double top, bottom, left;
        std::string text;
    };
    std::vector<Word> words;
    for (const poppler::text_box& box : page.text_list()) {
        const poppler::rectf r = box.bbox();
        const poppler::byte_array utf8 = box.text().to_utf8();
        words.push_back({r.y(), r.y() + r.height(), r.x(), std::string(utf8.data(), utf8.size())});
    }
    std::sort(words.begin(), words.end(),
              [](const Word& a, const Word& b) { return a.top + a.bottom < b.top + b.bottom; });
    PdfPageLines out;
    std::vector<Word> line;
    auto flush = [&] {
        if (line.empty()) return;
        std::sort(line.begin(), line.end(),
                  [](const Word& a, const Word& b) { return a.left < b.left; });
        PdfTextLine l{line.front().top, line.front().bottom, {}};
        for (const Word& w : line) {
            l.top = std::min(l.top, w.top);
            l.bottom = std::max(l.bottom, w.bottom);
            if (!l.text.empty()) l.text += ' ';
            l.text += w.text;
        }
        out.lines.push_back(std::move(l));
        line.clear();
    };
    for (Word& w : words) {
        if (!line.empty()) {
            const double middle = (line.front().top + line.front().bottom) / 2;
            const double half = (line.front().bottom - line.front().top) / 2;
            if ((w.top + w.bottom) / 2 - middle > half) flush();
        }
        line.push_back(std::move(w));
    }
    flush();
    return out;
}

}  // namespace

PdfLinesOutcome popplerPdfLines(std::span<const std::uint8_t> bytes) {
    PdfLinesOutcome outcome;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        outcome.error = "file too large";
        return outcome;
    }
    silencePoppler();
    const std::unique_ptr<poppler::document> doc(poppler::document::load_from_raw_data(
        reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())));
    if (!doc || doc->is_locked()) {
        outcome.error = "could not open the document";
        return outcome;
    }
    for (int i = 0; i < doc->pages(); ++i) {
        const std::unique_ptr<poppler::page> page(doc->create_page(i));
        outcome.pages.push_back(page ? pageLines(*page) : PdfPageLines{});
    }
    outcome.ok = true;
    return outcome;
}

TextOutcome popplerPdfText(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return TextOutcome::failure("file too large");
    }
    silencePoppler();
    const std::unique_ptr<poppler::document> doc(poppler::document::load_from_raw_data(
        reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())));
    if (!doc) return TextOutcome::failure("could not open the document");
    if (doc->is_locked()) return TextOutcome::failure("the document is password-protected");
    std::string text;
    bool anyText = false;
    for (int i = 0; i < doc->pages(); ++i) {
        const std::unique_ptr<poppler::page> page(doc->create_page(i));
        if (!page)
            return TextOutcome::failure("page " + std::to_string(i + 1) + " could not be read");
        std::string pageLines = pageText(*page);
        if (pageLines.find_first_not_of(" \n\f") == std::string::npos) continue;
        if (anyText) text += "\n\n";
        text += pageLines;
        anyText = true;
    }
    if (!anyText) return TextOutcome::failure("no text on any page");
    return TextOutcome::success(std::move(text));
}

}  // namespace orvex::host::extras
