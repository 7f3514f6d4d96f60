/*
 * Table tests for two helpers applied to extracted script text. is_usable_script_text accepts or
 * rejects text; the cases pin its limits on trimmed length, on the share of bad characters within
 * a leading window, and on text with no good characters. normalize_screenplay_text collapses
 * blanks, drops invisible characters, joins words split by a hyphen at a line end, cuts runs of
 * line breaks to three, and ends the text with one line feed. Each case's name becomes its test's
 * name.
 */
#include "host/intake/script_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orvex::host {
namespace {

// Concatenates s n times; n of zero or less gives an empty string.
std::string repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct UsableCase {
    const char* name;
    std::string text;
    bool usable;
};

class Usability : public ::testing::TestWithParam<UsableCase> {};

TEST_P(Usability, Decides) {
    EXPECT_EQ(is_usable_script_text(GetParam().text), GetParam().usable);
}

// U+FFFD, the replacement character, which the cases count as a bad character.
const std::string kReplacement = "\uFFFD";

// Read together, the cases put the length limit between 80 and 81 good characters and the bad
// share between 17/117 and 20/120. The window is 4000 characters: 4000 letters followed by 1000
// replacements pass, since none fall inside it. With 3000 letters the window holds 1000
// replacements out of 4000, a share of 0.25.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, Usability,
    ::testing::Values(
        // 18 letters and spaces: under 20 bytes once the padding is trimmed, FADE or not.
        UsableCase{"eighteen_bytes", "   \n FADE IN ON THE SEA \t\n  ", false},
        UsableCase{"heading_and_cue", "INT. HOUSE - DAY\nMIRA", true},
        UsableCase{"lower_case_prefix_with_space", "we cut to ext roof at dawn", true},
        UsableCase{"fade_without_heading", "fade to black over the sea", true},
        UsableCase{"eighty_good_characters", repeat("a", 80), false},
        UsableCase{"eighty_one_good_characters", repeat("a", 81), true},
        // 20 / 120 = 0.1667 is over the limit; 17 / 117 = 0.1453 is not.
        UsableCase{"twenty_replacements", repeat("a", 100) + repeat(kReplacement, 20), false},
        UsableCase{"seventeen_replacements", repeat("a", 100) + repeat(kReplacement, 17), true},
        // The ratio is tested before the heading: 5 / 30 = 0.1667.
        UsableCase{"heading_with_controls", "INT. " + repeat("b", 20) + repeat("\x01", 5), false},
        UsableCase{"c1_controls_and_diamonds",
                   repeat("a", 100) + repeat("\u0085", 10) + repeat("\u2666", 10), false},
        // Tabs and line breaks are neither good nor bad.
        UsableCase{"tabs_are_neutral", repeat("a", 40) + repeat("\t\n\r", 200) + repeat("a", 41),
                   true},
        UsableCase{"no_good_characters", repeat("\u0416", 40), false},
        // Only the first 4000 characters are weighed.
        UsableCase{"bad_after_window", repeat("a", 4000) + repeat(kReplacement, 1000), true},
        UsableCase{"bad_inside_window", repeat("a", 3000) + repeat(kReplacement, 1000), false}),
    [](const auto& info) { return std::string(info.param.name); });

// A named input and the exact text normalisation must produce from it.
struct NormalizeCase {
    const char* name;
    std::string in;
    std::string out;
};

class Normalize : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(Normalize, Cleans) {
    EXPECT_EQ(normalize_screenplay_text(GetParam().in), GetParam().out);
}

// By these cases, a line ending in a hyphen is joined to the next, dropping the hyphen, only when
// a letter stands before the hyphen and the next line begins in lower case. A two-byte line like
// "x-" still joins. Unicode line and paragraph separators count as line breaks, so four separators
// between a and b leave three line feeds.
INSTANTIATE_TEST_SUITE_P(
    Rules, Normalize,
    ::testing::Values(
        NormalizeCase{"five_crlf_keep_three", "ONE\r\n\r\n\r\n\r\n\r\nTWO", "ONE\n\n\nTWO\n"},
        NormalizeCase{"indented_words", "   MIRA   VOSS  ", "MIRA VOSS\n"},
        NormalizeCase{"tab_and_no_break_space", "a\u00A0\t b", "a b\n"},
        NormalizeCase{"indent_after_line_break", "a\n    b", "a\nb\n"},
        NormalizeCase{"hyphen_lower_case_joins", "some-\nthing else", "something else\n"},
        NormalizeCase{"hyphen_upper_case_stays", "some-\nThing", "some-\nThing\n"},
        NormalizeCase{"two_byte_line_joins", "x-\nabc", "xabc\n"},
        NormalizeCase{"lone_hyphen_stays", "-\nabc", "-\nabc\n"},
        NormalizeCase{"digit_before_hyphen_stays", "3-\nabc", "3-\nabc\n"},
        NormalizeCase{"empty_next_line_stays", "some-\n\nthing", "some-\n\nthing\n"},
        // A joined line is not examined again.
        NormalizeCase{"joined_line_not_rejoined", "ab-\ncd-\nef", "abcd-\nef\n"},
        NormalizeCase{"invisible_characters_dropped",
                      "a\u00ADb\uFEFF\x07"
                      "c\x0C",
                      "abc\n"},
        NormalizeCase{"unicode_line_separators", "a\u2028\u2029\u2028\u2028b", "a\n\n\nb\n"},
        // Lines of other blanks survive the first pass, become empty, then the run is cut to three.
        NormalizeCase{"blank_lines_of_em_spaces", "a\n\u2003\n\u2003\n\u2003\nb", "a\n\n\nb\n"},
        NormalizeCase{"trailing_blanks_trimmed", "a \u2003\nb", "a\nb\n"},
        NormalizeCase{"ends_in_one_line_feed", "\n\n  hello \n\n\n", "hello\n"},
        NormalizeCase{"empty_text", "", "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvex::host
