#pragma once
// Every fixed text the previz builder writes into a record, in one place.

#include <string_view>

namespace orvex::core::previz_text {

// Performers
inline constexpr std::string_view kPerformerA = "PERFORMER A";
// Second performer label, the counterpart of kPerformerA.
inline constexpr std::string_view kPerformerB = "PERFORMER B";
// The 1.6m figures are fixed text, not values read from the blockout.
inline constexpr std::string_view kDialoguePairNote =
    "Primary dialogue pair \u2014 1.6m conversational axis, eyeline height 1.6m.";
// Note for a third performer placed as a witness.
inline constexpr std::string_view kWitnessNote =
    "Witness position \u2014 keep clear of the 180\u00b0 line.";
// Actor note for action blocking; it points at the protected performance floor that the
// performance-area notes below describe.
inline constexpr std::string_view kActionNote =
    "Blocked inside the protected performance floor \u2014 verify run-up room against clearance "
    "envelope before wall content locks.";
// Note for an actor that carries a walk path.
inline constexpr std::string_view kWalkNote =
    "Walk path stays inside the practical floor \u2014 never let a move carry an actor into wall "
    "clearance.";

// Props
inline constexpr std::string_view kFireLabel = "Fire practical (insert unit)";
// placeProps picks this note over kFirePracticalNote when the effective methodology is VOLUME or
// HYBRID.
inline constexpr std::string_view kFireWallNote =
    "Flame stays OUTSIDE panel clearance \u2014 practical insert unit downstage; wall renders the "
    "wide fire.";
// Fire note for scenes that are not shot against the wall.
inline constexpr std::string_view kFirePracticalNote =
    "Fire marshal sign-off; safety perimeter dressed into set.";
// The wet-zone prop is placed only when the scene has the Water flag and is shot against the wall,
// so this label never appears on a practical blockout.
inline constexpr std::string_view kWetLabel = "Wet-zone markers + drainage mat";
// Note carried by the wet-zone prop.
inline constexpr std::string_view kWetNote =
    "Taped wet zone downstage of the clearance line; covered cable runs; stage tech signs the "
    "layout.";
// Placed for a Stunt or a Fight flag, at the back-left of the extent (x = -0.8hx, z = -0.6hz).
inline constexpr std::string_view kCrashPadLabel = "Crash pads (wall blind side)";
// Note carried by the crash-pad prop.
inline constexpr std::string_view kCrashPadNote =
    "Rigged on the blind side of the action per stunt coordinator walk-through; marks the "
    "clearance envelope.";
// Placed for the Impossible and PeriodBuild environment classes, at a fixed plan point.
inline constexpr std::string_view kConsoleLabel = "Practical foreground console/surface";
// Note carried by the foreground console prop.
inline constexpr std::string_view kConsoleNote =
    "Everything hands touch is practical \u2014 the seam between real and wall lives behind this "
    "piece.";
// Placed for the Vehicle environment class, at the plan origin.
inline constexpr std::string_view kVehicleLabel = "Process vehicle shell";
// Note carried by the vehicle-shell prop.
inline constexpr std::string_view kVehicleNote =
    "Wheels chocked; interactive light rig references wall content.";
inline constexpr std::string_view kCrowdLabel = "Core-crowd eyeline stands \u00d73";
// Note carried by the crowd eyeline stands.
inline constexpr std::string_view kCrowdNote =
    "Real core crowd interacts here; depth extension (wall or AI tiling) begins behind this line.";
// Placed for the NightExterior flag or a night time of day.
inline constexpr std::string_view kLampLabel = "Practical source-in-frame (lantern/work light)";
// Note carried by the practical lamp.
inline constexpr std::string_view kLampNote =
    "Motivated in-frame source keeps night faces off pure panel color.";
// Fallback prop added only when fewer than two candidates came before it; a scene that matched
// none ends with this single prop.
inline constexpr std::string_view kFurnitureLabel = "Hero furniture / touch surface";
// Note carried by the furniture fallback.
inline constexpr std::string_view kFurnitureNote =
    "Anchor the performance area with something the scene can use.";

// Performance area
inline constexpr std::string_view kProtectedFloorNote = "Protected practical acting floor.";
// Performance-area note for an area built without a recommendation.
inline constexpr std::string_view kDefaultFloorNote =
    "Default protected acting floor \u2014 no recommendation flag present.";

// Lighting
inline constexpr std::string_view kKeyNightNote =
    "Practical-motivated warm key from the source-in-frame side.";
// Key-light note for day looks.
inline constexpr std::string_view kKeyDayNote =
    "Key from the practical side at 45\u00b0; wall never keys faces on day looks.";
// Fill-light note when the scene is shot against the wall.
inline constexpr std::string_view kFillWallNote =
    "Reduced fill \u2014 the wall contributes real ambient wrap; trim rather than add.";
// Fill-light note for a practical scene.
inline constexpr std::string_view kFillPracticalNote = "Bounce fill, one stop under key.";
// Ends in a space and is incomplete alone; one of the two endings below completes it.
inline constexpr std::string_view kBackNotePrefix = "Edge/backlight separates actors from the ";
inline constexpr std::string_view kBackWallEnd =
    "wall image \u2014 critical for seam invisibility on mediums.";
// Practical ending: prefix + this gives "...separates actors from the background."
inline constexpr std::string_view kBackPracticalEnd = "background.";
// Ambient note for a stage whose wall has ceiling panels.
inline constexpr std::string_view kAmbientCeilingNote =
    "Wall + ceiling panels supply environment ambience; measure on skin, not on the meter alone.";
// The break after "from " is only a split between literals; the joined text reads "comes from
// practical space light".
inline constexpr std::string_view kAmbientNoCeilingNote =
    "Wall supplies side ambience \u2014 no ceiling panels on this stage, so top ambience comes "
    "from "
    "practical space light.";
// Ambient note for a practical scene.
inline constexpr std::string_view kAmbientPracticalNote =
    "Soft top ambience matched to environment.";
// Wall-interaction note for night scenes.
inline constexpr std::string_view kInteractionNight =
    "Wall provides believable night ambience and reflections \u2014 use it as the fill/environment "
    "layer and key from the practical side with a motivated warm source; keep skin off pure panel "
    "color with the back edge.";
// Wall-interaction note for vehicle scenes.
inline constexpr std::string_view kInteractionVehicle =
    "Wall drives interactive light on glass and faces \u2014 let panel content do the travel "
    "lighting, add only a soft practical key through the windshield axis.";
// Day-look interaction note; its split literals rely on the trailing spaces after "wall" and
// "scene" to join into whole words.
inline constexpr std::string_view kInteractionDay =
    "Day look exceeds panel nit output: key with practical daylight fixtures, use the wall "
    "strictly "
    "for ambience/reflections, and verify white-balance drift on skin at the test day.";
// Interaction note for a scene with no wall.
inline constexpr std::string_view kInteractionPractical =
    "Practical scene \u2014 standard three-point; no panel interaction to manage.";
// Begins with a space because it is meant to follow another text directly.
inline constexpr std::string_view kLowKeySuffix = " (low-key bias)";
// Short key-light label for night scenes.
inline constexpr std::string_view kNightPracticalKeyNote = "Warm practical key (night)";
// Shot lighting preset text for the volume-interactive look.
inline constexpr std::string_view kInteractionVolumePreset =
    "Shot lighting preset: volume-interactive \u2014 wall carries ambience; keep key soft and "
    "matched to panel content.";

// Storyboard views: "View {n} · {lensMm}mm" when the user gives no label.
inline constexpr std::string_view kViewLabelPrefix = "View ";
inline constexpr std::string_view kViewLabelSeparator = " \u00b7 ";

// Camera warnings (figures are filled in where the braces stand).
// "FRUSTUM-WIDE: {f}mm sees ~{seen}m at the wall vs ~{usable}m usable — ... Tighten to ≥{k}mm, ..."
inline constexpr std::string_view kFrustumWide = "FRUSTUM-WIDE: ";
// Goes after the focal-length figure: "{f}" + this + "{seen}".
inline constexpr std::string_view kFrustumWideSees = "mm sees ~";
// Sits between the seen width and the usable width.
inline constexpr std::string_view kFrustumWideVs = "m at the wall vs ~";
// Ends with the greater-or-equal sign, so the suggested focal length follows directly with no
// space.
inline constexpr std::string_view kFrustumWideTighten =
    "m usable \u2014 lens will see past the wall edge. Tighten to \u2265";
// Closing piece after the suggested focal length.
inline constexpr std::string_view kFrustumWideEnd =
    "mm, push the camera in, or reframe toward wall center.";
// "FRUSTUM-MARGIN: framing uses {pct}% of usable wall width — ..."
inline constexpr std::string_view kFrustumMargin = "FRUSTUM-MARGIN: framing uses ";
// Follows the percentage figure, which goes right after kFrustumMargin.
inline constexpr std::string_view kFrustumMarginEnd =
    "% of usable wall width \u2014 no room for operator drift; lock the frame or add a hybrid seam "
    "plan.";
// "FRUSTUM-TOP: frame reaches ~{t}m at the wall vs {height}m panel height and no ceiling — ..."
inline constexpr std::string_view kFrustumTop = "FRUSTUM-TOP: frame reaches ~";
// Sits between the frame-top height and the panel height.
inline constexpr std::string_view kFrustumTopVs = "m at the wall vs ";
// Closing piece after the panel height.
inline constexpr std::string_view kFrustumTopEnd =
    "m panel height and no ceiling \u2014 lower the camera/tilt, or plan a set-extension seam for "
    "the top of frame.";
// "{tag}: far focus limit {far} reaches the wall at {c}m — panel structure enters acceptable
// focus[ on {f}mm/{pitch}mm pitch (high moiré exposure)]. Open to T{stop}, pull focus distance
// to ≤{focus}m, or bring the subject downstage."
inline constexpr std::string_view kMoireDofTag = "MOIRE-DOF";
// Alternative tag for the same depth-of-field sentence; either tag opens the text and kDofFarLimit
// follows it.
inline constexpr std::string_view kDofNoteTag = "DOF-NOTE";
// Starts with the colon that closes whichever tag opens the sentence.
inline constexpr std::string_view kDofFarLimit = ": far focus limit ";
// Infinity sign, a text for the far-limit slot when no finite figure is given.
inline constexpr std::string_view kDofInfinite = "\u221e";
// Sits between the far limit and the wall distance.
inline constexpr std::string_view kDofReaches = " reaches the wall at ";
inline constexpr std::string_view kDofEntersFocus =
    "m \u2014 panel structure enters acceptable focus";
// Opens the optional bracketed clause of the template.
inline constexpr std::string_view kDofMoireOn = " on ";
inline constexpr std::string_view kDofMoirePitch = "mm pitch (high moir\u00e9 exposure)";
// Starts with a full stop that ends the preceding clause; the stop figure follows the T directly.
inline constexpr std::string_view kDofOpenTo = ". Open to T";
// Ends with the less-or-equal sign, so the focus figure follows with no space.
inline constexpr std::string_view kDofPullFocus = ", pull focus distance to \u2264";
// Final piece of the depth-of-field sentence.
inline constexpr std::string_view kDofEnd = "m, or bring the subject downstage.";
// Shot annotations
inline constexpr std::string_view kNotesPrefix = "NOTES: ";
// Goes before the tag text; kVfxTagEnd closes it.
inline constexpr std::string_view kVfxTag = "VFX tag: ";
// Closing piece after the tag text.
inline constexpr std::string_view kVfxTagEnd = " \u2014 budget will price post accordingly.";
// The crowd figure goes right after the tilde, then kCrowdWarningEnd.
inline constexpr std::string_view kCrowdWarning = "Crowd ~";
// Closing piece after the crowd figure.
inline constexpr std::string_view kCrowdWarningEnd = " \u2014 protect BG holding / volume edge.";

}  // namespace orvex::core::previz_text
