/*
 * Checks three operations on file names. The first cleans arbitrary text into a name of bounded
 * length. The second shortens a name while keeping its extension. The third reduces a title to
 * ASCII words joined by underscores. Every cleaned name must also fit kMaxFileNameBytes, be valid
 * UTF-8, and come out unchanged when cleaned a second time.
 */
#include "core/common/file_names.hpp"

#include <gtest/gtest.h>

#include "core/common/utf8.hpp"

namespace orvex::core {
namespace {

struct NameCase {
    const char* label;
    std::string input;
    std::string expected;
};

// Builds n copies of a piece, used to make names longer than the byte limit out of four-byte
// characters.
std::string repeat(std::string_view piece, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += piece;
    return out;
}

const std::string kClapper = "\xF0\x9F\x8E\xAC";  // U+1F3AC, four bytes

TEST(CleanFileName, MakesOneSafeNameFromAnyText) {
    // Worked limits: 181 single-byte characters are cut to 180. With 200 n plus .pdf, 176 n are
    // kept so the whole name is 180 characters. 180 four-byte characters are cut to 63 (252
    // bytes), or to 62 plus .pdf (also 252 bytes), so each character stays whole.
    const NameCase cases[] = {
        {"colon and question mark", "Deal: final?.pdf", "Deal- final-.pdf"},
        {"only blanks", "     ", "document"},
        {"tab is a control character", " \t ", "-"},
        {"only forbidden", "*?<>|", "-----"},
        {"quote backslash slash", "a\"b\\c/d", "a-b-c-d"},
        {"control characters", std::string("x\x01y\x7f", 4), "x-y-"},
        {"C1 control",
         "a\xC2\x85"
         "b",
         "a-b"},
        {"trimmed", "  memo.txt  ", "memo.txt"},
        {"white-space runs", "  a<b>  \u00A0 c?.pdf ", "a-b- c-.pdf"},
        {"cut by characters", std::string(181, 'e'), std::string(180, 'e')},
        {"multi-byte kept whole", std::string(179, 'a') + "\xC3\xA9\xC3\xA9",
         std::string(179, 'a') + "\xC3\xA9"},
        {"extension kept when cut", std::string(200, 'n') + ".pdf", std::string(176, 'n') + ".pdf"},
        {"cut by bytes on a boundary", repeat(kClapper, 180), repeat(kClapper, 63)},
        {"cut by bytes, extension kept", repeat(kClapper, 180) + ".pdf",
         repeat(kClapper, 62) + ".pdf"},
        {"right-to-left override", "invoice\u202Etxt.exe", "invoicetxt.exe"},
        {"embeddings and isolates", "a\u202Ab\u2066c\u2069d\u202C\u200Fe", "abcde"},
        {"only dots", "..", "document"},
        {"broken UTF-8",
         "a\xFF"
         "b.txt",
         "a\uFFFD"
         "b.txt"},
    };
    for (const auto& c : cases) {
        const std::string cleaned = cleanFileName(c.input);
        EXPECT_EQ(cleaned, c.expected) << c.label;
        EXPECT_LE(cleaned.size(), kMaxFileNameBytes) << c.label;
        EXPECT_TRUE(isValidUtf8(cleaned)) << c.label;
        EXPECT_EQ(cleanFileName(cleaned), cleaned) << c.label << " (cleaning twice)";
    }
}

TEST(FitFileName, CutsThePartBeforeTheExtension) {
    EXPECT_EQ(fitFileName("report.pdf", 180, 255), "report.pdf");
    // The second argument caps characters and the third caps bytes. Eight characters leave four
    // for the stem beside .pdf, and seven bytes leave three.
    EXPECT_EQ(fitFileName("report.pdf", 8, 255), "repo.pdf");
    EXPECT_EQ(fitFileName("report.pdf", 180, 7), "rep.pdf");
    // An extension too long to keep is cut with the rest.
    EXPECT_EQ(fitFileName("a." + std::string(40, 'x'), 10, 255), "a." + std::string(8, 'x'));
    // Five bytes hold only two of the two-byte characters, so the third is dropped whole rather
    // than split.
    EXPECT_EQ(fitFileName("\xC3\xA9\xC3\xA9\xC3\xA9", 180, 5), "\xC3\xA9\xC3\xA9");
}

TEST(FileNameWord, KeepsAsciiWordsJoinedByUnderscores) {
    const NameCase cases[] = {
        {"title", "The Ledger of the Sea", "The_Ledger_of_the_Sea"},
        {"other characters dropped",
         "  Zo\xC3\xAB\u00A0"
         "Film: 2! ",
         "Zo_Film_2"},
        {"hyphens and underscores", "a-b_c", "a-b_c"},
        {"nothing usable", "\u201C\u201D", ""},
        {"cut", std::string(60, 'x'), std::string(48, 'x')},
    };
    // Words are capped at 48 characters, and text with no usable ASCII character gives an empty
    // word.
    for (const auto& c : cases) EXPECT_EQ(fileNameWord(c.input, 48), c.expected) << c.label;
}

}  // namespace
}  // namespace orvex::core
