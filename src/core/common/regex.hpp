#pragma once
// PCRE2 regular expressions with JavaScript-like semantics: \b \w \d are ASCII, \s is the
// JavaScript white-space set, $ matches only at the very end (or before a line break with
// Multiline), "." stops at CR and LF. Patterns compile once (JIT where available); a Regex is
// immutable after construction and safe to share, so hold fixed patterns as `static const`.
//
// Subjects may be any bytes: a subject that is not valid UTF-8 never matches (sanitise with
// sanitizeUtf8 first when such text must be searched). Offsets are byte offsets into the subject;
// codePointIndex (utf8.hpp) turns them into character offsets.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::core {

class RegexMatch {
  public:
    static constexpr std::size_t npos = std::string_view::npos;

    // Group 0 is the whole match. An unset group has begin() == npos and an empty view.
    std::size_t groupCount() const { return spans_.size(); }
    bool matched(std::size_t group) const {
        return group < spans_.size() && spans_[group].first != npos;
    }
    std::size_t begin(std::size_t group = 0) const {
        return group < spans_.size() ? spans_[group].first : npos;
    }
    std::size_t end(std::size_t group = 0) const {
        return group < spans_.size() ? spans_[group].second : npos;
    }
    std::string_view group(std::size_t group = 0) const {
        if (!matched(group)) return {};
        return subject_.substr(spans_[group].first, spans_[group].second - spans_[group].first);
    }
    std::string_view operator[](std::size_t g) const { return group(g); }

  private:
    friend class Regex;
    std::string_view subject_;
    std::vector<std::pair<std::size_t, std::size_t>> spans_;
};

class Regex {
  public:
    enum Flags : unsigned { None = 0, IgnoreCase = 1u << 0, Multiline = 1u << 1, DotAll = 1u << 2 };

    // Throws std::invalid_argument for a pattern that does not compile (a programming error:
    // patterns are fixed in code).
    explicit Regex(std::string_view pattern, unsigned flags = None);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;
    Regex(Regex&& other) noexcept;
    Regex& operator=(Regex&&) = delete;

    // True when the pattern matches anywhere in the subject.
    bool test(std::string_view subject) const;

    // First match at or after the byte offset `start` (which should be a character boundary).
    std::optional<RegexMatch> search(std::string_view subject, std::size_t start = 0) const;

    // Every successive non-overlapping match, left to right. After an empty match the next
    // search starts one character further on, as JavaScript's global matching does.
    std::vector<RegexMatch> findAll(std::string_view subject) const;

    // Calls fn for each match as findAll would; stops early when fn returns false.
    void forEach(std::string_view subject, const std::function<bool(const RegexMatch&)>& fn) const;

    // Replaces the first match (or every match with `all`) by the literal replacement text.
    std::string replace(std::string_view subject, std::string_view replacement,
                        bool all = false) const;

    // Splits the subject at every match (JavaScript String.prototype.split with a pattern,
    // without capture groups in the output).
    std::vector<std::string_view> split(std::string_view subject) const;

  private:
    int runMatch(std::string_view subject, std::size_t start) const;
    bool matchAt(std::string_view subject, std::size_t start, RegexMatch& out) const;
    struct Impl;
    Impl* impl_;
};

}  // namespace orvex::core
