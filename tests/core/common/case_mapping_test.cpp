/*
 * Checks the Unicode-aware upper- and lower-case mapping on accented, Greek, Polish and
 * curly-apostrophe text, and the test for text that upper-casing leaves unchanged.
 */
#include "core/common/case_mapping.hpp"

#include <gtest/gtest.h>

namespace orvex::core {
namespace {

TEST(CaseMapping, MapsNonAsciiLetters) {
    const struct {
        const char* in;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"café crème", "CAFÉ CRÈME", "café crème"},
        {"straße", "STRASSE", "straße"},  // full mapping, as JavaScript does
        {"ΟΔΥΣΣΕΑΣ", "ΟΔΥΣΣΕΑΣ", "οδυσσεας"},
        {"Łódź", "ŁÓDŹ", "łódź"},
        {"MIRA (CONT\u2019D)", "MIRA (CONT\u2019D)", "mira (cont\u2019d)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUpper(c.in), c.upper) << c.in;
        EXPECT_EQ(toLower(c.in), c.lower) << c.in;
    }
}

// Digits, parentheses and an upper-case accented letter leave a string invariant, while a single
// lower-case letter, ASCII or not, makes the result false.
TEST(CaseMapping, UpperCaseInvariance) {
    EXPECT_TRUE(isUpperCaseInvariant("MIRA VOSS (38)"));
    EXPECT_TRUE(isUpperCaseInvariant("JOSÉ"));
    EXPECT_FALSE(isUpperCaseInvariant("JOSé"));
    EXPECT_FALSE(isUpperCaseInvariant("Mira"));
}

}  // namespace
}  // namespace orvex::core
