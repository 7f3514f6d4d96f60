// Account texts of the crew lines and the assumptions printed with every budget.

#include <string>

#include "core/common/number_text.hpp"
#include "core/economics/budget_parts.hpp"

namespace orvex::core::budget_parts {

namespace {

// Crew account table. Each row holds the account text, a key, a pointer to the CrewDayRates member
// that carries its rate, the department, and a headcount: 3 for the swing row and 1 for every
// other row. crewLines exposes the rows in this order.
constexpr std::array<CrewLine, 16> kCrewLines = {{
    {"2100 · Line producer", "lineProducer", &CrewDayRates::lineProducer, Department::ProdStaff, 1},
    {"2110 · 1st AD", "firstAD", &CrewDayRates::firstAD, Department::ProdStaff, 1},
    {"2120 · Script supervisor", "scripty", &CrewDayRates::scripty, Department::ProdStaff, 1},
    {"2200 · Director of photography", "dp", &CrewDayRates::dp, Department::Camera, 1},
    {"2210 · Camera operator", "cameraOp", &CrewDayRates::cameraOp, Department::Camera, 1},
    {"2220 · 1st AC", "firstAC", &CrewDayRates::firstAC, Department::Camera, 1},
    {"2300 · Gaffer", "gaffer", &CrewDayRates::gaffer, Department::GripElectric, 1},
    {"2310 · Key grip", "keyGrip", &CrewDayRates::keyGrip, Department::GripElectric, 1},
    {"2320 · Grip/electric swing ×3", "swing", &CrewDayRates::swing, Department::GripElectric, 3},
    {"2400 · Production designer", "productionDesigner", &CrewDayRates::productionDesigner,
     Department::ArtSet, 1},
    {"2410 · Art director", "artDirector", &CrewDayRates::artDirector, Department::ArtSet, 1},
    {"2420 · Set dresser", "setDresser", &CrewDayRates::setDresser, Department::ArtSet, 1},
    {"2500 · Wardrobe supervisor", "wardrobeSup", &CrewDayRates::wardrobeSup, Department::Wardrobe,
     1},
    {"2600 · Key HMU", "hmuKey", &CrewDayRates::hmuKey, Department::Hmu, 1},
    {"2700 · Sound mixer", "soundMixer", &CrewDayRates::soundMixer, Department::Sound, 1},
    {"2710 · Boom operator", "boomOp", &CrewDayRates::boomOp, Department::Sound, 1},
}};

// Wraps the text in plain double quotes; quotes already inside the text are not escaped.
std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

std::span<const CrewLine> crewLines() {
    // The span views a static table, so it stays valid for the whole run of the program.
    return kCrewLines;
}

// Builds six fixed assumption sentences. Rates and percentages come from the card and the project
// preferences and are formatted by numberText; the volume-band label and the cast tier are quoted.
// The label is the one for the tier passed in, so the sentence describes whatever tier the caller
// chose.
std::vector<std::string> assumptionsFor(const RateCard& card, VolumeTier tier,
                                        const Project& project) {
    const ProjectPreferences& prefs = project.preferences;
    return {
        "Rate card " + std::string(card.version) + "; volume band " +
            quoted(card.volumeRates(tier).label) +
            " selected from budget ceiling + scene scale (override in Stages view).",
        "Throughput: " + numberText(card.pagesPerDay.practical) + " pp/day practical, " +
            numberText(card.pagesPerDay.volume) + " volume, " +
            numberText(card.pagesPerDay.hybrid) +
            " hybrid; complexity flags slow scenes up to +60%.",
        "Fringes " + numberText(card.fringesPct) + "% on labor; contingency " +
            numberText(prefs.contingencyPct) + "%; " + numberText(prefs.shootDayHours) +
            "-hr days assumed (OT not modeled at this stage).",
        "Cast priced at " + quoted(toString(prefs.castTier)) +
            " band pre-casting; ATL story/producer/director as % allowances against the ceiling.",
        "Traditional scenario buys impossible/exotic worlds as post VFX; hybrid buys them in-camera — that trade is the heart of the comparison.",
        "AI-assist lines are union-disclosed 2026 vendor rates; performance plane always photographed real (see methodology flags).",
    };
}

}  // namespace orvex::core::budget_parts
