#pragma once
// Screenplay text -> Breakdown (scenes, analysis, shots, cast, statistics, warnings).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/common/clock.hpp"

namespace orvex::core {

struct PrintedPages;

struct AnalyseOptions {
    // The measure of the scenes' eighths and of pageCount; the breakdown carries both counts.
    PageLength pageLength = PageLength::Estimate;
    // For pdf-text: the PDF's own pages, measured instead of typesetting the text. Ignored for
    // other formats.
    const PrintedPages* printed = nullptr;
};

// Never throws; any bytes are accepted (invalid UTF-8 is read as U+FFFD). Shortfalls become
// warnings inside the breakdown. Without options the lengths are the estimate.
Breakdown analyse(std::string_view text, ScriptFormat format, std::string_view projectId,
                  const Clock& clock, const AnalyseOptions& options = {});

// ---------------------------------------------------------------------------------------------
// The stages of analyse, exposed for tests and tools.

enum class ElementType { SceneHeading, Action, Character, Dialogue, Parenthetical, Transition };

// How an element is set on the page beyond its type.
enum class ElementStyle : std::uint8_t {
    Plain,
    Centered,   // Fountain "> text <"
    Lyric,      // Fountain "~": sung, set as dialogue
    DualCue,    // a cue ending in "^": spoken beside the previous speech
    PageBreak,  // Fountain "===": the next element starts a new page (empty action text)
};

// What the layout needs to know about an element besides its text.
struct ElementTraits {
    ElementStyle style = ElementStyle::Plain;
    // The element's line follows the previous element's line with no blank line between (a
    // paragraph's later line).
    bool joined = false;
    // The line of the (normalised) text the element came from; paragraph order in FDX.
    std::uint32_t sourceLine = 0;
    // A character cue marked as heard only ("MIRA (V.O.)").
    bool voiceOver = false;
    bool operator==(const ElementTraits&) const = default;
};

struct ScriptElement {
    ElementType type = ElementType::Action;
    std::string text;
    ElementTraits traits{};
    bool operator==(const ScriptElement&) const = default;
};

// "scene-heading", "action", "character", "dialogue", "parenthetical", "transition".
std::string_view toString(ElementType type);
std::span<const std::string_view> namesOf(ElementType);

// The element stream of the format's reader; reader warnings are appended to `warnings`.
// The text must be valid UTF-8 (analyse sanitises it first).
std::vector<ScriptElement> readElements(std::string_view text, ScriptFormat format,
                                        std::vector<std::string>& warnings);

// The elements of the scene with the given index (from 1): its heading and everything up to the
// next heading; empty when the text has no such scene. Any bytes are accepted.
std::vector<ScriptElement> sceneScriptOf(std::string_view text, ScriptFormat format,
                                         int sceneIndex);

struct HeadingParts {
    IntExt intExt = IntExt::Unknown;
    std::string location;
    TimeOfDay timeOfDay = TimeOfDay::Unknown;
    bool operator==(const HeadingParts&) const = default;
};

// Interior/exterior, title-cased location and time of day of a scene heading.
HeadingParts readHeading(std::string_view heading);

// A Fountain title page: the "Key: value" lines at the very top, up to the first blank line.
struct TitlePage {
    std::optional<std::string> title;
    std::optional<std::string> author;  // "Author" or "Authors"
    std::optional<std::string> credit;
    bool operator==(const TitlePage&) const = default;
};

// The title page's values, emphasis marks removed and continuation lines joined by a space.
TitlePage readTitlePage(std::string_view fountain);

// A character cue without its trailing parenthesized extensions ((V.O.), (CONT'D), (ON PHONE),
// (O.S., PRELAP) ...) and dual-dialogue caret, trimmed: "MIRA (V.O.) (CONT'D)" is MIRA.
std::string cleanCueName(std::string_view cue);
// Whether one of a cue's trailing extensions is a voice-over: "(V.O.)", "(V.O)", "(VO)", "(V/O)",
// "(O.S., V.O.)".
bool isVoiceOverCue(std::string_view cue);

}  // namespace orvex::core
