/*
 * Checks the Regex wrapper's JavaScript-like behaviour on UTF-8 text. This covers case-insensitive
 * captures, $ matching only at the end of the subject, Unicode \s with ASCII-only \w and \b, and
 * byte offsets of matches. It also covers how empty matches advance, replace and split, and that
 * invalid UTF-8 subjects and bad patterns are refused.
 */
#include "core/common/regex.hpp"

#include <gtest/gtest.h>

#include "core/common/utf8.hpp"

namespace orvex::core {
namespace {

TEST(Regex, CapturesAndCaseInsensitivity) {
    static const Regex heading(R"(^\s*(INT\.?|EXT\.?)\s+(.+)$)", Regex::IgnoreCase);
    const auto m = heading.search("  int. kitchen - day");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->group(1), "int.");
    EXPECT_EQ(m->group(2), "kitchen - day");
    EXPECT_FALSE(heading.test("INTERIOR"));
    EXPECT_FALSE(heading.test("EXT.ROOF"));
    // $ is the end of the subject only, as in JavaScript.
    EXPECT_FALSE(heading.test("INT. A\n"));
}

TEST(Regex, JavaScriptClassSemantics) {
    // \s covers the no-break space; \b and \w stay ASCII.
    EXPECT_TRUE(Regex(R"(^a\sb$)").test("a\u00A0b"));
    EXPECT_TRUE(Regex(R"(\bNIGHT\b)").test("DAY FOR NIGHT"));
    EXPECT_FALSE(Regex(R"(\bNIGHT\b)").test("MIDNIGHT"));
    EXPECT_TRUE(Regex(R"(\bcaf\b)").test("caf\u00E9"));  // é is not a word character
    EXPECT_TRUE(Regex(R"([-–—])").test("\u2014"));
}

TEST(Regex, IteratesWithByteAndCharacterOffsets) {
    static const Regex word(R"(\w+)");
    const std::string text = "é ab — cd";
    const auto all = word.findAll(text);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].group(), "ab");
    // begin() is a byte offset. "é " takes three bytes, so "ab" starts at byte 3 but code point 2.
    // The dash takes three bytes, which puts "cd" at byte 10 and code point 7.
    EXPECT_EQ(all[0].begin(), 3u);
    EXPECT_EQ(codePointIndex(text, all[0].begin()), 2u);
    EXPECT_EQ(all[1].begin(), 10u);
    EXPECT_EQ(codePointIndex(text, all[1].begin()), 7u);
}

TEST(Regex, EmptyMatchesAdvanceOneCharacter) {
    static const Regex maybe("x*");
    const auto all = maybe.findAll("aéx");
    // Positions 0 (empty), 1 (empty, before é), 3 ("x"), 4 (empty at the end).
    ASSERT_EQ(all.size(), 4u);
    // After the empty match at byte 1, the search steps over the whole two-byte é to byte 3, never
    // into its middle.
    EXPECT_EQ(all[1].begin(), 1u);
    EXPECT_EQ(all[2].group(), "x");
    EXPECT_EQ(all[3].begin(), 4u);
}

TEST(Regex, ReplaceAndSplit) {
    static const Regex sep(R"(\s+[-–—]\s+|\s+--\s+)");
    // Each spaced dash form, and a spaced double hyphen, counts as one separator, which gives A,
    // B, C and D.
    const auto parts = sep.split("A - B -- C — D");
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[3], "D");
    EXPECT_EQ(Regex("o").replace("foo", "0"), "f0o");
    // replace changes only the first match unless its third argument is true.
    EXPECT_EQ(Regex("o").replace("foo", "0", true), "f00");
}

TEST(Regex, InvalidUtf8SubjectNeverMatches) {
    static const Regex any(".");
    // A subject that is not valid UTF-8 matches nothing, not even in its valid part, whereas
    // sanitising it first makes it searchable.
    EXPECT_FALSE(any.test("a\xFF"));
    EXPECT_TRUE(any.findAll("\xC3").empty());
    EXPECT_TRUE(any.test(sanitizeUtf8("a\xFF")));
}

TEST(Regex, BadPatternThrows) {
    EXPECT_THROW(Regex("("), std::invalid_argument);
}

}  // namespace
}  // namespace orvex::core
