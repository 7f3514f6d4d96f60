#define PCRE2_CODE_UNIT_WIDTH 8
#include "core/common/regex.hpp"

#include <pcre2.h>

#include <stdexcept>

#include "core/common/utf8.hpp"

namespace orvex::core {

namespace {

// JavaScript's \s as a PCRE2 class body (PCRE2 without UCP only knows the ASCII spaces).
// Written with \uHHHH because PCRE2_ALT_BSUX (JavaScript escapes) disables \x{...}.
constexpr std::string_view kJsSpaceBody =
    "\\t\\n\\x0B\\f\\r \\u00A0\\u1680\\u2000-\\u200A\\u2028\\u2029\\u202F\\u205F\\u3000\\uFEFF";

// Rewrites \s and \S to the JavaScript white-space set. Inside a character class \s expands in
// place; \S inside a class keeps PCRE2's meaning (a negated set cannot be spliced into a class).
std::string translatePattern(std::string_view src) {
    std::string out;
    out.reserve(src.size() + 32);
    bool inClass = false;
    for (std::size_t i = 0; i < src.size(); ++i) {
        const char c = src[i];
        if (c == '\\' && i + 1 < src.size()) {
            const char n = src[i + 1];
            if (n == 's') {
                if (inClass) {
                    out += kJsSpaceBody;
                } else {
                    out += "[";
                    out += kJsSpaceBody;
                    out += "]";
                }
            } else if (n == 'S' && !inClass) {
                out += "[^";
                out += kJsSpaceBody;
                out += "]";
            } else {
                out += c;
                out += n;
            }
            ++i;
            continue;
        }
        if (!inClass && c == '[') {
            inClass = true;
            out += c;
            // A leading ^ and a leading ] belong to the class.
            if (i + 1 < src.size() && src[i + 1] == '^') out += src[++i];
            if (i + 1 < src.size() && src[i + 1] == ']') out += src[++i];
            continue;
        }
        if (inClass && c == ']') inClass = false;
        out += c;
    }
    return out;
}

}  // namespace

struct Regex::Impl {
    pcre2_code* code = nullptr;
    uint32_t pairs = 1;  // whole match + capture groups
    bool jit = false;
};

Regex::Regex(std::string_view pattern, unsigned flags) : impl_(new Impl) {
    uint32_t options = PCRE2_UTF | PCRE2_DOLLAR_ENDONLY | PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS |
                       PCRE2_MATCH_UNSET_BACKREF;
    if (flags & IgnoreCase) options |= PCRE2_CASELESS;
    if (flags & Multiline) options = (options & ~PCRE2_DOLLAR_ENDONLY) | PCRE2_MULTILINE;
    if (flags & DotAll) options |= PCRE2_DOTALL;

    const std::string translated = translatePattern(pattern);
    pcre2_compile_context* ctx = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(ctx, PCRE2_NEWLINE_ANYCRLF);
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    impl_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(),
                                options, &errorCode, &errorOffset, ctx);
    pcre2_compile_context_free(ctx);
    if (impl_->code == nullptr) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(errorCode, message, sizeof message);
        delete impl_;
        throw std::invalid_argument("bad pattern \"" + std::string(pattern) +
                                    "\": " + reinterpret_cast<const char*>(message));
    }
    uint32_t captures = 0;
    pcre2_pattern_info(impl_->code, PCRE2_INFO_CAPTURECOUNT, &captures);
    impl_->pairs = captures + 1;
    // JIT is an optimisation: when it is unavailable the interpreter runs instead.
    impl_->jit = pcre2_jit_compile(impl_->code, PCRE2_JIT_COMPLETE) == 0;
}

Regex::~Regex() {
    if (impl_ != nullptr) {
        pcre2_code_free(impl_->code);
        delete impl_;
    }
}

Regex::Regex(Regex&& other) noexcept : impl_(other.impl_) {
    other.impl_ = nullptr;
}

namespace {

// One match block per thread, grown to the largest pattern used on that thread, so that a match
// costs no allocation. Matches copy their offsets out at once, so patterns may share it.
pcre2_match_data* threadMatchData(uint32_t pairs) {
    struct Holder {
        pcre2_match_data* data = nullptr;
        uint32_t pairs = 0;
        ~Holder() { pcre2_match_data_free(data); }
    };
    thread_local Holder holder;
    if (holder.pairs < pairs) {
        pcre2_match_data_free(holder.data);
        holder.data = pcre2_match_data_create(pairs, nullptr);
        holder.pairs = pairs;
    }
    return holder.data;
}

}  // namespace

int Regex::runMatch(std::string_view subject, std::size_t start) const {
    if (start > subject.size()) return -1;
    pcre2_match_data* md = threadMatchData(impl_->pairs);
    if (md == nullptr) return -1;
    const auto* data = reinterpret_cast<PCRE2_SPTR>(subject.data());
    // The callers validated the subject once, so PCRE2 need not re-check it on every attempt
    // (the JIT entry point never checks).
    return impl_->jit ? pcre2_jit_match(impl_->code, data, subject.size(), start, 0, md, nullptr)
                      : pcre2_match(impl_->code, data, subject.size(), start, PCRE2_NO_UTF_CHECK,
                                    md, nullptr);
}

bool Regex::matchAt(std::string_view subject, std::size_t start, RegexMatch& out) const {
    const int rc = runMatch(subject, start);
    // rc < 0: no match, or a resource limit reached on hostile input; both read as "no match".
    if (rc <= 0) return false;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(threadMatchData(impl_->pairs));
    out.subject_ = subject;
    out.spans_.clear();
    for (uint32_t i = 0; i < impl_->pairs; ++i) {
        if (i >= static_cast<uint32_t>(rc) || ov[2 * i] == PCRE2_UNSET) {
            out.spans_.emplace_back(RegexMatch::npos, RegexMatch::npos);
        } else {
            out.spans_.emplace_back(ov[2 * i], ov[2 * i + 1]);
        }
    }
    return true;
}

bool Regex::test(std::string_view subject) const {
    return isValidUtf8(subject) && runMatch(subject, 0) > 0;
}

std::optional<RegexMatch> Regex::search(std::string_view subject, std::size_t start) const {
    if (!isValidUtf8(subject)) return std::nullopt;
    RegexMatch m;
    if (!matchAt(subject, start, m)) return std::nullopt;
    return m;
}

void Regex::forEach(std::string_view subject,
                    const std::function<bool(const RegexMatch&)>& fn) const {
    if (!isValidUtf8(subject)) return;
    std::size_t pos = 0;
    while (pos <= subject.size()) {
        RegexMatch m;
        if (!matchAt(subject, pos, m)) return;
        const std::size_t b = m.begin(), e = m.end();
        if (!fn(m)) return;
        if (e > b) {
            pos = e;
        } else {
            // Empty match: step over one whole character.
            if (e >= subject.size()) return;
            pos = e;
            decodeUtf8(subject, pos);
        }
    }
}

std::vector<RegexMatch> Regex::findAll(std::string_view subject) const {
    std::vector<RegexMatch> all;
    forEach(subject, [&](const RegexMatch& m) {
        all.push_back(m);
        return true;
    });
    return all;
}

std::string Regex::replace(std::string_view subject, std::string_view replacement, bool all) const {
    std::string out;
    std::size_t copied = 0;
    forEach(subject, [&](const RegexMatch& m) {
        out.append(subject.substr(copied, m.begin() - copied));
        out.append(replacement);
        copied = m.end();
        return all;
    });
    out.append(subject.substr(copied));
    return out;
}

std::vector<std::string_view> Regex::split(std::string_view subject) const {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    forEach(subject, [&](const RegexMatch& m) {
        // Like JavaScript, an empty match at the very start or end does not split.
        if (m.end() == m.begin() && (m.begin() == 0 || m.begin() >= subject.size())) return true;
        parts.push_back(subject.substr(from, m.begin() - from));
        from = m.end();
        return true;
    });
    parts.push_back(subject.substr(from));
    return parts;
}

}  // namespace orvex::core
