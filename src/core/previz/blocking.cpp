/*
 * Chooses a blocking mode from a scene's flags, dialogue count and synopsis wording, then builds
 * up to six actor entities placed for that mode. placePerformers gives each actor an id, label and
 * starting pose. One mode function then sets position and facing, and sometimes pose, walk path
 * and note, from the actor's index h and, for action and ensemble, the count n. Every position
 * passes through FloorBounds::clamp, so it stays inside the protected floor or the default area.
 */
#include "core/previz/blocking.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/analysis/scene_analysis.hpp"
#include "core/common/regex.hpp"
#include "core/previz/previz_texts.hpp"

namespace orvex::core {

namespace {

constexpr std::size_t kMaxPerformers = 6;

bool synopsisMoves(const Scene& scene) {
    static const Regex pattern(R"(\b(walks?|climbs?|runs?|crosses|paces|descends?|wades?)\b)",
                               Regex::IgnoreCase);
    return pattern.test(scene.synopsis);
}

// A hit gives the first two performers the sit pose; action and movement blocking overwrite it.
bool synopsisSeated(const Scene& scene) {
    static const Regex pattern(R"(\b(sits?|seated|pew|chair|bench|table)\b)", Regex::IgnoreCase);
    return pattern.test(scene.synopsis);
}

// Keeps a floor point within |x| <= ax and |z| <= az.
struct FloorBounds {
    double ax = 3;
    double az = 2.5;

    PrevizPoint clamp(double x, double z) const {
        return {std::min(std::max(x, -ax), ax), 0, std::min(std::max(z, -az), az)};
    }
};

FloorBounds boundsFor(const std::optional<FloorSize>& protectedFloor) {
    if (!protectedFloor) return {};
    // Half the floor less a half-metre margin on each side, so a 5 x 4 m floor gives |x| <= 2 and
    // |z| <= 1.5.
    return {protectedFloor->width / 2 - 0.5, protectedFloor->depth / 2 - 0.5};
}

std::vector<std::string> performerNames(const Scene& scene) {
    // With no characters two placeholder performers stand in, so n is never zero.
    if (scene.characters.empty()) {
        return {std::string(previz_text::kPerformerA), std::string(previz_text::kPerformerB)};
    }
    const std::size_t n = std::min(scene.characters.size(), kMaxPerformers);
    return {scene.characters.begin(), scene.characters.begin() + static_cast<std::ptrdiff_t>(n)};
}

void blockDialogue(PrevizEntity& actor, std::size_t h, const FloorBounds& bounds) {
    if (h < 2) {
        // The pair face each other: h 0 at x -0.8 turned 90 degrees, h 1 at x 0.8 turned -90.
        const double side = h == 0 ? -1 : 1;
        actor.position = bounds.clamp(side * 0.8, -0.6);
        actor.rotationDegY = -side * 90;
        actor.note = std::string(previz_text::kDialoguePairNote);
    } else {
        // The others stand behind at z 1.2 facing 180, 1.4 m apart at x -0.7, 0.7 and 2.1, while
        // 3.5 is clamped to 3 with default bounds.
        actor.position = bounds.clamp((static_cast<double>(h) - 2.5) * 1.4, 1.2);
        actor.rotationDegY = 180;
        actor.presetKey = "stand-neutral";
        actor.note = std::string(previz_text::kWitnessNote);
    }
}

void blockAction(PrevizEntity& actor, std::size_t h, std::size_t n, const FloorBounds& bounds) {
    // m is the offset from the middle index. With n 4, m runs from -1.5 to 1.5, so the outer pair
    // stand 2.7 m out at z 0.95. Those right of centre turn -60 and the rest turn 60.
    const double m = static_cast<double>(h) - static_cast<double>(n - 1) / 2;
    actor.position = bounds.clamp(m * 1.8, -0.4 + std::fabs(m) * 0.9);
    actor.rotationDegY = m > 0 ? -60 : 60;
    actor.presetKey = h < 2 ? "action-ready" : "stand-neutral";
    actor.note = std::string(previz_text::kActionNote);
}

void blockMovement(PrevizEntity& actor, std::size_t h, const FloorBounds& bounds) {
    const double ax = bounds.ax;
    const double az = bounds.az;
    // The lead walks from (-0.7 ax, -0.6 az) through the centre to (0.5 ax, 0.7 az); with default
    // bounds that is from (-2.1, -1.5) to (1.5, 1.75).
    if (h == 0) {
        actor.position = bounds.clamp(-0.7 * ax, -0.6 * az);
        actor.rotationDegY = 45;
        actor.presetKey = "walk-cycle";
        actor.walkPath = std::vector<PrevizPoint>{actor.position, bounds.clamp(0, 0),
                                                  bounds.clamp(0.5 * ax, 0.7 * az)};
        actor.note = std::string(previz_text::kWalkNote);
        return;
    }
    // The rest form a row at z 0.4 az, 1.5 m apart, starting at x -0.4 ax (default -1.2, 0.3,
    // 1.8); only h 1 also gets a short path.
    actor.position = bounds.clamp((static_cast<double>(h) - 1) * 1.5 - 0.4 * ax, 0.4 * az);
    actor.rotationDegY = 0;
    if (h == 1) {
        actor.presetKey = "walk-cycle";
        actor.walkPath = std::vector<PrevizPoint>{actor.position, bounds.clamp(0.5, -0.5)};
    } else {
        actor.presetKey = "stand-neutral";
    }
}

void blockEnsemble(PrevizEntity& actor, std::size_t h, std::size_t n, const FloorBounds& bounds) {
    // Places performers on an arc of radius 2.2 about (0, -1), 0.55 rad apart, each turned by its
    // own angle. For n 3, h 0 stands near (-1.15, 0.88), turned about 31.5 degrees.
    const double a = (static_cast<double>(h) - static_cast<double>(n - 1) / 2) * 0.55;
    actor.position = bounds.clamp(2.2 * std::sin(a), 2.2 * std::cos(a) - 1);
    actor.rotationDegY = -a * 180 / std::numbers::pi;
}

}  // namespace

BlockingMode blockingMode(const Scene& scene) {
    if (hasFlagCode(scene, FlagCode::Stunt) || hasFlagCode(scene, FlagCode::Fight) ||
        hasFlagCode(scene, FlagCode::Destruction)) {
        return BlockingMode::Action;
    }
    if (synopsisMoves(scene) || hasFlagCode(scene, FlagCode::Crowd)) return BlockingMode::Movement;
    if (scene.dialogueLines >= 6 && scene.characters.size() >= 2) return BlockingMode::Dialogue;
    return BlockingMode::Ensemble;
}

std::vector<PrevizEntity> placePerformers(const Scene& scene, BlockingMode mode,
                                          const std::optional<FloorSize>& protectedFloor) {
    const FloorBounds bounds = boundsFor(protectedFloor);
    const bool seated = synopsisSeated(scene);
    const std::vector<std::string> names = performerNames(scene);
    const std::size_t n = names.size();

    std::vector<PrevizEntity> actors;
    actors.reserve(n);
    for (std::size_t h = 0; h < n; ++h) {
        PrevizEntity actor;
        actor.id = "pvz_actor_" + std::to_string(h);
        actor.kind = PrevizEntityKind::Actor;
        actor.label = names[h];
        // Set before the switch because the mode functions may overwrite it.
        actor.presetKey = seated && h < 2 ? "sit" : "stand-neutral";
        switch (mode) {
            case BlockingMode::Dialogue:
                blockDialogue(actor, h, bounds);
                break;
            case BlockingMode::Action:
                blockAction(actor, h, n, bounds);
                break;
            case BlockingMode::Movement:
                blockMovement(actor, h, bounds);
                break;
            case BlockingMode::Ensemble:
                blockEnsemble(actor, h, n, bounds);
                break;
        }
        actors.push_back(std::move(actor));
    }
    return actors;
}

}  // namespace orvex::core
