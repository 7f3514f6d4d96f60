#pragma once
// Records of an industry kit: an ordered list of titled text sections, each marked with where
// its text came from so that the Kits page can show what still needs the producer's hand.

#include <string>
#include <vector>

#include "core/common/enum_json.hpp"
#include "core/common/json.hpp"

namespace orvex::core {

enum class KitKind { Press, Investor, Distribution, Marketing };
ORVEX_DECLARE_WIRE_ENUM(KitKind)

// "auto": filled from project data; "placeholder": data missing, the text is a prompt;
// "user": edited by the producer (only the Kits page sets it).
enum class SectionSource { Auto, Placeholder, User };
ORVEX_DECLARE_WIRE_ENUM(SectionSource)

struct KitSection {
    std::string id;
    std::string title;
    std::string body;
    SectionSource source = SectionSource::Auto;
};
#define ORVEX_FIELDS_KitSection(F) F(id) F(title) F(body) F(source)

struct Kit {
    KitKind kind = KitKind::Press;
    std::string label;
    std::string projectTitle;
    std::string generatedAt;  // ISO-8601 UTC
    std::string engineVersion;
    std::vector<KitSection> sections;
};
#define ORVEX_FIELDS_Kit(F) \
    F(kind) F(label) F(projectTitle) F(generatedAt) F(engineVersion) F(sections)

void to_json(Json& j, const KitSection& v);
void from_json(const Json& j, KitSection& v);
void to_json(Json& j, const Kit& v);
void from_json(const Json& j, Kit& v);

}  // namespace orvex::core
