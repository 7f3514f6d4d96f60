/*
 * Chooses blockout props from a scene's flags, environment class and time of day, then turns them
 * into prop entities. propCandidates walks a fixed list of checks and appends one candidate per
 * match, in plan coordinates scaled by the extent or set at fixed metres. placeProps keeps the
 * first four candidates and gives them sequential ids, floor-level positions and no rotation.
 */
#include "core/previz/props.hpp"

#include <string>
#include <string_view>

#include "core/analysis/scene_analysis.hpp"
#include "core/previz/previz_texts.hpp"

namespace orvex::core {

namespace {

// Candidates past the fourth are dropped, so later entries in the check order lose out when many
// flags match.
constexpr std::size_t kMaxProps = 4;

// Holds views into constants and literals with static storage, so it can be kept after the scene
// is gone.
struct PropCandidate {
    std::string_view label;
    std::string_view presetKey;
    PlanPoint at;
    std::string_view note;
};

// Order of the checks is the priority order; e.g. with hx = 2 and hz = 1.5, fire lands at x = 1.2,
// z = 1.05, downstage because the wall is at negative z.
std::vector<PropCandidate> propCandidates(const Scene& scene, bool onWall, PropExtent e) {
    namespace t = previz_text;
    const auto has = [&scene](FlagCode f) { return hasFlagCode(scene, f); };
    const EnvironmentClass cls = scene.environmentClass;

    std::vector<PropCandidate> out;
    if (has(FlagCode::Fire)) {
        out.push_back({t::kFireLabel,
                       "fire-pit-practical",
                       {0.6 * e.hx, 0.7 * e.hz},
                       onWall ? t::kFireWallNote : t::kFirePracticalNote});
    }
    if (has(FlagCode::Water) && onWall) {
        out.push_back({t::kWetLabel, "wet-zone-tape", {0, 0.8 * e.hz}, t::kWetNote});
    }
    if (has(FlagCode::Stunt) || has(FlagCode::Fight)) {
        out.push_back(
            {t::kCrashPadLabel, "crash-pad", {-0.8 * e.hx, -0.6 * e.hz}, t::kCrashPadNote});
    }
    if (cls == EnvironmentClass::Impossible || cls == EnvironmentClass::PeriodBuild) {
        out.push_back({t::kConsoleLabel, "console-foreground", {0.8, -0.9}, t::kConsoleNote});
    }
    if (cls == EnvironmentClass::Vehicle) {
        out.push_back({t::kVehicleLabel, "sedan-shell", {0, 0}, t::kVehicleNote});
    }
    if (has(FlagCode::Crowd)) {
        out.push_back({t::kCrowdLabel, "eyeline-stand", {-1.5, 1.2}, t::kCrowdNote});
    }
    if (has(FlagCode::NightExterior) || scene.timeOfDay == TimeOfDay::Night) {
        out.push_back({t::kLampLabel, "practical-lamp", {-0.9, -0.5}, t::kLampNote});
    }
    // Counts only the candidates above, so a scene with none gets just this one.
    if (out.size() < 2) {
        out.push_back({t::kFurnitureLabel, "furniture-block", {-0.7, -0.8}, t::kFurnitureNote});
    }
    return out;
}

}  // namespace

bool isOnTheWall(std::optional<Methodology> methodology) {
    // An empty optional compares unequal to both values, so a scene without a plan counts as
    // practical.
    return methodology == Methodology::Volume || methodology == Methodology::Hybrid;
}

std::vector<PrevizEntity> placeProps(const Scene& scene, std::optional<Methodology> methodology,
                                     PropExtent extent) {
    const std::vector<PropCandidate> candidates =
        propCandidates(scene, isOnTheWall(methodology), extent);
    std::vector<PrevizEntity> props;
    // Ids follow the kept index, so they run "pvz_prop_0" to "pvz_prop_3" with no gaps.
    for (std::size_t i = 0; i < candidates.size() && i < kMaxProps; ++i) {
        const PropCandidate& c = candidates[i];
        PrevizEntity prop;
        prop.id = "pvz_prop_" + std::to_string(i);
        prop.kind = PrevizEntityKind::Prop;
        prop.label = std::string(c.label);
        // Plan z becomes set z; y is 0, putting every prop on the floor.
        prop.position = {c.at.x, 0, c.at.z};
        prop.rotationDegY = 0;
        prop.presetKey = std::string(c.presetKey);
        prop.note = std::string(c.note);
        props.push_back(std::move(prop));
    }
    return props;
}

}  // namespace orvex::core
