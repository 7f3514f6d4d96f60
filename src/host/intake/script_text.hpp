#pragma once
// Screenplay text coming out of a PDF: is it worth keeping, and its clean form.

#include <string>
#include <string_view>

namespace orvex::host {

// True when the text reads like a screenplay rather than extraction debris: at least 20 bytes
// once trimmed, at most 15 % undecodable or control characters among the first 4000 characters,
// and either a scene-heading prefix (INT/EXT), a FADE, or more than 80 plain characters.
bool is_usable_script_text(std::string_view text);

// Drops control characters, soft hyphens and byte-order marks; collapses runs of spaces and of
// more than three line breaks; strips line-end blanks; rejoins words hyphenated across a line
// break; ends the text in exactly one line feed.
std::string normalize_screenplay_text(std::string_view text);

}  // namespace orvex::host
