/*
 * Builds a fixed key, fill, back and ambient rig for a scene. Colour temperatures come from the
 * time of day, and levels and notes depend on whether the scene is on the wall. The rig is then
 * adjusted for the first shot's lighting preset.
 */
#include "core/previz/lighting.hpp"

#include <algorithm>
#include <string>

#include "core/previz/previz_texts.hpp"
#include "core/previz/props.hpp"

namespace orvex::core {

namespace {

namespace t = previz_text;

PrevizLight light(LightRole role, PrevizPoint position, double intensity, double tempK,
                  std::string_view note) {
    return {role, position, intensity, tempK, std::string(note)};
}

// Off the wall the practical note always wins; night here also covers dusk.
std::string_view interactionNote(const Scene& scene, bool onWall, bool night) {
    if (!onWall) return t::kInteractionPractical;
    if (night) return t::kInteractionNight;
    if (scene.environmentClass == EnvironmentClass::Vehicle) return t::kInteractionVehicle;
    return t::kInteractionDay;
}

void applyShotPreset(LightingPreset preset, bool onWall, PrevizLighting& lighting) {
    // These indexes follow the order buildLighting fills setup (key, fill, back, ambient), so this
    // must run after setup is filled and that order must not change.
    PrevizLight& key = lighting.setup[0];
    PrevizLight& fill = lighting.setup[1];
    PrevizLight& ambient = lighting.setup[3];
    switch (preset) {
        case LightingPreset::LowKey:
            // The key starts at 1, so low key leaves it at 0.7; fill drops to 45%.
            key.intensity = std::min(1.0, key.intensity * 0.7);
            key.note += t::kLowKeySuffix;
            fill.intensity *= 0.45;
            break;
        case LightingPreset::HighKey:
            // Fill on the wall goes from 0.25 to about 0.34, and off it from 0.45 to about 0.61;
            // the cap at 1 keeps levels in range.
            fill.intensity = std::min(1.0, fill.intensity * 1.35);
            ambient.intensity = std::min(1.0, ambient.intensity * 1.35);
            break;
        case LightingPreset::NightPractical:
            key.colorTempK = 2800;
            key.note = std::string(t::kNightPracticalKeyNote);
            ambient.intensity = 0.15;
            ambient.colorTempK = 6500;
            break;
        case LightingPreset::VolumeInteractive:
            // Replaces the note set from the time of day, which is why this runs after it.
            if (onWall) lighting.volumeInteractionNote = std::string(t::kInteractionVolumePreset);
            break;
        default:
            break;
    }
}

}  // namespace

PrevizLighting buildLighting(const Scene& scene, std::optional<Methodology> methodology,
                             const PrevizStage* stage) {
    const bool onWall = isOnTheWall(methodology);
    const bool night = scene.timeOfDay == TimeOfDay::Night || scene.timeOfDay == TimeOfDay::Dusk;
    const bool dawn = scene.timeOfDay == TimeOfDay::Dawn || scene.timeOfDay == TimeOfDay::MagicHour;
    // Night and dusk key at 3200 K, dawn and magic hour at 4300 K, anything else at 5600 K; fill
    // sits 300 K above the key.
    const double base = night ? 3200 : dawn ? 4300 : 5600;
    const bool ceiling = stage && stage->wall.ceilingPanel;

    const std::string back = std::string(t::kBackNotePrefix) +
                             std::string(onWall ? t::kBackWallEnd : t::kBackPracticalEnd);
    const std::string_view ambientNote = !onWall   ? t::kAmbientPracticalNote
                                         : ceiling ? t::kAmbientCeilingNote
                                                   : t::kAmbientNoCeilingNote;

    PrevizLighting lighting;
    lighting.setup = {
        light(LightRole::Key, {-2.6, 2.4, 2}, 1, base, night ? t::kKeyNightNote : t::kKeyDayNote),
        light(LightRole::Fill, {2.4, 1.8, 1.6}, onWall ? 0.25 : 0.45, base + 300,
              onWall ? t::kFillWallNote : t::kFillPracticalNote),
        light(LightRole::Back, {0.6, 2.8, -2.6}, 0.6, night ? 4000 : 5600, back),
        light(LightRole::Ambient, {0, 4, 0}, onWall ? 0.5 : 0.3, night ? 3800 : 6000, ambientNote),
    };
    lighting.volumeInteractionNote = std::string(interactionNote(scene, onWall, night));
    if (!scene.suggestedShots.empty()) {
        applyShotPreset(scene.suggestedShots.front().lightingPreset, onWall, lighting);
    }
    return lighting;
}

}  // namespace orvex::core
