/*
 * Checks the UTF-8 helpers: validation, replacement of broken sequences with U+FFFD, decoding one
 * code point at a time, counting and cutting by code point, and trimming JavaScript white space.
 * The broken-input cases are parameterised so each one reports under its own name. Each case
 * checks that sanitising gives valid text with one replacement per maximal broken part.
 */
#include "core/common/utf8.hpp"

#include <gtest/gtest.h>

namespace orvex::core {
namespace {

TEST(Utf8, ValidTextIsKept) {
    EXPECT_TRUE(isValidUtf8("plain"));
    EXPECT_TRUE(isValidUtf8("caf\xC3\xA9 \xF0\x9F\x8E\xAC"));
    EXPECT_EQ(sanitizeUtf8("caf\xC3\xA9 \xF0\x9F\x8E\xAC"), "caf\xC3\xA9 \xF0\x9F\x8E\xAC");
}

// A broken sequence reads as one U+FFFD for its longest valid start, or for one byte when no
// start is valid, the way browsers decode it.
struct BrokenUtf8 {
    const char* name;
    std::string in;
    std::string sanitised;
    std::size_t codePoints;
};

class Utf8Broken : public ::testing::TestWithParam<BrokenUtf8> {};

TEST_P(Utf8Broken, BecomesOneReplacementPerMaximalPart) {
    const BrokenUtf8& c = GetParam();
    EXPECT_FALSE(isValidUtf8(c.in));
    EXPECT_EQ(sanitizeUtf8(c.in), c.sanitised);
    EXPECT_TRUE(isValidUtf8(sanitizeUtf8(c.in)));
    // The count of a broken input treats each replacement as one code point, so it agrees with the
    // sanitised text.
    EXPECT_EQ(codePointCount(c.in), c.codePoints);
}

// An overlong, surrogate or above-range lead has no valid start beyond its first byte, so each of
// its bytes becomes a replacement. A truncated sequence with a valid prefix becomes a single
// replacement.
INSTANTIATE_TEST_SUITE_P(
    Utf8, Utf8Broken,
    ::testing::Values(
        BrokenUtf8{"StrayByte", std::string("a\xFF") + "b", std::string("a\uFFFD") + "b", 3},
        BrokenUtf8{"TruncatedTwoByte", "\xC3", "\uFFFD", 1},
        BrokenUtf8{"TruncatedThreeByte", std::string("\xE2\x80") + "x", std::string("\uFFFD") + "x",
                   2},
        BrokenUtf8{"TruncatedFourByteBeforeDash", "\xF0\x9F\x8E\xE2\x80\x94", "\uFFFD\xE2\x80\x94",
                   2},
        BrokenUtf8{"TruncatedFourByteAtEnd", "\xF0\x9F\x8E", "\uFFFD", 1},
        BrokenUtf8{"Overlong", "\xC0\xAF", "\uFFFD\uFFFD", 2},
        BrokenUtf8{"OverlongThreeByte", "\xE0\x80\x80", "\uFFFD\uFFFD\uFFFD", 3},
        BrokenUtf8{"Surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD", 3},
        BrokenUtf8{"AboveUnicode", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD", 4}),
    [](const ::testing::TestParamInfo<BrokenUtf8>& info) { return std::string(info.param.name); });

TEST(Utf8, DecodeSkipsAWholeBrokenSequence) {
    const std::string text = "\xE2\x80z";
    std::size_t pos = 0;
    EXPECT_EQ(decodeUtf8(text, pos), kReplacementChar);
    // The valid two-byte prefix of a three-byte sequence is consumed as one replacement, which
    // leaves pos on the z.
    EXPECT_EQ(pos, 2u);
    EXPECT_EQ(decodeUtf8(text, pos), U'z');
}

TEST(Utf8, CountsAndCutsByCodePoint) {
    const std::string text =
        "a\xC3\xA9\xE2\x80\x94\xF0\x9F\x8E\xAC"
        "b";  // a é — 🎬 b
    EXPECT_EQ(codePointCount(text), 5u);
    EXPECT_EQ(firstCodePoints(text, 3), "a\xC3\xA9\xE2\x80\x94");
    EXPECT_EQ(firstCodePoints(text, 99), text);
    // A byte offset maps to a code-point index: byte 6 follows a, é and the dash, so it is index
    // 3.
    EXPECT_EQ(codePointIndex(text, 6), 3u);
    EXPECT_EQ(cutWithEllipsis(text, 5), text);
    // Five code points fit a limit of 5 unchanged. A limit of 4 keeps three and adds the ellipsis
    // as the fourth.
    EXPECT_EQ(cutWithEllipsis(text, 4), "a\xC3\xA9\xE2\x80\x94\u2026");
}

TEST(Utf8, TrimsJavaScriptWhiteSpace) {
    EXPECT_EQ(trimJs("\t\u00A0 MIRA \u3000\uFEFF"), "MIRA");
    EXPECT_EQ(trimJs("  "), "");
    EXPECT_EQ(trimStartJs("  a "), "a ");
    EXPECT_EQ(trimEndJs("  a\u2029"), "  a");
}

}  // namespace
}  // namespace orvex::core
