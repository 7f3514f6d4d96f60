#pragma once
// The catalog of production paperwork templates, their signature slots and default fill.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/clock.hpp"
#include "core/documents/document_records.hpp"

namespace orvex::core {

// Document categories in display order (also the library's category folders).
std::span<const std::string_view> documentCategories();

// Every template in display order; `body` is the plain-text rendition for an empty fill.
std::vector<DocumentTemplate> templateCatalog();

// The catalog entry for an id, with `body` rendered for `fill`; none for an unknown id.
std::optional<DocumentTemplate> findTemplate(std::string_view id, const TemplateFill& fill = {});

// The signature slots of a template, in order (an unknown id gets the generic pair).
std::vector<SignatureSlot> signatureSlotsFor(std::string_view templateId);

// Defaults: the project title (or "Untitled Project"), today's date in long form, the rest empty.
TemplateFill defaultFill(std::string_view projectTitle, const Clock& clock);

// Why a fill (with its signatures) cannot be drawn: a field longer than a form can hold, for
// example "The primary party is too long: at most 200 characters."; none when it can.
std::optional<std::string> fillLengthProblem(const TemplateFill& fill,
                                             const std::vector<CapturedSignature>& signatures);

}  // namespace orvex::core
