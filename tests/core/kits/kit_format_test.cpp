/*
 * Pins the exact text of the helpers the kit generator prints with: fixed-decimal rounding and
 * percentages, slug-to-title and region labels, genre and runtime lines, methodology tallies, line
 * and paragraph joining, and file names. Most tests run a table of inputs and expected strings
 * through one helper, streaming the input into the failure message so a broken row names itself.
 * Because the strings are exact, any change to a helper's casing, separator or rounding fails
 * here.
 */
#include "core/kits/kit_format.hpp"

#include <gtest/gtest.h>

#include "core/kits/kit_generator.hpp"

namespace orvex::core {
namespace {

// One row for fixedDecimals: the value, the digits wanted after the point and the exact text
// expected.
struct FixedCase {
    double x;
    int digits;
    const char* text;
};

TEST(KitFormat, FixedDecimalsRoundsExactHalvesUpLikeJavaScript) {
    // The rows separate true halves from near-halves: 12.25, 2.5, 0.5 and -2.5 are exact in a
    // double and round away from zero, while 1.45 and 1.005 are stored just below their halves and
    // round down. 99.95 carries into a new integer digit.
    const FixedCase cases[] = {
        {12.25, 1, "12.3"},  // an exact half goes up (printf would give 12.2)
        {1.45, 1, "1.4"},    // 1.45 is stored just below the half
        {1.005, 2, "1.00"},  {99.95, 1, "100.0"}, {2.5, 0, "3"},
        {0.5, 0, "1"},       {-2.5, 0, "-3"},     {7, 1, "7.0"},
        {1.2345, 2, "1.23"}, {0, 2, "0.00"},      {1234567.891, 1, "1234567.9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fixedDecimals(c.x, c.digits), c.text) << c.x << " to " << c.digits;
    // Without a second argument 12.5 keeps its one decimal; with 0 the value prints as a whole
    // number.
    EXPECT_EQ(pct(12.5), "12.5%");
    EXPECT_EQ(pct(40, 0), "40%");
}

TEST(KitFormat, TitleFromSlugCapitalisesEveryWordStart) {
    // Hyphens become spaces and each word start is uppercased. Letters already uppercase stay so,
    // and an underscore neither splits nor capitalises, so NIGHT_EXTERIOR is unchanged. A letter
    // after a slash is capitalised, and an empty slug stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"day-player", "Day Player"},
        {"sag-modified-lb", "Sag Modified Lb"},
        {"NIGHT_EXTERIOR", "NIGHT_EXTERIOR"},
        {"western", "Western"},
        {"ordinary-interior", "Ordinary Interior"},
        {"mid/low", "Mid/Low"},
        {"", ""},
    };
    for (const auto& [slug, title] : cases) EXPECT_EQ(titleFromSlug(slug), title) << slug;
}

TEST(KitFormat, RegionLabelsKnownCodesAndFallsBackToTitleCase) {
    // Known codes map to fixed labels, as australia-nz does to Australia / NZ; an unknown code
    // such as north/south falls back to title case.
    const std::pair<const char*, const char*> cases[] = {
        {"australia-nz", "Australia / NZ"}, {"us-west", "US West"},         {"canada", "Canada"},
        {"south-africa", "South Africa"},   {"north/south", "North/South"},
    };
    for (const auto& [code, label] : cases) EXPECT_EQ(kitRegionLabel(code), label) << code;
    // kitRegionList joins the labels with a comma and a space.
    EXPECT_EQ(kitRegionList({"us-south", "eastern-eu"}), "US South, Eastern Europe");
}

TEST(KitFormat, GenreAndRuntimeLines) {
    Project p;
    p.genre = "scifi";
    p.subGenres = {"dark-comedy", "thriller"};
    p.targetRuntimeMin = 104;
    p.format = "limited-series";
    // The main genre and the sub-genres are title-cased, with a slash between them and commas
    // between sub-genres; with no sub-genres the slash is dropped too.
    EXPECT_EQ(kitGenreLine(p), "Scifi / Dark Comedy, Thriller");
    EXPECT_EQ(kitGenreLineLower(p), "scifi / dark comedy, thriller");
    EXPECT_EQ(runtimeLine(p), "104-minute Limited Series");
    p.subGenres.clear();
    EXPECT_EQ(kitGenreLine(p), "Scifi");
}

TEST(KitFormat, MethodTallyCountsEffectiveMethodologiesInFirstSeenOrder) {
    MethodologyPlan plan;
    for (Methodology m : {Methodology::Practical, Methodology::Practical, Methodology::Volume,
                          Methodology::Practical}) {
        ScenePlan s;
        s.recommended = m;
        plan.scenes.push_back(s);
    }
    // The override replaces scene 2's recommendation, giving 2 practical, 1 hybrid and 1 volume.
    // Hybrid is listed before volume because it first appears earlier in scene order, so the list
    // is not sorted by count.
    plan.scenes[1].userOverride = Methodology::Hybrid;
    EXPECT_EQ(methodTally(plan), "PRACTICAL ×2 · HYBRID ×1 · VOLUME ×1");
    EXPECT_EQ(methodTally(MethodologyPlan{}), "");
}

TEST(KitFormat, BodiesKeepOrDropBlankEntries) {
    // joinLines keeps inner blank entries as blank lines but drops those at the ends; joinCompact
    // drops every blank entry, so its only empty line comes from the newline inside the third
    // entry.
    EXPECT_EQ(joinLines({"", "A", "", "B", ""}), "A\n\nB");
    EXPECT_EQ(joinCompact({"A", "", "\nB", "C", ""}), "A\n\nB\nC");
    EXPECT_EQ(firstLine("a\nb\n\nc"), "a");
    EXPECT_EQ(firstParagraph("a\nb\n\nc"), "a\nb");
    EXPECT_EQ(firstParagraph("single"), "single");
    // collapseWhitespace turns each run of spaces, tabs and newlines into one space, which trimmed
    // then strips from the ends.
    EXPECT_EQ(trimmed(collapseWhitespace("  Mara \t runs.\n\n")), "Mara runs.");
}

TEST(KitFormat, FileBaseKeepsSafeCharactersOfTheTitle) {
    const std::string sixty(60, 'a');
    // Characters outside ASCII letters, digits, underscore and hyphen are dropped, so é, the dash,
    // the colon, dots and slashes vanish. Inner whitespace runs, including a no-break space,
    // become one underscore, and ends are trimmed. A title with nothing left becomes Project, and
    // the title part is cut to 48 characters before the kind's suffix.
    const struct {
        std::string title;
        KitKind kind;
        std::string base;
    } cases[] = {
        {"Ledger: Part II", KitKind::Press, "Ledger_Part_II_Press_Kit"},
        {"!!! ?", KitKind::Press, "Project_Press_Kit"},
        {"", KitKind::Investor, "Project_Investor_Kit"},
        {"  Big   Fish ", KitKind::Marketing, "Big_Fish_Marketing_Kit"},
        {"Café—Noir", KitKind::Investor, "CafNoir_Investor_Kit"},
        {"a\u00a0b", KitKind::Press, "a_b_Press_Kit"},
        {"under_score-dash", KitKind::Distribution, "under_score-dash_Distribution_Kit"},
        {sixty, KitKind::Distribution, std::string(48, 'a') + "_Distribution_Kit"},
        {"../../etc/passwd", KitKind::Press, "etcpasswd_Press_Kit"},
    };
    for (const auto& c : cases) EXPECT_EQ(kitFileBase(c.title, c.kind), c.base) << c.title;
}

// The date in a kit PDF's name is the calendar date of the local moment it is given, to the last
// millisecond of the day; the presentation adds its word.
TEST(KitFormat, PdfFileNameCarriesTheLocalDate) {
    const std::int64_t lastMsOf9March2026 = 1773100799999;  // 2026-03-09T23:59:59.999
    const struct {
        std::int64_t localMs;
        bool presentation;
        std::string name;
    } cases[] = {
        {lastMsOf9March2026, false, "Ledger_Press_Kit_2026-03-09.pdf"},
        {lastMsOf9March2026 + 1, false, "Ledger_Press_Kit_2026-03-10.pdf"},
        {lastMsOf9March2026, true, "Ledger_Press_Kit_Presentation_2026-03-09.pdf"},
    };
    // One millisecond past the day's end moves the name to the next date. The presentation flag
    // inserts Presentation between the kind and the date.
    for (const auto& c : cases) {
        EXPECT_EQ(kitPdfFileName("Ledger", KitKind::Press, c.presentation, c.localMs), c.name);
    }
}

}  // namespace
}  // namespace orvex::core
