#pragma once
// The screenplay readers behind readElements and analyse: each streams its elements into a sink,
// so that nothing before the first heading and no element text is kept longer than needed.

#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/parser.hpp"

namespace orvex::core {

class ElementSink {
  public:
    virtual void add(ElementType type, std::string_view text, const ElementTraits& traits) = 0;

  protected:
    ~ElementSink() = default;
};

// Fountain: the line classifier with Fountain's own syntax (title page, boneyard, notes,
// sections, synopses, forced elements, centred text, lyrics, page breaks, emphasis).
void readFountain(std::string_view text, ElementSink& sink);

// Fountain-style line classification of plain text; warns when fewer than two headings appear.
void readPlainText(std::string_view text, ElementSink& sink, std::vector<std::string>& warnings);

// Final Draft (FDX) paragraphs; a file without typed paragraphs is read as plain text.
void readFdx(std::string_view text, ElementSink& sink, std::vector<std::string>& warnings);

// The reader of the format.
void readElementsInto(std::string_view text, ScriptFormat format, ElementSink& sink,
                      std::vector<std::string>& warnings);

}  // namespace orvex::core
