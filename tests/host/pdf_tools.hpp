#pragma once
// Reading PDFs back in tests with poppler's command-line tools (pdftotext, pdfinfo, pdftoppm).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvex::host::pdftools {

inline bool haveTool(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The standard output of a shell command.
inline std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        std::array<char, 4096> buf{};
        std::size_t n = 0;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        pclose(p);
    }
    return out;
}

inline std::filesystem::path writePdf(const std::vector<std::uint8_t>& bytes,
                                      const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "orvex-document-pdf-test";
    std::filesystem::create_directories(dir);
    const auto path = dir / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The text with runs of spaces as one (the extractor's layout mode may widen or narrow gaps).
inline std::string squeezed(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        if (ch == ' ' && !out.empty() && out.back() == ' ') continue;
        out += ch;
    }
    return out;
}

inline std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A word as pdftotext places it, in points from the page's top left.
struct WordBox {
    int page = 0;  // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;  // as pdftotext writes it (HTML entities kept)
};

// Every word of the file with its box, page by page (pdftotext -bbox).
inline std::vector<WordBox> wordBoxes(const std::filesystem::path& pdf) {
    const std::string html = run("pdftotext -bbox '" + pdf.string() + "' -");
    std::vector<WordBox> words;
    int page = 0;
    for (std::size_t at = 0;;) {
        const std::size_t nextPage = html.find("<page ", at);
        const std::size_t nextWord = html.find("<word ", at);
        if (nextWord == std::string::npos) break;
        if (nextPage < nextWord) {
            ++page;
            at = nextPage + 1;
            continue;
        }
        WordBox w;
        w.page = page;
        const char* attrs = html.c_str() + nextWord;
        std::sscanf(attrs, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">", &w.xMin,
                    &w.yMin, &w.xMax, &w.yMax);
        const std::size_t open = html.find('>', nextWord) + 1;
        const std::size_t close = html.find("</word>", open);
        w.text = html.substr(open, close - open);
        words.push_back(std::move(w));
        at = close;
    }
    return words;
}

// The footer of a page: the line that ends in "Page N" below `belowPt` points from the top.
struct Footer {
    bool found = false;    // a "Page" word was there
    double textEnd = 0;    // right edge of the words left of "Page"
    double pageStart = 0;  // left edge of "Page"
    bool cut = false;      // the words left of "Page" end in an ellipsis
};
inline Footer footerOf(const std::vector<WordBox>& words, int page, double belowPt = 750) {
    Footer f;
    const WordBox* pageWord = nullptr;
    for (const auto& w : words)
        if (w.page == page && w.text == "Page" && w.yMin > belowPt) pageWord = &w;
    if (!pageWord) return f;
    f.found = true;
    f.pageStart = pageWord->xMin;
    for (const auto& w : words) {
        if (w.page != page || std::abs(w.yMin - pageWord->yMin) > 1) continue;
        if (w.xMax > pageWord->xMin) continue;
        f.textEnd = std::max(f.textEnd, w.xMax);
        f.cut = f.cut || w.text.find("…") != std::string::npos;
    }
    return f;
}

// The first pair of words on one page whose boxes overlap by more than `slack` points each way,
// as "page: a / b"; empty when none do.
inline std::string firstOverlap(const std::vector<WordBox>& words, double slack = 0.5) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const WordBox& a = words[i];
            const WordBox& b = words[j];
            if (a.page != b.page) continue;
            const double dx = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
            const double dy = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
            if (dx > slack && dy > slack)
                return std::to_string(a.page) + ": " + a.text + " / " + b.text;
        }
    }
    return {};
}

// The page count pdfinfo reports, or -1.
inline int pages(const std::string& info) {
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// A PDF written out and read back: its words with their boxes, pdfinfo's report, its pages.
struct ReadBack {
    std::vector<WordBox> words;
    std::string info;
    int pages = 0;
};
inline ReadBack readBack(const std::vector<std::uint8_t>& pdf, const std::string& name) {
    const auto path = writePdf(pdf, name);
    ReadBack r;
    r.words = wordBoxes(path);
    r.info = run("pdfinfo '" + path.string() + "'");
    r.pages = pages(r.info);
    return r;
}

// The first word that leaves a page of the given size in points; empty when none does.
inline std::string firstOffPage(const std::vector<WordBox>& words, double widthPt,
                                double heightPt) {
    for (const WordBox& w : words)
        if (w.xMin < 0 || w.yMin < 0 || w.xMax > widthPt || w.yMax > heightPt)
            return std::to_string(w.page) + ": " + w.text;
    return {};
}

}  // namespace orvex::host::pdftools
