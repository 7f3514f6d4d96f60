#pragma once
// Final Draft XML written from a Fountain screenplay, for tests that read one script in several
// formats: each element becomes a typed paragraph, a paragraph's later lines join its first.

#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/parser.hpp"
#include "core/exports/export_formats.hpp"

namespace orvex::testing {

inline std::string fountainToFdx(std::string_view fountain) {
    std::vector<std::string> warnings;
    const auto elements = core::readElements(fountain, core::ScriptFormat::Fountain, warnings);
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
        "<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"5\">\n<Content>\n";
    std::string type, text;
    auto flush = [&] {
        if (type.empty()) return;
        out += "<Paragraph Type=\"" + type + "\"><Text>" + core::escapeHtml(text) +
               "</Text></Paragraph>\n";
        type.clear();
    };
    for (const core::ScriptElement& e : elements) {
        if (e.traits.style == core::ElementStyle::PageBreak) {
            flush();
            continue;
        }
        const char* kind = "Action";
        switch (e.type) {
            case core::ElementType::SceneHeading:
                kind = "Scene Heading";
                break;
            case core::ElementType::Character:
                kind = "Character";
                break;
            case core::ElementType::Dialogue:
                kind = "Dialogue";
                break;
            case core::ElementType::Parenthetical:
                kind = "Parenthetical";
                break;
            case core::ElementType::Transition:
                kind = "Transition";
                break;
            case core::ElementType::Action:
                break;
        }
        // A later line of the same action paragraph or speech joins it.
        if (e.traits.joined && type == kind &&
            (e.type == core::ElementType::Action || e.type == core::ElementType::Dialogue)) {
            text += ' ';
            text += e.text;
            continue;
        }
        flush();
        type = kind;
        text = e.text;
        if (e.traits.style == core::ElementStyle::DualCue) text += " ^";
    }
    flush();
    out += "</Content>\n</FinalDraft>\n";
    return out;
}

}  // namespace orvex::testing
