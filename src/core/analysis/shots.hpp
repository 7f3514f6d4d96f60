#pragma once
// Suggested coverage per scene and the user's own shots.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/labels.hpp"  // moveLabel: the camera move's label, or the value itself
#include "core/analysis/records.hpp"
#include "core/common/clock.hpp"

namespace orvex::core {

// Starting coverage for a scene: a master, then a wide, dialogue coverage, an insert, process
// and aerial shots where the scene calls for them (1 to 9 shots, coded A to I).
std::vector<Shot> suggestShots(const Scene& scene);

// Fields the user may give when adding a shot; everything absent takes its default.
struct UserShotFields {
    std::optional<ShotSize> size;
    std::optional<std::string> move;
    std::optional<std::string> description;
    std::optional<int> setupMinutes;
    std::optional<int> lensMm;
    std::optional<std::string> notes;
    std::optional<ShotComplexity> complexity;
    std::optional<int> crowdSize;
    std::optional<VfxNeed> vfxNeed;
    std::optional<LightingPreset> lightingPreset;
};

// A user-added shot with id "sht_<scene>_u_<base-36 time>_<4 random base-36 characters>" and
// the scene's next free code.
Shot newUserShot(const Scene& scene, const UserShotFields& fields, const Clock& clock,
                 Random& random);

// Scene index + "-" + the first letter A-Z no shot of the scene uses; when all 26 are taken,
// scene index + "-" + (number of shots + 1).
std::string nextShotCode(const Scene& scene);

// The move's setup minutes (25 for an unknown move), +10 for MASTER and WIDE, -8 (never below 12)
// for INSERT and ECU.
int defaultSetupMinutes(std::string_view move, ShotSize size);

// "45 min setup · moderate complexity · crowd ~40 · Dolly + track" (parts only when they say
// something).
std::string shotSummary(const Shot& shot);

// Focal length a user-added shot of this size starts with.
int defaultLensForSize(ShotSize size);

}  // namespace orvex::core
