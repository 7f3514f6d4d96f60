#pragma once
// The text lines of a PDF's pages with where they were printed, as the fallback extractor reads
// them from its word boxes.

#include <string>
#include <vector>

namespace orvex::host {

struct PdfTextLine {
    double top = 0;  // points from the page's top
    double bottom = 0;
    std::string text;  // the line's words, one space apart
};

struct PdfPageLines {
    std::vector<PdfTextLine> lines;  // top to bottom
};

struct PdfLinesOutcome {
    bool ok = false;
    std::vector<PdfPageLines> pages;
    std::string error;
};

}  // namespace orvex::host
