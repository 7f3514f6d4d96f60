/*
 * Checks the parser for money typed into a field. It covers which spellings of a dollar amount are
 * accepted and the whole-dollar amount each yields. It also covers the single message used for
 * every refused text, and blank input, which is accepted with no amount.
 */
#include "core/common/money_entry.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace orvex::core {
namespace {

TEST(MoneyEntry, ReadsTheFormsProducersType) {
    const struct {
        const char* text;
        std::int64_t amount;
    } cases[] = {
        {"1200", 1200},
        {"$1,200", 1200},
        {" $ 1,200 ", 1200},
        {"1,234,567", 1234567},
        {"12.5k", 12500},
        {"12.5 K", 12500},
        {"1.2M", 1200000},
        {"1.2m", 1200000},
        {"1.2 million", 1200000},
        {"1.25 Million", 1250000},
        {"1.250k", 1250},  // a multiplier leaves no doubt about the point
        {"(5,000)", -5000},
        {"($5,000)", -5000},
        {"-3k", -3000},
        {"\u22125,000", -5000},
        {"\u2212$5,000", -5000},
        {"-$5,000", -5000},
        {"1,200.50", 1201},  // cents round half up to whole dollars
        {"12.5", 13},
        {"0.4", 0},
        {"0", 0},
        {".5", 1},
    };
    // Each accepted text must carry an amount and no message. For example, 1,200.50 becomes 1201
    // because cents round half up, and .5 becomes 1.
    for (const auto& c : cases) {
        const MoneyEntry e = parseMoneyEntry(c.text);
        EXPECT_TRUE(e.accepted) << c.text << ": " << e.message;
        EXPECT_EQ(e.amount, std::optional<std::int64_t>(c.amount)) << c.text;
        EXPECT_TRUE(e.message.empty()) << c.text;
    }
}

TEST(MoneyEntry, RefusesWhatDependsOnTheWritersLocaleAndAnythingElse) {
    // The refused texts mix forms whose reading differs by locale, such as 12.500 or 5 000,00,
    // with stray signs and parentheses, another currency symbol, an exponent, an unknown
    // multiplier and a seventeen-digit figure.
    for (const char* text :
         {"12.500", "5 000,00", "1,2k", "1.2.3", "1,20",        "12,5000", ",500",
          "1,",     "12.",      "$",    "abc",   "€1,200",      "12 500",  "--5",
          "(-5)",   "(5",       "5)",   "1e6",   "1.2 billion", "k",       "99999999999999999"}) {
        const MoneyEntry e = parseMoneyEntry(text);
        EXPECT_FALSE(e.accepted) << text;
        EXPECT_FALSE(e.amount.has_value()) << text;
        // The message quotes the input between curly quotes and is otherwise the same for every
        // refusal.
        EXPECT_EQ(e.message, std::string("\u201c") + text +
                                 "\u201d is not an amount this field can read. Type dollars as "
                                 "1200, $1,200, 12.5k, 1.2M or (5,000); use a point only for "
                                 "cents.")
            << text;
    }
}

TEST(MoneyEntry, AnEmptyFieldClearsTheFigure) {
    // Empty or blank input is accepted with no amount, which clears the figure.
    for (const char* text : {"", "   "}) {
        const MoneyEntry e = parseMoneyEntry(text);
        EXPECT_TRUE(e.accepted) << '"' << text << '"';
        EXPECT_FALSE(e.amount.has_value()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace orvex::core
