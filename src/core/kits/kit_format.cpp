/*
 * Text helpers used by the kit sections: JavaScript-style fixed decimals and percentages,
 * slug-to-title conversion, region, genre and runtime lines, methodology tallies, and whitespace,
 * trimming and joining utilities. Most helpers return new strings. firstLine and firstParagraph
 * instead return views into their argument, so that text must outlive the result. joinLines trims
 * the joined body, and joinCompact drops empty entries before doing the same.
 */
#include "core/kits/kit_format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/analysis/labels.hpp"
#include "core/common/ascii.hpp"
#include "core/common/case_mapping.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {

// NaN and the infinities are spelled the way JavaScript prints them, since they have no digits to
// round.
std::string fixedDecimals(double x, int digits) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    // The exact decimal expansion of the magnitude (every double's expansion ends well within
    // 400 places for the magnitudes money and percentages take), then rounded by hand so that an
    // exact half goes up as JavaScript rounds it, not to even as printf does.
    std::vector<char> buffer(800);
    // Only the magnitude is expanded and rounded, and the sign is prepended at the end, so
    // rounding goes away from zero for negative values as well.
    std::snprintf(buffer.data(), buffer.size(), "%.400f", std::fabs(x));
    const std::string expansion(buffer.data());
    const std::size_t dot = expansion.find('.');
    std::string kept = expansion.substr(0, dot) + expansion.substr(dot + 1, digits);
    std::size_t intDigits = dot;
    // The first dropped digit decides rounding. For 12.25 with one digit, kept is "122", the next
    // character is '5', kept becomes "123" and the output is "12.3".
    if (expansion[dot + 1 + digits] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        // The carry ran through every kept digit. For 9.96 with one digit, "99" becomes "00", then
        // a leading '1' and one extra integer digit give "10.0".
        if (i == 0) {
            kept.insert(kept.begin(), '1');
            ++intDigits;
        } else {
            ++kept[i - 1];
        }
    }
    std::string out = x < 0 ? "-" : "";
    out += kept.substr(0, intDigits);
    if (digits > 0) out += "." + kept.substr(intDigits);
    return out;
}

std::string pct(double x, int digits) {
    return fixedDecimals(x, digits) + "%";
}

std::string titleFromSlug(std::string_view text) {
    std::string out(text);
    // Hyphens are replaced first so the letter after a hyphen starts a new word. Any other
    // non-word character, such as '/', also starts one: "sci-fi/noir" becomes "Sci Fi/Noir".
    for (char& c : out)
        if (c == '-') c = ' ';
    bool afterWordChar = false;
    for (char& c : out) {
        const bool word = isAsciiWordChar(c);
        if (word && !afterWordChar) c = asciiUpper(c);
        afterWordChar = word;
    }
    return out;
}

std::string kitRegionLabel(std::string_view code) {
    // The shared label falls back to capitalised words for unknown codes; the kits' fall-back
    // is titleFromSlug, which also capitalises after punctuation.
    std::string label = regionLabel(code);
    return label == genreLabel(code) ? titleFromSlug(code) : label;
}

std::string kitRegionList(const std::vector<std::string>& codes) {
    std::vector<std::string> labels;
    for (const std::string& code : codes) labels.push_back(kitRegionLabel(code));
    return joinWith(labels, ", ");
}

std::string kitGenreLine(const Project& project) {
    std::string line = titleFromSlug(project.genre);
    if (project.subGenres.empty()) return line;
    std::vector<std::string> subs;
    for (const std::string& s : project.subGenres) subs.push_back(titleFromSlug(s));
    return line + " / " + joinWith(subs, ", ");
}

std::string kitGenreLineLower(const Project& project) {
    return toLower(kitGenreLine(project));
}

std::string runtimeLine(const Project& project) {
    return std::to_string(project.targetRuntimeMin) + "-minute " + titleFromSlug(project.format);
}

std::string methodTally(const MethodologyPlan& plan) {
    std::vector<std::pair<Methodology, int>> counts;
    for (const ScenePlan& scene : plan.scenes) {
        // A linear search over a vector, rather than a map, keeps the methodologies in order of
        // first appearance, which is the order the tally prints.
        const Methodology m = effectiveMethodology(scene);
        auto it = counts.begin();
        while (it != counts.end() && it->first != m) ++it;
        if (it == counts.end()) {
            counts.emplace_back(m, 1);
        } else {
            ++it->second;
        }
    }
    std::vector<std::string> parts;
    for (const auto& [m, n] : counts)
        parts.push_back(std::string(toString(m)) + " \u00d7" + std::to_string(n));
    return joinWith(parts, " · ");
}

std::string methodCounts(const PlanSummary& s, std::string_view separator) {
    const std::string sep(separator);
    return std::to_string(s.counts.practical) + " practical" + sep +
           std::to_string(s.counts.volume) + " volume" + sep + std::to_string(s.counts.hybrid) +
           " hybrid" + sep + std::to_string(s.counts.aiAssist) + " AI-assist";
}

std::string_view firstLine(std::string_view text) {
    // When there is no line feed, find returns npos and substr yields the whole text.
    return text.substr(0, text.find('\n'));
}

std::string_view firstParagraph(std::string_view text) {
    return text.substr(0, text.find("\n\n"));
}

std::string collapseWhitespace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    bool inSpace = false;
    while (pos < text.size()) {
        const std::size_t start = pos;
        // decodeUtf8 advances pos past one code point. Non-space code points are copied as their
        // original bytes, so multibyte characters pass through unchanged. "a \t\nb" becomes "a b",
        // and a leading or trailing run becomes a single space.
        const char32_t cp = decodeUtf8(text, pos);
        if (isJsWhitespace(cp)) {
            if (!inSpace) out += ' ';
            inSpace = true;
        } else {
            out.append(text.substr(start, pos - start));
            inSpace = false;
        }
    }
    return out;
}

std::string trimmed(std::string_view text) {
    return std::string(trimJs(text));
}

bool isBlank(std::string_view text) {
    return trimJs(text).empty();
}

std::vector<std::string> firstItems(const std::vector<std::string>& items, std::size_t n) {
    // Clamping n to the size keeps the end iterator within the vector.
    return {items.begin(), items.begin() + static_cast<std::ptrdiff_t>(std::min(n, items.size()))};
}

std::string joinWith(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += separator;
        out += items[i];
    }
    return out;
}

std::string joinLines(const std::vector<std::string>& entries) {
    // Trimming after the join removes leading and trailing empty entries but keeps inner ones as
    // blank lines: {"", "A", "", "B", ""} gives "A\n\nB".
    return std::string(trimJs(joinWith(entries, "\n")));
}

std::string joinCompact(const std::vector<std::string>& entries) {
    // With empty entries removed first, {"A", "", "B"} gives "A\nB" rather than "A\n\nB".
    std::vector<std::string> kept;
    for (const std::string& e : entries)
        if (!e.empty()) kept.push_back(e);
    return joinLines(kept);
}

}  // namespace orvex::core
