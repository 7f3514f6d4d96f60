/*
 * Turns a shot into a previz camera and, when a wall stage is given, checks it against the stage
 * wall. buildCamera takes distance from shot size, height and path from the move, stop from
 * lighting, and a sideways offset from the shot's position. wallWarnings compares frustum width,
 * frame top and depth of field with the wall. The shot's notes, VFX tag and crowd size are then
 * appended after those warnings.
 */
#include "core/previz/cameras.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/common/number_text.hpp"
#include "core/common/rounding.hpp"
#include "core/common/utf8.hpp"
#include "core/previz/previz_presets.hpp"
#include "core/previz/previz_texts.hpp"

namespace orvex::core {

namespace {

namespace t = previz_text;

constexpr std::size_t kNotesMaxChars = 160;
constexpr int kCrowdWarningAbove = 20;

// Looks the body up among the three formats; any other name gets the built-in body's value.
double circleOfConfusionMm(std::string_view body) {
    for (const SensorFormat* f : {&kSensorS35, &kSensorLF, &kSensorFF})
        if (f->body == body) return f->circleOfConfusionMm;
    return kPrevizCameraBody.circleOfConfusionMm;
}

double tStopFor(const Shot& shot) {
    if (shot.lightingPreset == LightingPreset::LowKey) return 2;
    if (shot.lightingPreset == LightingPreset::HighKey || shot.move == "drone") return 4;
    return 2.8;
}

CameraHeightPreset heightPresetFor(std::string_view move) {
    if (move == "drone") return CameraHeightPreset::Top;
    if (move == "crane" || move == "jib") return CameraHeightPreset::High;
    return CameraHeightPreset::Eye;
}

// Dolly-like moves cross 2.4 m sideways while pushing in 0.8 m. Crane and jib rise from 1.2 m to
// 0.8 m above the shot height, push in to 0.7 of the distance and drift halfway to centre.
std::optional<std::vector<PrevizPoint>> movePath(std::string_view move, double x, double height,
                                                 double distance) {
    if (move == "dolly" || move == "steadicam" || move == "gimbal") {
        return std::vector<PrevizPoint>{{x - 1.2, height, distance + 0.5},
                                        {x, height, distance},
                                        {x + 1.2, height, distance - 0.3}};
    }
    if (move == "crane" || move == "jib") {
        return std::vector<PrevizPoint>{{x, 1.2, distance},
                                        {x, height, 0.85 * distance},
                                        {0.5 * x, height + 0.8, 0.7 * distance}};
    }
    return std::nullopt;
}

// Notes, VFX tag and crowd size of the shot, after the wall checks.
void appendShotAnnotations(const Shot& shot, std::vector<std::string>& warnings) {
    const std::string_view notes = trimJs(shot.notes);
    if (!notes.empty()) {
        warnings.push_back(std::string(t::kNotesPrefix) +
                           std::string(firstCodePoints(notes, kNotesMaxChars)));
    }
    if (shot.vfxNeed != VfxNeed::None) {
        warnings.push_back(std::string(t::kVfxTag) + std::string(toString(shot.vfxNeed)) +
                           std::string(t::kVfxTagEnd));
    }
    if (shot.crowdSize > kCrowdWarningAbove) {
        warnings.push_back(std::string(t::kCrowdWarning) + std::to_string(shot.crowdSize) +
                           std::string(t::kCrowdWarningEnd));
    }
}

std::string depthOfFieldWarning(double f, double stop, double coc, double focus, double c,
                                double pitch) {
    // Hyperfocal distance in metres from mm inputs: f^2/(N*coc) + f. Example: 24 mm at T4 with coc
    // 0.03 gives 4.8 + 0.024 = 4.824 m.
    const double hf = f * f / (stop * coc) / 1000 + f / 1000;
    const double far =
        focus < hf ? hf * focus / (hf - focus) : std::numeric_limits<double>::infinity();
    // Warns only when the far limit of focus reaches the wall c metres away. For example, hf 4.824
    // with focus 3.5 gives a far limit of about 12.8 m, past a wall 7.5 m away. Focus at or beyond
    // hf always warns.
    if (!(far > c)) return {};
    // Moire risk comes from long lenses, or from a coarse pixel pitch with the wall under 6 m
    // away.
    const bool moire = f >= 70 || (pitch > 2.2 && c < 6);
    std::string out(moire ? t::kMoireDofTag : t::kDofNoteTag);
    out += t::kDofFarLimit;
    out += std::isinf(far) ? std::string(t::kDofInfinite) : fixedOneDecimal(far) + "m";
    out += t::kDofReaches;
    out += fixedOneDecimal(c);
    out += t::kDofEntersFocus;
    if (moire) {
        out += t::kDofMoireOn;
        out += fixedOneDecimal(f) + "mm/" + fixedOneDecimal(pitch);
        out += t::kDofMoirePitch;
    }
    out += t::kDofOpenTo;
    // Advises opening to 0.6 of the stop but no wider than 1.4 (T2.8 gives about 1.7), then
    // focusing at 90% of hf*c/(hf+c), at least 1 m.
    out += fixedOneDecimal(std::max(1.4, 0.6 * stop));
    out += t::kDofPullFocus;
    out += fixedOneDecimal(std::max(1.0, hf * c / (hf + c) * 0.9));
    out += t::kDofEnd;
    return out;
}

}  // namespace

double cameraDistanceM(ShotSize size) {
    switch (size) {
        case ShotSize::Master:
            return 7;
        case ShotSize::Wide:
            return 10;
        case ShotSize::Medium:
        case ShotSize::TwoShot:
            return 3.5;
        case ShotSize::Ots:
            return 2.2;
        case ShotSize::Process:
            return 4.5;
        default:
            return 1.6;
    }
}

double cameraHeightM(std::string_view move) {
    if (move == "drone") return 8;
    if (move == "crane" || move == "jib") return 3.2;
    if (move == "handheld") return 1.35;
    return 1.55;
}

std::vector<std::string> wallWarnings(const PrevizCamera& camera, const PrevizStage& stage) {
    std::vector<std::string> warnings;
    const double f = camera.lensMm;
    const double w = camera.sensorMm.width;
    const double h = camera.sensorMm.height;
    const double camX = std::fabs(camera.position.x);

    // Distance from the camera to the wall plane.
    const double wallZ = -stage.floorM.depth / 2;
    // The wall is the plane at the back edge of the floor; a medium shot at z 3.5 on an 8 m deep
    // floor gives c 7.5. The 0.5 m floor keeps c positive for a camera at or behind the wall.
    const double c = std::max(0.5, camera.position.z - wallZ);

    // Width: what the lens sees at the wall against the wall's usable (flat-enough) width.
    const double curve = stage.wall.curveDeg;
    // Usable share of the wall width by curve: all of it at 200 degrees or more, 95% from 150,
    // otherwise 88%.
    const double usableFraction = curve >= 200 ? 1 : curve >= 150 ? 0.95 : 0.88;
    const double u = stage.wall.widthM * usableFraction / 2;
    const double horizontalAngle = 2 * std::atan(w / (2 * f));
    const double verticalAngle = 2 * std::atan(h / (2 * f));
    // g is half the frame width at the wall plus the camera's side offset. Example: LF sensor 36.7
    // mm, 24 mm lens, c 7.5, camera centred gives g = 7.5 * 0.765 = 5.73 m.
    const double g = c * std::tan(horizontalAngle / 2) + camX;
    if (g > u) {
        // Suggests the focal length at which the frame just fits u - camX. With the example above
        // and a 10 m wall under 150 degrees (u 4.4), that is ceil(36.7 / (8.8 / 7.5)) = 32 mm.
        const double k = std::ceil(w / (2 * (u - camX) / c));
        warnings.push_back(
            std::string(t::kFrustumWide) + numberText(f) + std::string(t::kFrustumWideSees) +
            fixedOneDecimal(2 * g) + std::string(t::kFrustumWideVs) + fixedOneDecimal(2 * u) +
            std::string(t::kFrustumWideTighten) + numberText(k) + std::string(t::kFrustumWideEnd));
    } else if (g > 0.85 * u) {
        // Within 15% of the edge, the warning reports what share of the usable half-width the
        // frame fills, as a rounded percent.
        warnings.push_back(std::string(t::kFrustumMargin) +
                           std::to_string(roundHalfUpInt(g / u * 100)) +
                           std::string(t::kFrustumMarginEnd));
    }

    // Height: the top of frame at the wall against the panel height, when nothing covers above.
    const double top = camera.lookAt.y + c * std::tan(verticalAngle / 2) * 0.9;
    // The frame top is the look-at height plus 90% of the half-height at the wall. With the
    // example above that is 1.2 + 0.9 * 7.5 * 25.5 / 48, about 4.79 m.
    if (top > stage.wall.heightM && !stage.wall.ceilingPanel) {
        warnings.push_back(std::string(t::kFrustumTop) + fixedOneDecimal(top) +
                           std::string(t::kFrustumTopVs) + numberText(stage.wall.heightM) +
                           std::string(t::kFrustumTopEnd));
    }

    std::string dof = depthOfFieldWarning(f, camera.tStop, circleOfConfusionMm(camera.body),
                                          camera.focusDistanceM, c, stage.pixelPitchMm);
    if (!dof.empty()) warnings.push_back(std::move(dof));
    return warnings;
}

PrevizCamera buildCamera(const Shot& shot, std::size_t position, const PrevizStage* wallStage) {
    const double distance = cameraDistanceM(shot.size);
    const double height = cameraHeightM(shot.move);
    // Cameras fan across five slots from -1.1 to 1.1 m by position, so the sixth reuses the first
    // one's x.
    const double x = 0.55 * (static_cast<double>(position % 5) - 2);

    PrevizCamera camera;
    camera.id = "pvz_cam_" + std::to_string(position);
    camera.shotId = shot.id;
    camera.body = std::string(kPrevizCameraBody.body);
    camera.sensorMm = kPrevizCameraBody.sensorMm;
    camera.lensMm = lensOrDefault(shot);
    camera.tStop = tStopFor(shot);
    camera.focusDistanceM = distance;
    camera.position = {x, height, distance};
    const bool close = shot.size == ShotSize::Close || shot.size == ShotSize::Ecu;
    // Close and extreme close shots aim at 1.6 m and the rest at 1.2 m, always at z -0.5.
    camera.lookAt = {0, close ? 1.6 : 1.2, -0.5};
    camera.heightPreset = heightPresetFor(shot.move);
    camera.move = shot.move;
    camera.path = movePath(shot.move, x, height, distance);
    if (wallStage) camera.warnings = wallWarnings(camera, *wallStage);
    appendShotAnnotations(shot, camera.warnings);
    return camera;
}

}  // namespace orvex::core
