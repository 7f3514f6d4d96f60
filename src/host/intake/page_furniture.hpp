#pragma once
// Page furniture of a printed screenplay: what the typesetter adds to every page and is not part
// of the script (page numbers, "(MORE)" under a speech that runs on, CONTINUED lines, revision
// marks). Header-only: the PDF readers in the host and in its lazily loaded module share it.

#include <string>
#include <string_view>
#include <vector>

namespace orvex::host::furniture {

inline std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\f");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\f") - first + 1);
}

inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// "12", "12.", "12A.", "Page 12", "- 12 -": a page number as typesetters print it.
inline bool isPageNumber(std::string_view line) {
    std::string_view s = trimmed(line);
    if (s.size() > 5 && equalsIgnoringCase(s.substr(0, 5), "page ")) s = trimmed(s.substr(5));
    if (s.size() >= 2 && s.front() == '-' && s.back() == '-')
        s = trimmed(s.substr(1, s.size() - 2));
    if (!s.empty() && s.back() == '.') s.remove_suffix(1);
    std::size_t digits = 0;
    while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') ++digits;
    if (digits == 0 || digits > 4 || s.size() - digits > 1) return false;
    return digits == s.size() || (s.back() >= 'A' && s.back() <= 'Z');
}

inline bool isMore(std::string_view line) {
    return equalsIgnoringCase(trimmed(line), "(MORE)");
}

// "(CONTINUED)", "CONTINUED:", "CONTINUED: (2)".
inline bool isContinued(std::string_view line) {
    const std::string_view s = trimmed(line);
    if (equalsIgnoringCase(s, "(CONTINUED)")) return true;
    return s.size() >= 10 && equalsIgnoringCase(s.substr(0, 10), "CONTINUED:") &&
           (s.size() == 10 ||
            s.substr(10).find_first_not_of(" ()0123456789") == std::string_view::npos);
}

// A revision mark is an asterisk in the right margin, set apart from the text by two or more
// spaces (or alone on its line).
inline std::string_view withoutRevisionMark(std::string_view line) {
    std::size_t end = line.find_last_not_of(" \t\r");
    if (end == std::string_view::npos || line[end] != '*') return line;
    std::size_t star = end;
    while (star > 0 && line[star - 1] == '*') --star;
    std::size_t gap = star;
    while (gap > 0 && line[gap - 1] == ' ') --gap;
    if (gap == 0) return {};
    if (star - gap < 2) return line;
    return line.substr(0, gap);
}

// One page's text lines less the furniture: a page number as its first or last text line, every
// "(MORE)" and CONTINUED line, revision marks.
inline std::string pageWithoutFurniture(std::string_view page) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= page.size()) {
        std::size_t end = page.find('\n', start);
        if (end == std::string_view::npos) end = page.size();
        lines.push_back(page.substr(start, end - start));
        start = end + 1;
    }
    auto firstText = [&] {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!trimmed(lines[i]).empty()) return i;
        return lines.size();
    };
    auto lastText = [&] {
        for (std::size_t i = lines.size(); i-- > 0;)
            if (!trimmed(lines[i]).empty()) return i;
        return lines.size();
    };
    if (const std::size_t f = firstText(); f < lines.size() && isPageNumber(lines[f]))
        lines[f] = {};
    if (const std::size_t l = lastText(); l < lines.size() && isPageNumber(lines[l])) lines[l] = {};
    std::string out;
    out.reserve(page.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (isMore(line) || isContinued(line)) line = {};
        line = withoutRevisionMark(line);
        if (i > 0) out += '\n';
        out.append(line);
    }
    return out;
}

}  // namespace orvex::host::furniture
