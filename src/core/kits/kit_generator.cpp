/*
 * Builds kits of four kinds. A static table gives each kind its label, description, accent and
 * file word. generateKit stamps a kit with the project title, the clock's time and the engine
 * version, then takes its sections from the kind's section builder. mergeKitEdits carries
 * user-written section bodies from an earlier kit of the same kind into a fresh one. The file-name
 * helpers derive export names from the title, kind and date.
 */
#include "core/kits/kit_generator.hpp"

#include <array>

#include "core/common/file_names.hpp"
#include "core/common/member_count.hpp"
#include "core/common/time_format.hpp"
#include "core/kits/kit_format.hpp"
#include "core/kits/kit_sections.hpp"

namespace orvex::core {

namespace {

// kitKindInfo indexes this table by the kind's integer value, so each entry's position must match
// the value of its kind.
constexpr std::array<KitKindInfo, 4> kKinds{{
    {KitKind::Press, "Press Kit",
     "Logline, synopsis, director’s vision, cast & crew, visual references, production "
     "highlights.",
     "press", "Press_Kit"},
    {KitKind::Investor, "Investor Kit",
     "Executive summary, budget overview, ROI narrative, market & audience, risk factors.",
     "investor", "Investor_Kit"},
    {KitKind::Distribution, "Distribution Kit",
     "Target markets, festival strategy, sales angles, deliverables, buyer hooks.", "distribution",
     "Distribution_Kit"},
    {KitKind::Marketing, "Marketing Kit",
     "Key art direction, taglines, audience personas, campaign ideas, social pillars.", "marketing",
     "Marketing_Kit"},
}};

std::vector<KitSection> sectionsOf(KitKind kind, const KitContext& context) {
    switch (kind) {
        case KitKind::Press:
            return pressKitSections(context);
        case KitKind::Investor:
            return investorKitSections(context);
        case KitKind::Distribution:
            return distributionKitSections(context);
        case KitKind::Marketing:
            // Marketing falls through to the return after the switch, so any value outside the
            // four cases also gets the marketing sections.
            break;
    }
    return marketingKitSections(context);
}

}  // namespace

KitSection kitSection(std::string id, std::string title, const KitBlock& block) {
    // The body is trimmed here, so every section's stored body lacks leading and trailing white
    // space.
    return {std::move(id), std::move(title), trimmed(block.body), block.source};
}

KitSection kitSection(std::string id, std::string title, std::string body, bool filled) {
    // sourceFor maps the filled flag to the section's source.
    return kitSection(std::move(id), std::move(title),
                      KitBlock{std::move(body), sourceFor(filled)});
}

std::span<const KitKindInfo> kitKinds() {
    return kKinds;
}

const KitKindInfo& kitKindInfo(KitKind kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

ORVEX_CHECK_FIELDS(KitKindCard, ORVEX_FIELDS_KitKindCard);
ORVEX_RECORD_JSON(KitKindCard, ORVEX_FIELDS_KitKindCard)

std::vector<KitKindCard> kitKindCards() {
    std::vector<KitKindCard> cards;
    for (const KitKindInfo& info : kKinds) {
        cards.push_back({info.kind, std::string(info.label), std::string(info.description),
                         std::string(info.accent)});
    }
    return cards;
}

Kit generateKit(KitKind kind, const KitContext& context, const Clock& clock) {
    Kit kit;
    kit.kind = kind;
    kit.label = std::string(kitKindInfo(kind).label);
    kit.projectTitle = context.project.title;
    kit.generatedAt = isoNow(clock);
    kit.engineVersion = std::string(kKitEngineVersion);
    kit.sections = sectionsOf(kind, context);
    return kit;
}

Kit mergeKitEdits(const Kit& fresh, const std::optional<Kit>& previous) {
    // With no earlier kit, or one of another kind, the fresh kit is returned unchanged.
    if (!previous || previous->kind != fresh.kind) return fresh;
    Kit merged = fresh;
    for (KitSection& section : merged.sections) {
        for (const KitSection& old : previous->sections) {
            // Sections are matched by id, and the first earlier section with that id decides.
            // Sections that exist only in the earlier kit are dropped.
            if (old.id != section.id) continue;
            // Only a non-blank user edit survives regeneration. An earlier generated body, or a
            // user edit cleared to white space, lets the fresh body stand.
            if (old.source == SectionSource::User && !isBlank(old.body)) {
                section.body = old.body;
                section.source = SectionSource::User;
            }
            break;
        }
    }
    return merged;
}

std::string kitFileBase(std::string_view title, KitKind kind) {
    std::string base = fileNameWord(title, 48);
    // An empty result from fileNameWord, whose length limit here is 48, falls back to "Project",
    // giving for instance "Project_Press_Kit".
    if (base.empty()) base = "Project";
    return base + "_" + std::string(kitKindInfo(kind).fileWord);
}

std::string kitPdfFileName(std::string_view title, KitKind kind, bool presentation,
                           std::int64_t localMs) {
    // The first ten characters of the ISO timestamp are its YYYY-MM-DD date, so names end like
    // "Project_Press_Kit_Presentation_<date>.pdf".
    const std::string date = isoTimestamp(localMs).substr(0, 10);
    return kitFileBase(title, kind) + (presentation ? "_Presentation_" : "_") + date + ".pdf";
}

}  // namespace orvex::core
