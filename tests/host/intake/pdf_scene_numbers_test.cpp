// Scene numbers printed in a PDF's margins: the extracted text keeps each heading's number as
// Fountain writes it, so drafts imported as PDFs match their scenes by number.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../screenplay_pdf.hpp"
#include "core/analysis/parser.hpp"
#include "core/revisions/scene_matching.hpp"
#include "host/intake/printed_pages.hpp"

namespace orvex::host {
namespace {

using namespace orvex::testing;

// One scene as the tests write it: a heading, the number Fountain places between # marks after
// that heading, and one paragraph of action.
struct Scene {
    std::string heading;
    std::string number;
    std::string body;
};

// Builds Fountain text from a title line and, for each scene, "HEADING #N#", a blank line, the
// body and the same MIRA line of dialogue; for example {"INT. KITCHEN - DAY", "1", ...} yields
// "INT. KITCHEN - DAY #1#". Because every scene shares the dialogue, scenes differ only in
// heading, number and body.
std::string fountain(const std::vector<Scene>& scenes) {
    std::string text = "Title: Numbered\n\n";
    for (const Scene& s : scenes)
        text += s.heading + " #" + s.number + "#\n\n" + s.body + "\n\nMIRA\nWe hold the line.\n\n";
    return text;
}

// Four scenes numbered 1, 2, 2A and 3, so a number with a letter suffix must also come through
// extraction unchanged.
const std::vector<Scene> kDraft = {
    {"INT. KITCHEN - DAY", "1", "The kettle screams. Mira pulls it off the stove and listens."},
    {"EXT. HARBOR - NIGHT", "2", "Rain sheets across the pier while the boats knock together."},
    {"INT. CHAPEL - DAY", "2A", "Candles gutter in the draught from the broken window."},
    {"EXT. CLIFF ROAD - DAWN", "3", "Gulls wheel over the fence posts the storm tore down."},
};

// Typesets the scenes into a PDF with the numbers drawn in the chosen margins, extracts the PDF's
// text, and splits that text into scenes parsed as PDF text rather than Fountain.
std::vector<core::DraftScene> scenesOfPdf(const std::vector<Scene>& scenes,
                                          SceneNumberMargins margins) {
    const TypesetPdf pdf = makeTypesetScreenplayPdf(fountain(scenes), "NUMBERED", margins);
    const PdfScript script = extract_pdf_script_bytes(pdf.bytes);
    return core::draftScenes(script.text, core::ScriptFormat::PdfText);
}

TEST(PdfSceneNumbers, EachHeadingKeepsTheNumberPrintedInEitherMargin) {
    for (const auto margins :
         {SceneNumberMargins::Both, SceneNumberMargins::Left, SceneNumberMargins::Right}) {
        // The margin setting is traced as an integer so that a failure names which placement lost
        // a number.
        SCOPED_TRACE(static_cast<int>(margins));
        const auto scenes = scenesOfPdf(kDraft, margins);
        // Asserting the count first stops the loop from indexing past the end if a heading was
        // lost or split in two.
        ASSERT_EQ(scenes.size(), kDraft.size());
        for (std::size_t i = 0; i < kDraft.size(); ++i) {
            EXPECT_EQ(scenes[i].heading, kDraft[i].heading);
            EXPECT_EQ(scenes[i].number, kDraft[i].number);
        }
    }
}

TEST(PdfSceneNumbers, ARewrittenSceneMatchesItsOldSelfByNumber) {
    // Scene 2 rewritten from its heading on: nothing similar is left, only its number.
    std::vector<Scene> next = kDraft;
    next[1] = {"INT. TRAWLER WHEELHOUSE - NIGHT", "2",
               "Instruments flicker green. Daniel wrestles the wheel against a wall of water."};
    const auto oldScenes = scenesOfPdf(kDraft, SceneNumberMargins::Both);
    const auto newScenes = scenesOfPdf(next, SceneNumberMargins::Both);
    ASSERT_EQ(newScenes.size(), next.size());
    // A precondition of the test: the old and new scene 2 must score below the match threshold, so
    // any pairing that follows can only come from the shared number.
    ASSERT_LT(core::sceneSimilarity(oldScenes[1], newScenes[1]), core::kSceneMatchThreshold);
    const core::SceneMatching matching = core::matchScenes(oldScenes, newScenes);
    // Every new scene i must pair with old scene i, including the rewritten one at index 1, and
    // only index 1 may be reported as changed.
    for (std::size_t i = 0; i < next.size(); ++i) EXPECT_EQ(matching.oldOfNew[i], int(i)) << i;
    EXPECT_EQ(matching.changed, std::vector<int>{1});
}

}  // namespace
}  // namespace orvex::host
