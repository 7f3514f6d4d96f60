#pragma once
// UTF-8 text measured and cut by code points. Every function here is safe on any bytes; a broken
// sequence (its longest valid start, or one stray byte) reads as one U+FFFD, as browsers and the
// WHATWG decoder read it.

#include <cstddef>
#include <string>
#include <string_view>

namespace orvex::core {

inline constexpr char32_t kReplacementChar = 0xFFFD;

bool isValidUtf8(std::string_view bytes);

// Valid UTF-8 with every broken sequence replaced by one U+FFFD. Returns the input unchanged when
// valid.
std::string sanitizeUtf8(std::string_view bytes);

// Decodes the code point at pos and advances pos past it; a broken sequence gives U+FFFD and
// advances past it.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

void appendUtf8(std::string& out, char32_t cp);

std::size_t codePointCount(std::string_view text);

// Number of code points before the byte offset (the offset is clamped to the text).
std::size_t codePointIndex(std::string_view text, std::size_t byteOffset);

// The first n code points (the whole text when shorter); never splits a character.
std::string_view firstCodePoints(std::string_view text, std::size_t n);

// The text cut to at most maxChars code points; a longer text keeps its first maxChars - 1
// code points followed by "…" (U+2026).
std::string cutWithEllipsis(std::string_view text, std::size_t maxChars);

// White space as JavaScript's String.prototype.trim and \s see it (includes U+00A0, U+FEFF,
// U+2028, U+2029 and the Zs separators).
bool isJsWhitespace(char32_t cp);

std::string_view trimJs(std::string_view text);
std::string_view trimStartJs(std::string_view text);
std::string_view trimEndJs(std::string_view text);

}  // namespace orvex::core
