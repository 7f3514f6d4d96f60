/*
 * Builds a scene's suggested coverage and the user's own shots. suggestShots decides which shots
 * the scene calls for from its flags, environment class, page length and dialogue, and passes each
 * one to a CoverageBuilder. The builder numbers shots in the order they are added and gives every
 * shot the same scene-wide crowd, VFX, lighting and flag-driven complexity. newUserShot instead
 * fills a shot from optional user fields, taking its defaults from nextShotCode,
 * defaultSetupMinutes and defaultLensForSize. shotSummary turns a finished shot into a one-line
 * description of its setup cost.
 */
#include "core/analysis/shots.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/analysis/scene_analysis.hpp"
#include "core/common/case_mapping.hpp"
#include "core/common/time_format.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {

namespace {

// At most four characters appear in any suggested shot; the first two of them form the pair used
// by the wide, dialogue and process shots.
constexpr std::size_t kCastOnCamera = 4;
constexpr int kSuggestedCrowd = 40;
constexpr int kUnknownMoveSetupMinutes = 25;
constexpr int kMinimumInsertSetupMinutes = 12;

// Keeps the first count names in their order; a shorter list comes back whole, so an empty cast
// gives an empty list.
std::vector<std::string> firstNames(const std::vector<std::string>& names, std::size_t count) {
    return {names.begin(),
            names.begin() + static_cast<std::ptrdiff_t>(std::min(count, names.size()))};
}

// Moves that need a rig; any of them makes a suggested shot Complex whatever the scene's flags
// are.
bool isRiggedMove(std::string_view move) {
    return move == "crane" || move == "drone" || move == "jib" || move == "vehicle-rig";
}

// Builds the shots in order, stamping each with the scene-wide attributes.
class CoverageBuilder {
  public:
    // Works out once what every shot of the scene shares, reading flags at any confidence: a
    // stunt, fight or crowd flag makes unrigged shots Moderate, and a crowd flag alone sets a
    // crowd of 40.
    explicit CoverageBuilder(const Scene& scene) : scene_(scene) {
        busy_ = hasFlagCode(scene, FlagCode::Stunt) || hasFlagCode(scene, FlagCode::Fight) ||
                hasFlagCode(scene, FlagCode::Crowd);
        crowd_ = hasFlagCode(scene, FlagCode::Crowd) ? kSuggestedCrowd : 0;
        // Only impossible and exotic-location environments get VFX; every other class, vehicle
        // included, gets none.
        switch (scene.environmentClass) {
            case EnvironmentClass::Impossible:
                vfx_ = VfxNeed::FullCg;
                break;
            case EnvironmentClass::ExoticLocation:
                vfx_ = VfxNeed::SetExtension;
                break;
            default:
                vfx_ = VfxNeed::None;
                break;
        }
        // Night scenes get night-practical lighting; every other time of day gets three-point.
        lighting_ = scene.timeOfDay == TimeOfDay::Night ? LightingPreset::NightPractical
                                                        : LightingPreset::ThreePoint;
    }

    void add(ShotSize size, std::string move, std::string description,
             std::vector<std::string> onCamera, int setupMinutes, int lensMm) {
        // The shot's position in the list sets both its id and its code: the third shot of scene
        // "s1" at index 4 gets id "sht_s1_3" and code "4-C".
        const std::size_t position = shots_.size();
        Shot shot;
        shot.id = "sht_" + scene_.id + "_" + std::to_string(position + 1);
        shot.sceneId = scene_.id;
        // The letter is 'A' plus the position, so codes stay letters only up to 26 shots;
        // suggestShots adds far fewer.
        shot.code = std::to_string(scene_.index) + "-" + static_cast<char>('A' + position);
        shot.size = size;
        // A rigged move outranks the busy flags: a crane shot in a quiet scene is still Complex.
        shot.complexity = isRiggedMove(move) ? ShotComplexity::Complex
                          : busy_            ? ShotComplexity::Moderate
                                             : ShotComplexity::Simple;
        shot.move = std::move(move);
        shot.description = std::move(description);
        shot.onCamera = std::move(onCamera);
        shot.setupMinutes = setupMinutes;
        shot.lensMm = lensMm;
        shot.crowdSize = crowd_;
        shot.vfxNeed = vfx_;
        shot.lightingPreset = lighting_;
        shots_.push_back(std::move(shot));
    }

    // Moves the list out and leaves the builder's own list valid but unspecified, so this is
    // called once, after the last add.
    std::vector<Shot> take() { return std::move(shots_); }

  private:
    // Held by reference, so the builder must not outlive the scene it was built for.
    const Scene& scene_;
    bool busy_ = false;
    int crowd_ = 0;
    VfxNeed vfx_ = VfxNeed::None;
    LightingPreset lighting_ = LightingPreset::ThreePoint;
    std::vector<Shot> shots_;
};

}  // namespace

std::vector<Shot> suggestShots(const Scene& scene) {
    // Example: a four-eighths ordinary-interior scene with two characters and 5 dialogue lines
    // gets a master (A) and two mediums (B, C); it is too short for a wide, and its dialogue does
    // not exceed 6 lines, so it gets no over-the-shoulder or close.
    const std::vector<std::string> cast = firstNames(scene.characters, kCastOnCamera);
    const std::vector<std::string> pair = firstNames(cast, 2);
    // Only stunt and fight make the master handheld; a crowd flag changes complexity but not the
    // move.
    const bool action = hasFlagCode(scene, FlagCode::Stunt) || hasFlagCode(scene, FlagCode::Fight);
    const EnvironmentClass env = scene.environmentClass;

    CoverageBuilder b(scene);
    b.add(ShotSize::Master, action ? "handheld" : "static",
          "Master \u2014 full geography of " + toLower(scene.location) + ".", cast, 45, 27);
    // A wide is added for scenes of at least 6 eighths, or for any environment other than an
    // ordinary interior.
    if (scene.pageEighths >= 6 || env != EnvironmentClass::OrdinaryInterior)
        b.add(ShotSize::Wide, "static", "Establishing wide \u2014 environment carries the frame.",
              pair, 30, 21);
    // One medium per pair member, so a scene with one or no characters gets one or none.
    if (scene.dialogueLines > 2)
        for (const std::string& name : pair)
            b.add(ShotSize::Medium, "static", "Coverage \u2014 " + name + ".", {name}, 25, 50);
    // Requiring two cast members guarantees that cast[0] exists and that there is someone to shoot
    // over.
    if (scene.dialogueLines > 6 && cast.size() >= 2) {
        b.add(ShotSize::Ots, "static", "Over-the-shoulder \u2014 onto " + cast[0] + ".", pair, 20,
              65);
        b.add(ShotSize::Close, "static", "Close \u2014 " + cast[0] + ", key emotional beat.",
              {cast[0]}, 20, 85);
    }
    // The insert has nobody on camera, since it frames the effect itself.
    if (hasFlagCode(scene, FlagCode::PracticalFx) || hasFlagCode(scene, FlagCode::GoreSfx) ||
        hasFlagCode(scene, FlagCode::Fire))
        b.add(ShotSize::Insert, "static",
              "Insert \u2014 practical effect moment (must be photographed real).", {}, 25, 100);
    if (env == EnvironmentClass::Vehicle)
        b.add(ShotSize::Process, "vehicle-rig",
              "Process \u2014 driving coverage through windshield/side glass.", pair, 40, 35);
    if (hasFlagCode(scene, FlagCode::Aerial))
        b.add(ShotSize::Wide, "drone", "Aerial/high wide \u2014 scripted overhead perspective.", {},
              35, 24);
    return b.take();
}

std::string nextShotCode(const Scene& scene) {
    const std::string prefix = std::to_string(scene.index) + "-";
    // Scans letters from A, so a letter freed by a removed shot is reused before any later letter.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string code = prefix + letter;
        const bool used = std::any_of(scene.suggestedShots.begin(), scene.suggestedShots.end(),
                                      [&](const Shot& s) { return s.code == code; });
        if (!used) return code;
    }
    // Reached only when all 26 letters are in use, so the scene already has at least 26 shots and
    // the number is at least 27.
    return prefix + std::to_string(scene.suggestedShots.size() + 1);
}

int defaultSetupMinutes(std::string_view move, ShotSize size) {
    // Example: an unknown move on a WIDE gives 25 + 10 = 35 minutes; on an INSERT it gives max(12,
    // 25 - 8) = 17.
    const auto known = moveSetupMinutes(move);
    const int minutes = known ? *known : kUnknownMoveSetupMinutes;
    switch (size) {
        case ShotSize::Master:
        case ShotSize::Wide:
            return minutes + 10;
        case ShotSize::Insert:
        case ShotSize::Ecu:
            return std::max(kMinimumInsertSetupMinutes, minutes - 8);
        default:
            return minutes;
    }
}

int defaultLensForSize(ShotSize size) {
    switch (size) {
        case ShotSize::Master:
            return 27;
        case ShotSize::Wide:
            return 21;
        case ShotSize::Medium:
        case ShotSize::TwoShot:
            return 40;
        case ShotSize::Ots:
            return 50;
        case ShotSize::Close:
            return 85;
        case ShotSize::Ecu:
        case ShotSize::Insert:
            return 100;
        case ShotSize::Pov:
            return 24;
        case ShotSize::Process:
            return 35;
    }
    // Reached only for a value outside the listed sizes.
    return 35;
}

std::string shotSummary(const Shot& shot) {
    std::string out = std::to_string(shot.setupMinutes) + " min setup";
    // Each part is added only when it differs from the plain case: a simple shot with no VFX, no
    // crowd and a move without a grip note gives just "30 min setup".
    auto part = [&out](std::string_view text) { out.append(" \u00b7 ").append(text); };
    if (shot.complexity != ShotComplexity::Simple)
        part(std::string(toString(shot.complexity)) + " complexity");
    if (shot.vfxNeed != VfxNeed::None) part("VFX: " + std::string(toString(shot.vfxNeed)));
    if (shot.crowdSize > 0) part("crowd ~" + std::to_string(shot.crowdSize));
    if (const auto grip = moveGripNote(shot.move)) part(*grip);
    return out;
}

Shot newUserShot(const Scene& scene, const UserShotFields& fields, const Clock& clock,
                 Random& random) {
    static constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    for (int i = 0; i < 4; ++i) {
        // Each draw in [0, 1) times 36 picks one base-36 digit; the clamp keeps the index within
        // 0..35 even if the product rounds up to 36.
        const int d = std::clamp(static_cast<int>(random.next() * 36.0), 0, 35);
        suffix += kDigits[static_cast<std::size_t>(d)];
    }

    Shot shot;
    shot.size = fields.size.value_or(ShotSize::Medium);
    shot.move = fields.move.value_or("static");
    // Time plus random suffix keeps ids of user shots in the same scene apart even when two are
    // made in the same millisecond, unless all four draws also match.
    shot.id = "sht_" + scene.id + "_u_" + base36Time(clock) + "_" + suffix;
    shot.sceneId = scene.id;
    shot.code = nextShotCode(scene);
    const std::string description =
        fields.description ? std::string(trimJs(*fields.description)) : "";
    // A blank or absent description falls back to one built from the size and the move label, for
    // example "User shot — medium · " followed by the label.
    shot.description = !description.empty() ? description
                                            : "User shot \u2014 " + toLower(toString(shot.size)) +
                                                  " \u00b7 " + moveLabel(shot.move);
    // Always the first two characters, since the user fields have no on-camera list.
    shot.onCamera = firstNames(scene.characters, 2);
    // These defaults read the size and move already stored on the shot, so size and move have to
    // be assigned before this line.
    shot.setupMinutes = fields.setupMinutes.value_or(defaultSetupMinutes(shot.move, shot.size));
    shot.lensMm = fields.lensMm.value_or(defaultLensForSize(shot.size));
    shot.notes = fields.notes.value_or("");
    // User shots default to Moderate, unlike suggested shots, which derive complexity from the
    // move and the flags.
    shot.complexity = fields.complexity.value_or(ShotComplexity::Moderate);
    shot.crowdSize = fields.crowdSize.value_or(0);
    shot.vfxNeed = fields.vfxNeed.value_or(VfxNeed::None);
    shot.lightingPreset = fields.lightingPreset.value_or(LightingPreset::ThreePoint);
    shot.userAdded = true;
    return shot;
}

}  // namespace orvex::core
