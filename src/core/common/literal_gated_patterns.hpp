#pragma once
// A set of case-insensitive patterns read in one pass over a text, each tried only where a match
// can begin.
//
// Every pattern of the shape \b(alternative|alternative|...)... whose alternatives start with
// literal text can only match at the start of an ASCII word that starts with one of those
// literals (compared without regard to ASCII case). Scanning a text with a dozen-odd
// case-insensitive alternations is expensive, so each such pattern is tried, anchored, only at
// word starts that begin with one of its literals. The literals are read from the pattern source
// itself; a pattern whose literals cannot be read falls back to an ordinary scan.
//
// Matches found past a literal read at most kLiteralReach bytes of punctuation-bearing text: a
// pattern's literals with punctuation in them must end within that reach, and past it a match
// may read only runs of word characters and white space (\w+, \s*, plain words).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/regex.hpp"

namespace orvex::core {

class LiteralGatedPatterns {
  public:
    static constexpr std::size_t kMaxMatches = 3;

    struct Span {
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    // The first (at most kMaxMatches) non-overlapping matches of one pattern, left to right.
    struct Matches {
        std::array<Span, kMaxMatches> spans{};
        std::size_t count = 0;
        bool full() const { return count == spans.size(); }
        void add(Span s) { spans[count++] = s; }
    };

    // Adds a pattern (JavaScript-compatible syntax, matched without regard to case) and returns
    // its index. A body-only pattern ignores matches that start before scan's bodyStart.
    std::size_t add(std::string_view source, bool bodyOnly);

    std::size_t size() const { return entries_.size(); }

    // Matches of every pattern in `text`, by pattern index. The text must be valid UTF-8.
    std::vector<Matches> scan(std::string_view text, std::size_t bodyStart) const;

    // An ordinary search, for short texts.
    bool test(std::size_t pattern, std::string_view text) const;

    // The literals one of which every match of the pattern starts with (lower case); empty when
    // the pattern has another shape. Exposed for tests.
    static std::vector<std::string> literalsOf(std::string_view source);

  private:
    struct Entry {
        Regex scan;
        Regex anchored;
        bool bodyOnly;
        bool gated;
    };
    struct Literal {
        std::size_t pattern;
        std::string text;
    };

    // Literals are filed under their first two characters, without regard to ASCII case:
    // letters and digits each have their own slot, everything else shares one.
    static constexpr std::size_t kKeyChars = 37;
    static std::size_t charKey(char c);
    static std::size_t prefixKey(char first, char second) {
        return charKey(first) * kKeyChars + charKey(second);
    }

    std::vector<Entry> entries_;
    std::array<std::vector<Literal>, kKeyChars * kKeyChars> byPrefix_;
};

}  // namespace orvex::core
