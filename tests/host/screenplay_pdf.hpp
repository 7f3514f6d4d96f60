#pragma once
// Screenplay PDFs made at test time: Courier 12 pt on the usual screenplay margins, numbered
// scenes (number in both margins), page numbers, (MORE)/(CONT'D) when dialogue runs over a page
// break, typographic quotes in action and dialogue, and scene headings drawn in two pieces.

#include <cstdint>
#include <string_view>
#include <vector>

namespace orvex::testing {

struct ScreenplayPdfOptions {
    int lineCapacity = 54;     // lines of body text per page (12 pt lines inside 1 inch margins)
    int copies = 1;            // the script laid out this many times in a row
    int* pageCount = nullptr;  // receives the number of pages written, when set
};

std::vector<std::uint8_t> makeScreenplayPdf(std::string_view fountain,
                                            const ScreenplayPdfOptions& options = {});

// The screenplay set by the layout engine and drawn page by page (Courier 12 pt, 1.5 in left and
// 1 in top margins), as a screenwriting tool prints it: a title page, page numbers from page 2,
// scene numbers in the margins (a heading's own Fountain number, else its place), (MORE) and
// CONT'D cues where speeches run on.
struct TypesetPdf {
    std::vector<std::uint8_t> bytes;
    int scriptPages = 0;  // the pages after the title page
};
enum class SceneNumberMargins { Both, Left, Right };
TypesetPdf makeTypesetScreenplayPdf(std::string_view fountain, std::string_view title,
                                    SceneNumberMargins margins = SceneNumberMargins::Both);

// One page with only a drawn rectangle: what a scan without a text layer looks like to a reader.
std::vector<std::uint8_t> makeImageOnlyPdf();

}  // namespace orvex::testing
