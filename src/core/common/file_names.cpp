/*
 * Turns typed names into stored file names. cleanFileName decodes the name one character at a
 * time, drops bidirectional controls, turns forbidden characters into hyphens and collapses white
 * space, then passes the trimmed result to fitFileName for the character and byte limits.
 * fitFileName cuts on character boundaries through head, keeping a short extension whole when
 * there is room for it. fileNameWord works on its own, reducing a title to one ASCII word for
 * generated names.
 */
#include "core/common/file_names.hpp"

#include "core/common/utf8.hpp"

namespace orvex::core {

namespace {

// The kept extension is counted with its dot, so ".fountain" (9 bytes) is kept and a longer tail
// after the last dot is not.
constexpr std::size_t kMaxKeptExtensionBytes = 16;

bool forbiddenInFileName(char32_t c) {
    switch (c) {
        case U'"':
        case U'*':
        case U'/':
        case U':':
        case U'<':
        case U'>':
        case U'?':
        case U'\\':
        case U'|':
            return true;
        default:
            return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
    }
}

// Marks that change the order in which text is shown: "invoice\u202Etxt.exe" reads as
// "invoiceexe.txt".
bool isBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// The longest head of `text` with at most `maxChars` characters and `maxBytes` bytes.
std::string_view head(std::string_view text, std::size_t maxChars, std::size_t maxBytes) {
    std::size_t pos = 0;
    std::size_t chars = 0;
    while (pos < text.size() && chars < maxChars) {
        std::size_t next = pos;
        decodeUtf8(text, next);
        // Stops before a character that would pass maxBytes, so a multi-byte character is never
        // split: with maxBytes 4, "ab€" (1 + 1 + 3 bytes) gives "ab".
        if (next > maxBytes) break;
        pos = next;
        ++chars;
    }
    return text.substr(0, pos);
}

bool onlyDots(std::string_view text) {
    return text.find_first_not_of('.') == std::string_view::npos;
}

}  // namespace

std::string fitFileName(std::string_view name, std::size_t maxChars, std::size_t maxBytes) {
    if (name.size() <= maxBytes && codePointCount(name) <= maxChars) return std::string(name);
    const std::size_t dot = name.rfind('.');
    // dot > 0 means a name such as ".profile" has no extension to keep, and the extension must be
    // shorter than maxBytes so at least one byte is left for the part before it.
    const bool keepExtension = dot != std::string_view::npos && dot > 0 &&
                               name.size() - dot <= kMaxKeptExtensionBytes &&
                               name.size() - dot < maxBytes;
    if (!keepExtension) return std::string(head(name, maxChars, maxBytes));
    const std::string_view extension = name.substr(dot);
    const std::size_t extensionChars = codePointCount(extension);
    // If the extension alone reaches the character limit, the name is cut plainly from the front.
    if (extensionChars >= maxChars) return std::string(head(name, maxChars, maxBytes));
    // The stem is trimmed at its end so that a cut falling after a space does not leave "title
    // .pdf".
    std::string out(trimEndJs(
        head(name.substr(0, dot), maxChars - extensionChars, maxBytes - extension.size())));
    out += extension;
    return out;
}

std::string cleanFileName(std::string_view name) {
    std::string collapsed;
    collapsed.reserve(name.size());
    bool inSpace = false;
    for (std::size_t pos = 0; pos < name.size();) {
        char32_t c = decodeUtf8(name, pos);
        if (isBidiControl(c)) continue;
        // Forbidden characters are replaced before the white-space test, so tabs and newlines
        // (both at or below U+001F) become hyphens, not spaces.
        if (forbiddenInFileName(c)) c = U'-';
        if (isJsWhitespace(c)) {
            if (!inSpace) collapsed += ' ';
            inSpace = true;
            continue;
        }
        inSpace = false;
        appendUtf8(collapsed, c);
    }
    // Trimmed before fitting so leading spaces use none of the budget, and trimmed again because a
    // cut without an extension can end on a space.
    const std::string out = fitFileName(trimJs(collapsed), kMaxFileNameChars, kMaxFileNameBytes);
    const std::string_view trimmed = trimJs(out);
    // A name made only of dots, such as "." or "..", would name a directory.
    if (trimmed.empty() || onlyDots(trimmed)) return "document";
    return std::string(trimmed);
}

std::string fileNameWord(std::string_view title, std::size_t maxBytes) {
    std::string kept;
    bool pendingSpace = false;
    for (std::size_t pos = 0; pos < title.size();) {
        const char32_t c = decodeUtf8(title, pos);
        if (isJsWhitespace(c)) {
            // A space is recorded only after something has been kept and is written only before
            // the next kept character, so no "_" appears at either end; "a & b" gives "a_b".
            pendingSpace = !kept.empty();
            continue;
        }
        const bool word = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
                          (c >= U'0' && c <= U'9') || c == U'_' || c == U'-';
        if (!word) continue;
        if (pendingSpace) kept += '_';
        pendingSpace = false;
        kept += static_cast<char>(c);
    }
    // Every kept character is one ASCII byte, so cutting to maxBytes never splits a character.
    if (kept.size() > maxBytes) kept.resize(maxBytes);
    return kept;
}

}  // namespace orvex::core
