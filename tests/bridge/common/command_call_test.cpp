// Reading a call text as the shells receive it, and the base64 form of byte arguments.
#include "bridge/common/command_call.hpp"

#include <gtest/gtest.h>

#include "bridge/common/base64.hpp"

namespace orvex::bridge {
namespace {

// One decoding case: the input text, the bytes it must give, and the exact problem text. Failing
// cases expect no bytes at all.
struct Base64Case {
    const char* name;
    std::string text;
    std::vector<std::uint8_t> bytes;
    std::string problem;  // empty when the text decodes
};

class Base64Decoding : public ::testing::TestWithParam<Base64Case> {};

// Both the problem and the bytes are compared, so a failed decode must return an empty byte list,
// not the bytes it read before the error.
TEST_P(Base64Decoding, DecodesOrSaysWhatWasWrong) {
    const Base64Case& c = GetParam();
    const Base64Result r = decodeBase64(c.text);
    EXPECT_EQ(r.problem, c.problem);
    EXPECT_EQ(r.bytes, c.bytes);
    // Whatever decodes encodes back to the same text.
    if (c.problem.empty()) {
        EXPECT_EQ(encodeBase64(r.bytes), c.text);
    }
}

// Problem positions count from 1, so in "Zm 9" the space is character 3. Length is checked before
// characters, which is why "Zg=" reports its length and not the pad. "Zh==" fails because in the
// one-byte form the second character may only set its top two bits, and 'h' also sets low bits
// that belong to no byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, Base64Decoding,
    ::testing::Values(
        Base64Case{"Empty", "", {}, ""}, Base64Case{"OneByteTwoPads", "Zg==", {'f'}, ""},
        Base64Case{"TwoBytesOnePad", "Zm8=", {'f', 'o'}, ""},
        Base64Case{"ThreeBytes", "Zm9v", {'f', 'o', 'o'}, ""},
        Base64Case{"FourBytes", "Zm9vYg==", {'f', 'o', 'o', 'b'}, ""},
        Base64Case{"ZeroAndHighBytes", "AP8H", {0x00, 0xFF, 0x07}, ""},
        Base64Case{"PlusAndSlash", "+/+/", {0xFB, 0xFF, 0xBF}, ""},
        Base64Case{"MissingPadding", "Zg", {}, "its length, 2 characters, is not a multiple of 4"},
        Base64Case{"ShortPadding", "Zg=", {}, "its length, 3 characters, is not a multiple of 4"},
        Base64Case{
            "ThreePads", "Z===", {}, "the character at position 2 is not a base64 character"},
        Base64Case{"PadFirst", "=Zm9", {}, "the character at position 1 is not a base64 character"},
        Base64Case{"Space", "Zm 9", {}, "the character at position 3 is not a base64 character"},
        Base64Case{
            "UrlSafeLetters", "Zm-_", {}, "the character at position 3 is not a base64 character"},
        Base64Case{"StrayLowBits", "Zh==", {}, "its last character carries bits beyond the data"}),
    [](const ::testing::TestParamInfo<Base64Case>& info) { return std::string(info.param.name); });

// Dropping 0, 1 or 2 trailing bytes from all 256 values gives lengths 256, 255 and 254, which
// leave remainders 1, 0 and 2 when divided by 3. So each padding form is both encoded and decoded.
TEST(Base64, EveryByteValueSurvivesTheRoundTrip) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    for (std::size_t drop = 0; drop < 3; ++drop) {
        const std::vector<std::uint8_t> bytes(all.begin(), all.end() - static_cast<long>(drop));
        const std::string text = encodeBase64(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(decodeBase64(text).bytes, bytes) << drop;
    }
}

// A text, a nesting limit, and whether nestingWithin should report that the text stays within that
// limit.
struct NestingCase {
    const char* name;
    std::string text;
    int limit;
    bool within;
};

class CallNesting : public ::testing::TestWithParam<NestingCase> {};

// Depth counts open list and object brackets together, and sibling brackets don't add to it.
// Brackets inside a string are ignored, and a backslash escapes the next character, so an escaped
// backslash still lets the following quote close the string.
TEST_P(CallNesting, CountsBracketsOutsideStrings) {
    const NestingCase& c = GetParam();
    EXPECT_EQ(nestingWithin(c.text, c.limit), c.within) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CallNesting,
    ::testing::Values(NestingCase{"FlatAtZero", R"("text" 1 true)", 0, true},
                      NestingCase{"TwoListsAtTwo", "[[]]", 2, true},
                      NestingCase{"TwoListsAtOne", "[[]]", 1, false},
                      NestingCase{"SiblingsDoNotAdd", "[[],[],{}]", 2, true},
                      NestingCase{"ObjectsAndListsMix", R"({"a":[{"b":{}}]})", 3, false},
                      NestingCase{"BracketsInAString", R"(["[[[[{{{{"])", 1, true},
                      NestingCase{"EscapedQuoteKeepsTheString", R"(["\"[[[["])", 1, true},
                      NestingCase{"EscapedBackslashEndsTheString", R"(["\\",[[]]])", 2, false}),
    [](const ::testing::TestParamInfo<NestingCase>& info) { return std::string(info.param.name); });

// Gives the requested number of opening brackets followed by as many closing ones; for example,
// nested(2) is "[[]]", a list two levels deep.
std::string nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

TEST(ReadCommandCall, ReadsTheNameAndTheArgumentsAsSent) {
    ReadCall r = readCommandCall(R"({"command":"app_info"})");
    ASSERT_TRUE(r.call) << r.error;
    EXPECT_EQ(r.call->command, "app_info");
    EXPECT_TRUE(r.call->args.is_null());

    r = readCommandCall(R"({"args":{"path":"a [b]"},"command":"documents_open"})");
    ASSERT_TRUE(r.call) << r.error;
    EXPECT_EQ(r.call->command, "documents_open");
    EXPECT_EQ(r.call->args, (Json{{"path", "a [b]"}}));
}

// The id is kept whenever the text reads as an object that has one, even if the command is missing
// or not a text, so an error answer can still carry the id. Without an id it is null.
TEST(ReadCommandCall, KeepsTheCallsIdAlsoWhenTheCallIsMalformed) {
    const struct {
        const char* text;
        Json id;
        bool read;
    } cases[] = {
        {R"({"id":7,"command":"app_info"})", 7, true},
        {R"({"command":"app_info","id":"a-1"})", "a-1", true},
        {R"({"command":"app_info"})", nullptr, true},
        {R"({"id":8,"command":3})", 8, false},
        {R"({"id":9})", 9, false},
    };
    for (const auto& c : cases) {
        const ReadCall r = readCommandCall(c.text);
        EXPECT_EQ(r.call.has_value(), c.read) << c.text;
        EXPECT_EQ(r.id, c.id) << c.text;
    }
}

// Every malformed shape gets the same error text; only nesting that is too deep gets its own. The
// 200000-character inputs are never closed, yet they get the depth error, so depth is refused
// while reading, before the text could be found malformed.
TEST(ReadCommandCall, RefusesMalformedAndTooDeepCallsWithOneText) {
    const std::string deep = "The command call is nested more than 512 levels deep.";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "Malformed command call."},
        {"not json", "Malformed command call."},
        {R"(["app_info"])", "Malformed command call."},
        {R"({"command":1})", "Malformed command call."},
        {R"({"args":{}})", "Malformed command call."},
        {R"({"command":"a"} trailing)", "Malformed command call."},
        // The call object is one level, so the arguments may nest 511 more.
        {R"({"command":"a","args":)" + nested(512) + "}", deep},
        {std::string(200000, '['), deep},
        {R"({"command":"a","args":)" + std::string(200000, '{'), deep},
    };
    for (const auto& c : cases) {
        const ReadCall r = readCommandCall(c.text);
        EXPECT_FALSE(r.call) << c.text.substr(0, 60);
        EXPECT_EQ(r.error, c.error) << c.text.substr(0, 60);
    }
    // Exactly at the limit: the call object is level 1 and 511 lists bring it to 512, which is
    // accepted. The refused case above is one level deeper.
    const ReadCall limit = readCommandCall(R"({"command":"a","args":)" + nested(511) + "}");
    ASSERT_TRUE(limit.call) << limit.error;
    EXPECT_TRUE(limit.call->args.is_array());
}

}  // namespace
}  // namespace orvex::bridge
