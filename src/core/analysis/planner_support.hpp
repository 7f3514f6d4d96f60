/*
 * Collects small inline helpers: a PCRE2 regex wrapper, half-up rounding, one-decimal number
 * formatting, ASCII upper-casing, the long label for each methodology and an ISO-8601 UTC
 * timestamp read from the injected clock. Every helper is a stateless free function except
 * Pattern, which owns one compiled PCRE2 code object for its whole lifetime and reuses it on every
 * match.
 */
#pragma once
// Interim helpers for the planner until the shared common helpers are available.

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cctype>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "core/analysis/records.hpp"
#include "core/common/clock.hpp"

namespace orvex::core {

// Compiles its source once, caseless and UTF-8, and searches unanchored, so a match anywhere in
// the text counts.
class Pattern {
  public:
    explicit Pattern(std::string_view source) {
        int err = 0;
        PCRE2_SIZE off = 0;
        code_.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(),
                                  PCRE2_CASELESS | PCRE2_UTF, &err, &off, nullptr));
    }
    bool matches(std::string_view text) const {
        // A pattern that failed to compile leaves code_ null, so every text is reported as not
        // matching.
        if (!code_) return false;
        // Match data is created and freed on each call, so a const Pattern keeps no scratch state
        // between matches.
        std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> md(
            pcre2_match_data_create_from_pattern(code_.get(), nullptr), &pcre2_match_data_free);
        // A negative result means either no match or a match error, and both give false.
        return pcre2_match(code_.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                           0, md.get(), nullptr) >= 0;
    }

  private:
    struct Free {
        void operator()(pcre2_code* c) const { pcre2_code_free(c); }
    };
    std::unique_ptr<pcre2_code, Free> code_;
};

// Halves round toward positive infinity: 2.5 gives 3 and -2.5 gives -2.
inline int roundHalfUp(double x) {
    return static_cast<int>(std::floor(x + 0.5));
}

inline std::string formatOneDecimal(double x) {
    const int tenths = roundHalfUp(x * 10);
    const int whole = std::abs(tenths) / 10;
    const int frac = std::abs(tenths) % 10;
    std::string out = tenths < 0 ? "-" : "";
    out += std::to_string(whole);
    if (frac != 0) out += "." + std::to_string(frac);
    return out;
}

inline std::string upperCased(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

inline std::string capitalisedFirst(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

// AiAssist, and any value outside the enum, falls through to the AI label.
inline std::string_view methodologyLongLabel(Methodology m) {
    switch (m) {
        case Methodology::Practical:
            return "full practical";
        case Methodology::Volume:
            return "full LED volume / in-camera VFX";
        case Methodology::Hybrid:
            return "hybrid (practical foreground + Unreal extension)";
        case Methodology::AiAssist:
            break;
    }
    return "targeted AI elements";
}

// Formats the time in UTC with millisecond precision; for example, nowMs 1234 gives one whole
// second and ".234".
inline std::string isoTimestamp(const Clock& clock) {
    const std::int64_t ms = clock.nowMs();
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(ms % 1000));
    return buf;
}

}  // namespace orvex::core
