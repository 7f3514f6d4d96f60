#include "core/common/utf8.hpp"

#include <gtest/gtest.h>

namespace orvex::core {
namespace {

TEST(Utf8, ValidityAndSanitising) {
    EXPECT_TRUE(isValidUtf8("plain"));
    EXPECT_TRUE(isValidUtf8("caf\xC3\xA9 \xF0\x9F\x8E\xAC"));
    const struct {
        std::string in;
        std::string sanitised;
    } bad[] = {
        {"a\xFF"
         "b",
         "a\uFFFD"
         "b"},
        {"\xC3", "\uFFFD"},                                // truncated sequence
        {"\xC0\xAF", "\uFFFD\uFFFD"},                      // overlong
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},            // surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(isValidUtf8(c.in));
        EXPECT_EQ(sanitizeUtf8(c.in), c.sanitised);
        EXPECT_TRUE(isValidUtf8(sanitizeUtf8(c.in)));
    }
}

TEST(Utf8, CountsAndCutsByCodePoint) {
    const std::string text =
        "a\xC3\xA9\xE2\x80\x94\xF0\x9F\x8E\xAC"
        "b";  // a é — 🎬 b
    EXPECT_EQ(codePointCount(text), 5u);
    EXPECT_EQ(firstCodePoints(text, 3), "a\xC3\xA9\xE2\x80\x94");
    EXPECT_EQ(firstCodePoints(text, 99), text);
    EXPECT_EQ(codePointIndex(text, 6), 3u);
    EXPECT_EQ(cutWithEllipsis(text, 5), text);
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
