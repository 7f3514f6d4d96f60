/*
 * Turns record codes and enum values into the text that pages and reports show. Region codes,
 * camera moves and union statuses are looked up in fixed tables by an exact linear scan. An
 * unmatched region or union code, and every genre key, falls back to codeToWords, which turns
 * hyphens into spaces and upper-cases the start of each word through capitaliseFirst. Enum-valued
 * labels come from switches, and each switch has a fallback return after it for a value that no
 * case names. Every move lookup goes through findMove, so a move's label, setup minutes and grip
 * note always come from one table row.
 */
#include "core/analysis/labels.hpp"

#include <utility>

#include "core/analysis/project_settings.hpp"
#include "core/common/case_mapping.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {

namespace {

// A code and its display label. Both views refer to string literals, which have static storage, so
// returning them is fine for any caller lifetime.
struct Pair {
    std::string_view code;
    std::string_view label;
};

// knownRegionCodes returns codes in this row order. Lookups compare bytes exactly, so "UK" misses
// the "uk" row and goes through codeToWords instead.
constexpr std::array<Pair, 12> kRegions{{
    {"us-west", "US West"},
    {"us-south", "US South"},
    {"us-east", "US East"},
    {"us-midwest", "US Midwest"},
    {"canada", "Canada"},
    {"uk", "United Kingdom"},
    {"western-eu", "Western Europe"},
    {"eastern-eu", "Eastern Europe"},
    {"india", "India"},
    {"australia-nz", "Australia / NZ"},
    {"east-asia", "East Asia"},
    {"other", "Other"},
}};

// One row per camera move: the value as records store it, its label, setup minutes and a grip
// note.
struct MoveInfo {
    std::string_view value;
    std::string_view label;
    int setupMinutes;
    std::string_view gripNote;
};

// The rows carry the same values, in the same order, as kCameraMoves in the header. Adding a move
// means changing both arrays and their sizes.
constexpr std::array<MoveInfo, 11> kMoveTable{{
    {"static", "Static", 15, "Sticks / fluid head"},
    {"pan-tilt", "Pan / Tilt", 18, "Fluid head coverage"},
    {"zoom", "Zoom", 22, "Zoom lens / servo"},
    {"handheld", "Handheld", 20, "Handheld / shoulder"},
    {"dolly", "Dolly", 45, "Dolly + track"},
    {"steadicam", "Steadicam", 50, "Steadicam op day"},
    {"gimbal", "Gimbal", 35, "Gimbal + tech"},
    {"jib", "Jib", 55, "Jib arm + base"},
    {"crane", "Crane", 75, "Techno / camera crane"},
    {"drone", "Drone", 60, "Drone package + pilot"},
    {"vehicle-rig", "Vehicle rig", 70, "Process trailer / hostess"},
}};

// Returns a pointer into the constexpr table, which stays valid for the whole program. An unknown
// or empty move gives nullptr, and every move lookup below branches on that.
const MoveInfo* findMove(std::string_view move) {
    for (const MoveInfo& m : kMoveTable)
        if (m.value == move) return &m;
    return nullptr;
}

// Upper-cases the first character of the word and keeps the rest as written.
std::string capitaliseFirst(std::string_view word) {
    // Upper-cases only the prefix that firstCodePoints gives for a count of 1, then appends the
    // rest from that byte offset. An empty word gives an empty result.
    const std::string_view first = firstCodePoints(word, 1);
    return toUpper(first) + std::string(word.substr(first.size()));
}

// Hyphens become spaces; every space-separated word gets a capital first letter.
std::string codeToWords(std::string_view code) {
    // The code is a view, so it is copied before the hyphens are rewritten in place.
    std::string spaced(code);
    for (char& c : spaced)
        if (c == '-') c = ' ';
    std::string out;
    std::size_t start = 0;
    // The loop uses <= so that the last word, after the last space, is processed. An empty code
    // runs the loop once and yields "". Repeated separators give empty words, so "a--b" becomes "A
    // B" with two spaces, and "ab-" becomes "Ab " with a trailing space.
    while (start <= spaced.size()) {
        std::size_t space = spaced.find(' ', start);
        if (space == std::string::npos) space = spaced.size();
        // Putting one space before every word except the first keeps the original number of
        // separators.
        if (start > 0) out += ' ';
        out += capitaliseFirst(std::string_view(spaced).substr(start, space - start));
        // Past the last word, start becomes size() + 1, which ends the loop.
        start = space + 1;
    }
    return out;
}

}  // namespace

std::string regionLabel(std::string_view code) {
    for (const Pair& r : kRegions)
        if (r.code == code) return std::string(r.label);
    // An empty code matches no row and comes back as "".
    return codeToWords(code);
}

// The codes are copied into owning strings in table order.
std::vector<std::string> knownRegionCodes() {
    std::vector<std::string> codes;
    for (const Pair& r : kRegions) codes.emplace_back(r.code);
    return codes;
}

std::string genreLabel(std::string_view key) {
    return codeToWords(key);
}

std::string genreLine(std::string_view genre, const std::vector<std::string>& subGenres) {
    std::string line = genreLabel(genre);
    if (subGenres.empty()) return line;
    line += " / ";
    // A comma goes before every sub-genre except the first. An empty sub-genre key still adds an
    // empty segment.
    for (std::size_t i = 0; i < subGenres.size(); ++i) {
        if (i > 0) line += ", ";
        line += genreLabel(subGenres[i]);
    }
    return line;
}

std::string flagLabel(FlagCode flag) {
    // The case is kept as toString gives it. Only underscores change.
    std::string label(toString(flag));
    for (char& c : label)
        if (c == '_') c = ' ';
    return label;
}

std::string_view flagDisplayLabel(FlagCode flag) {
    // The switch has no default, so compilers that warn on unhandled enumerators point at any flag
    // that is missing here.
    switch (flag) {
        case FlagCode::Stunt:
            return "Stunt";
        case FlagCode::Fight:
            return "Fight";
        case FlagCode::Water:
            return "Water";
        case FlagCode::Fire:
            return "Fire";
        case FlagCode::Weather:
            return "Weather";
        case FlagCode::Crowd:
            return "Crowd";
        case FlagCode::Vehicle:
            return "Vehicle";
        case FlagCode::Animal:
            return "Animal";
        case FlagCode::MinorOnSet:
            return "Minor on set";
        case FlagCode::Aerial:
            return "Aerial";
        case FlagCode::GoreSfx:
            return "Gore / SFX";
        case FlagCode::PracticalFx:
            return "Practical FX";
        case FlagCode::Intimacy:
            return "Intimacy";
        case FlagCode::Destruction:
            return "Destruction";
        case FlagCode::FantasticalEnv:
            return "Fantastical environment";
        case FlagCode::PeriodSetting:
            return "Period setting";
        case FlagCode::NightExterior:
            return "Night exterior";
        case FlagCode::GreeneryExterior:
            return "Greenery exterior";
    }
    // This is reached only for a value that no case names, such as an integer cast to FlagCode. It
    // returns an empty view.
    return {};
}

std::string unionStatusLabel(std::string_view code) {
    // This is a static table matched exactly, with no case folding.
    static constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
        {"sag-modified-lb", "SAG-AFTRA Modified Low Budget"},
        {"sag-low-budget", "SAG-AFTRA Low Budget"},
        {"sag-ultra-low", "SAG-AFTRA Ultra Low Budget"},
        {"sag-theatrical", "SAG-AFTRA Theatrical"},
        {"non-union", "Non-union"},
    };
    for (const auto& [key, label] : kLabels)
        if (key == code) return std::string(label);
    // An unknown code uses the genre rule: "local-crew" becomes "Local Crew".
    return genreLabel(code);
}

// The four methodology switches must list the same cases. Each returns "" for a value that none of
// them name.
std::string_view methodologyShortLabel(Methodology m) {
    switch (m) {
        case Methodology::Practical:
            return "Practical";
        case Methodology::Volume:
            return "Volume";
        case Methodology::Hybrid:
            return "Hybrid";
        case Methodology::AiAssist:
            return "AI Assist";
    }
    return "";
}

std::string_view methodologyLongLabel(Methodology m) {
    switch (m) {
        case Methodology::Practical:
            return "full practical";
        case Methodology::Volume:
            return "full LED volume / in-camera VFX";
        case Methodology::Hybrid:
            return "hybrid (practical foreground + Unreal extension)";
        case Methodology::AiAssist:
            return "targeted AI elements";
    }
    return "";
}

std::string_view methodologyDescription(Methodology m) {
    switch (m) {
        case Methodology::Practical:
            return "Shoot on real locations or built practical sets";
        case Methodology::Volume:
            return "Shoot primarily on an LED volume stage";
        case Methodology::Hybrid:
            return "Mix practical and volume for the same environment";
        case Methodology::AiAssist:
            return "Targeted AI elements where allowed and cost-effective";
    }
    return "";
}

// These are hex colour strings for display, with "" for an unnamed value.
std::string_view methodologyColour(Methodology m) {
    switch (m) {
        case Methodology::Practical:
            return "#6a9e7c";
        case Methodology::Volume:
            return "#6a92b8";
        case Methodology::Hybrid:
            return "#d4af37";
        case Methodology::AiAssist:
            return "#9a7eb8";
    }
    return "";
}

std::string methodologyTooltip(Methodology m, bool overridden) {
    // The text comes from methodologyDescription. For an unnamed value with the flag set, the
    // result is just " (manually overridden)", with its leading space.
    std::string text(methodologyDescription(m));
    if (overridden) text += " (manually overridden)";
    return text;
}

std::string moveLabel(std::string_view move) {
    const MoveInfo* info = findMove(move);
    // An unknown move is returned verbatim, with no title-casing, unlike the region and genre
    // fallbacks. "car-mount" stays "car-mount".
    return std::string(info ? info->label : move);
}

std::optional<int> moveSetupMinutes(std::string_view move) {
    const MoveInfo* info = findMove(move);
    // nullopt tells an unknown move apart from a real number. "dolly" gives 45.
    if (!info) return std::nullopt;
    return info->setupMinutes;
}

std::optional<std::string_view> moveGripNote(std::string_view move) {
    const MoveInfo* info = findMove(move);
    if (!info) return std::nullopt;
    // The note views static table text, so the caller may keep it.
    return info->gripNote;
}

std::string_view complexityLabel(ShotComplexity c) {
    switch (c) {
        case ShotComplexity::Simple:
            return "Simple";
        case ShotComplexity::Moderate:
            return "Moderate";
        case ShotComplexity::Complex:
            return "Complex";
        case ShotComplexity::Hero:
            return "Hero";
    }
    return "";
}

// The fractions rise with each tier, from 0.02 for Simple to 0.28 for Hero. An unnamed value gives
// 0.
double complexityFriction(ShotComplexity c) {
    switch (c) {
        case ShotComplexity::Simple:
            return 0.02;
        case ShotComplexity::Moderate:
            return 0.08;
        case ShotComplexity::Complex:
            return 0.16;
        case ShotComplexity::Hero:
            return 0.28;
    }
    return 0;
}

std::string_view vfxNeedLabel(VfxNeed v) {
    switch (v) {
        case VfxNeed::None:
            return "None (in-camera)";
        case VfxNeed::Cleanup:
            return "Cleanup / rig remove";
        case VfxNeed::SetExtension:
            return "Set extension";
        case VfxNeed::FullCg:
            return "Full CG / heavy VFX";
    }
    return "";
}

std::string_view lightingPresetLabel(LightingPreset p) {
    switch (p) {
        case LightingPreset::Natural:
            return "Natural / available";
        case LightingPreset::ThreePoint:
            return "Three-point";
        case LightingPreset::NightPractical:
            return "Night practicals";
        case LightingPreset::VolumeInteractive:
            return "Volume interactive";
        case LightingPreset::HighKey:
            return "High-key";
        case LightingPreset::LowKey:
            return "Low-key / noir";
    }
    return "";
}

std::string_view environmentLabel(EnvironmentClass c) {
    switch (c) {
        case EnvironmentClass::OrdinaryInterior:
            return "Ordinary interior";
        case EnvironmentClass::OrdinaryExterior:
            return "Ordinary exterior";
        case EnvironmentClass::Vehicle:
            return "Vehicle / process";
        case EnvironmentClass::ExoticLocation:
            return "Exotic location";
        case EnvironmentClass::PeriodBuild:
            return "Period build";
        case EnvironmentClass::Impossible:
            return "Impossible / fantastical";
    }
    return "";
}

std::string projectFormatLine(int targetRuntimeMin, std::string_view format) {
    // The runtime is printed as given, including 0 or a negative value. Only the first letter of
    // the format changes: (0, "short film") gives "0-minute Short film".
    return std::to_string(targetRuntimeMin) + "-minute " + capitaliseFirst(format);
}

}  // namespace orvex::core
