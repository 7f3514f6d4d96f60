#pragma once
// Genre-keyed kit texts: primary audience, audience personas, comparable titles and taglines.
// A genre a table does not list takes that table's fall-back row.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::core {

std::string_view primaryAudience(std::string_view genre);

struct PersonaTexts {
    std::string_view crossover;
    std::string_view press;
    std::string_view avoid;
};
PersonaTexts personaTexts(std::string_view genre);

// The genre's comparable titles, at most three.
std::vector<std::string_view> comparableTitles(std::string_view genre);

// Primary, secondary and festival taglines with the project title filled in.
std::array<std::string, 3> taglines(std::string_view genre, std::string_view title);

}  // namespace orvex::core
