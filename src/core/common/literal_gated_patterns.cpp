#include "core/common/literal_gated_patterns.hpp"

#include "core/common/ascii.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {

namespace {

bool isOptionalQuantifier(std::string_view s, std::size_t i) {
    return i < s.size() &&
           (s[i] == '?' || s[i] == '*' || (s[i] == '{' && i + 1 < s.size() && s[i + 1] == '0'));
}

// Walks a pattern source, skipping escapes and character classes, and calls
// fn(index, character, depth) for every other character, depth being the number of groups open
// around it. Stops when fn returns false.
template <class Fn>
void walkPattern(std::string_view s, Fn&& fn) {
    int depth = 0;
    bool inClass = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\') {
            ++i;
            continue;
        }
        if (inClass) {
            inClass = c != ']';
            continue;
        }
        if (c == '[') {
            inClass = true;
            continue;
        }
        if (c == ')') --depth;
        if (!fn(i, c, depth)) return;
        if (c == '(') ++depth;
    }
}

// Index just past the ')' that closes the group opening at `open`; npos when unbalanced.
std::size_t groupEnd(std::string_view s, std::size_t open) {
    std::size_t end = std::string_view::npos;
    walkPattern(s.substr(open), [&](std::size_t i, char c, int depth) {
        if (c != ')' || depth != 0) return true;
        end = open + i + 1;
        return false;
    });
    return end;
}

std::vector<std::string_view> topLevelAlternatives(std::string_view body) {
    std::vector<std::string_view> alternatives;
    std::size_t from = 0;
    walkPattern(body, [&](std::size_t i, char c, int depth) {
        if (c == '|' && depth == 0) {
            alternatives.push_back(body.substr(from, i - from));
            from = i + 1;
        }
        return true;
    });
    alternatives.push_back(body.substr(from));
    return alternatives;
}

// Appends the lower-case literals one of which every match of `alternative` starts with.
// False when that cannot be told from the source.
bool leadingLiterals(std::string_view alternative, std::vector<std::string>& out) {
    if (alternative.empty()) return false;
    if (alternative[0] == '(') {
        const std::size_t end = groupEnd(alternative, 0);
        if (end == std::string_view::npos || isOptionalQuantifier(alternative, end)) return false;
        std::string_view body = alternative.substr(1, end - 2);
        if (body.starts_with("?:")) {
            body.remove_prefix(2);
        } else if (body.starts_with("?")) {
            return false;  // assertions and other special groups
        }
        for (std::string_view a : topLevelAlternatives(body))
            if (!leadingLiterals(a, out)) return false;
        return true;
    }
    if (alternative[0] == '[') {
        const std::size_t close = alternative.find(']', 1);
        if (close == std::string_view::npos || isOptionalQuantifier(alternative, close + 1))
            return false;
        const std::string_view set = alternative.substr(1, close - 1);
        if (set.empty() || set[0] == '^' || set.find('\\') != std::string_view::npos) return false;
        for (std::size_t i = 0; i < set.size(); ++i) {
            char first = set[i];
            char last = first;
            if (i + 2 < set.size() && set[i + 1] == '-') {
                last = set[i + 2];
                i += 2;
            }
            for (char c = first; c <= last; ++c) {
                if (!isAsciiWordChar(c)) return false;
                out.emplace_back(1, asciiLower(c));
                if (c == last) break;
            }
        }
        return true;
    }
    std::string literal;
    for (std::size_t i = 0; i < alternative.size(); ++i) {
        const char c = alternative[i];
        if (!isAsciiWordChar(c) && c != ' ' && c != '\'' && c != '-') break;
        if (isOptionalQuantifier(alternative, i + 1)) break;
        literal += asciiLower(c);
        if (i + 1 < alternative.size() && alternative[i + 1] == '+') break;
    }
    if (literal.empty() || !isAsciiWordChar(literal[0])) return false;
    out.push_back(std::move(literal));
    return true;
}

// The literals of a pattern of the shape \b(...)...; empty when the pattern has another shape.
std::vector<std::string> patternLiterals(std::string_view source) {
    if (!source.starts_with("\\b(")) return {};
    const std::size_t end = groupEnd(source, 2);
    if (end == std::string_view::npos) return {};
    std::vector<std::string> literals;
    if (!leadingLiterals(source.substr(2, end - 2), literals)) return {};
    return literals;
}

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// How far an anchored match starting at `at` can read. Every literal with punctuation in it
// ("bird's-eye", "shoot-out", "horse-drawn") ends within the first kLiteralReach bytes of a
// match; past that a match reads only runs of word characters and white space (\w+, \s*, plain
// words), so it stops at the first character that is neither. That character is kept so that \b
// and greedy runs see it. The two non-ASCII characters that case-insensitive matching equates
// with ASCII letters (long s, Kelvin sign) do not stop a run.
constexpr std::size_t kLiteralReach = 64;

std::size_t readableEnd(std::string_view text, std::size_t at) {
    std::size_t i = at + kLiteralReach;
    while (i < text.size() && isContinuation(text[i])) ++i;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            if (!isAsciiWordChar(static_cast<char>(c)) && !isJsWhitespace(c)) return i;
            continue;
        }
        const char32_t cp = decodeUtf8(text, i);
        if (!isJsWhitespace(cp) && cp != 0x017F && cp != 0x212A) return i;
    }
    return text.size();
}

bool startsWithLiteral(std::string_view text, std::size_t at, std::string_view literal) {
    if (text.size() - at < literal.size()) return false;
    for (std::size_t i = 0; i < literal.size(); ++i)
        if (asciiLower(text[at + i]) != literal[i]) return false;
    return true;
}

}  // namespace

std::vector<std::string> LiteralGatedPatterns::literalsOf(std::string_view source) {
    return patternLiterals(source);
}

std::size_t LiteralGatedPatterns::charKey(char c) {
    c = asciiLower(c);
    if (c >= 'a' && c <= 'z') return static_cast<std::size_t>(c - 'a');
    if (c >= '0' && c <= '9') return 26 + static_cast<std::size_t>(c - '0');
    return 36;
}

std::size_t LiteralGatedPatterns::add(std::string_view source, bool bodyOnly) {
    const std::vector<std::string> literals = patternLiterals(source);
    const std::string text(source);
    entries_.push_back({Regex(text, Regex::IgnoreCase),
                        Regex("\\G(?:" + text + ")", Regex::IgnoreCase), bodyOnly,
                        !literals.empty()});
    const std::size_t pattern = entries_.size() - 1;
    for (const std::string& literal : literals) {
        if (literal.size() > 1) {
            byPrefix_[prefixKey(literal[0], literal[1])].push_back({pattern, literal});
            continue;
        }
        // A one-character literal goes under every second character.
        for (std::size_t second = 0; second < kKeyChars; ++second)
            byPrefix_[charKey(literal[0]) * kKeyChars + second].push_back({pattern, literal});
    }
    return pattern;
}

std::vector<LiteralGatedPatterns::Matches> LiteralGatedPatterns::scan(std::string_view text,
                                                                      std::size_t bodyStart) const {
    const std::size_t patternCount = entries_.size();
    std::vector<Matches> found(patternCount);
    std::vector<std::size_t> resume(patternCount, 0);
    std::vector<std::size_t> tried(patternCount, std::string_view::npos);

    for (std::size_t k = 0; k < patternCount; ++k) {
        if (entries_[k].gated) continue;
        const std::size_t from = entries_[k].bodyOnly ? bodyStart : 0;
        entries_[k].scan.forEach(text.substr(from), [&](const RegexMatch& m) {
            found[k].add({from + m.begin(), from + m.end()});
            return !found[k].full();
        });
    }

    const std::size_t size = text.size();
    std::size_t at = 0;
    while (true) {
        while (at < size && !isAsciiWordChar(text[at])) ++at;  // to the next word start
        if (at >= size) break;
        const char second = at + 1 < text.size() ? text[at + 1] : ' ';
        for (const Literal& literal : byPrefix_[prefixKey(text[at], second)]) {
            const std::size_t k = literal.pattern;
            if (found[k].full() || at < resume[k] || tried[k] == at ||
                (entries_[k].bodyOnly && at < bodyStart) ||
                !startsWithLiteral(text, at, literal.text))
                continue;
            tried[k] = at;
            // A \b at the start of the remainder sees what it sees in the whole text: the
            // start is a word character after a non-word character.
            const auto m = entries_[k].anchored.search(text.substr(at, readableEnd(text, at) - at));
            if (!m) continue;
            resume[k] = at + m->end();
            found[k].add({at, resume[k]});
        }
        ++at;
        while (at < size && isAsciiWordChar(text[at])) ++at;  // past the word
    }
    return found;
}

bool LiteralGatedPatterns::test(std::size_t pattern, std::string_view text) const {
    return entries_[pattern].scan.test(text);
}

}  // namespace orvex::core
