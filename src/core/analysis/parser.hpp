#pragma once
// Screenplay text -> Breakdown (scenes, analysis, shots, cast, statistics, warnings).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/common/clock.hpp"

namespace orvex::core {

// Never throws; any bytes are accepted (invalid UTF-8 is read as U+FFFD). Shortfalls become
// warnings inside the breakdown.
Breakdown analyse(std::string_view text, ScriptFormat format, std::string_view projectId,
                  const Clock& clock);

// ---------------------------------------------------------------------------------------------
// The stages of analyse, exposed for tests and tools.

enum class ElementType { SceneHeading, Action, Character, Dialogue, Parenthetical, Transition };

struct ScriptElement {
    ElementType type = ElementType::Action;
    std::string text;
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

// A character cue without its trailing parenthesized extensions ((V.O.), (CONT'D), (ON PHONE),
// (O.S., PRELAP) ...) and dual-dialogue caret, trimmed: "MIRA (V.O.) (CONT'D)" is MIRA.
std::string cleanCueName(std::string_view cue);

}  // namespace orvex::core
