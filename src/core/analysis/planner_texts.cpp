/*
 * Holds the fixed English wording for the planner's scoring reasons, rationales, runner-up
 * tradeoffs, shot overrides, risks and mitigations, performance-space, continuity and lighting
 * notes, and plan summary headlines. Most entries are constant string views. The rest are small
 * builders that splice counts, rates, regions or labels into a sentence through a local concat
 * helper and return an owned string. Some constants are fragments with their own leading spaces or
 * punctuation, so callers must join them in the right order. A six-entry table maps each
 * stage-region code to its incentive note.
 */
#include "core/analysis/planner_texts.hpp"

#include <array>
#include <utility>

namespace orvex::core::planner_texts {

namespace {
// Appends the parts in order into one owned string. The std::string temporaries that callers
// create with std::to_string inside the list live until the full expression ends, so the views
// stay valid during the call.
std::string concat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out += p;
    return out;
}
}  // namespace

// ---- Scoring reasons ----
const std::string_view kEnvImpossibleInterior =
    "an impossible-world interior splits cleanly: build practical everything the actors touch (consoles, rails, doorways) and let the wall carry everything past the windows — full-CG sets read false in close coverage while full-practical can’t deliver the view";
// Like every scoring reason in this section, starts lower-case, as ScoreFactor::because requires.
const std::string_view kEnvImpossible =
    "the world does not exist to be photographed — building it in Unreal and shooting it in-camera buys true eyelines and interactive light that green-screen post never returns";
const std::string_view kEnvPeriodBuild =
    "full-practical period construction prices at art-department scale the budget can’t carry; a practical foreground (touchable surfaces, doorways, furniture) with an Unreal period extension buys the wide shots for a fraction";
// Argues for the volume on logistics rather than look, whereas kEnvOrdinaryExterior argues that an
// ordinary real location wins.
const std::string_view kEnvExoticLocation =
    "the real location means travel days, housing, weather exposure, and a company move; the wall keeps the vista and deletes the logistics tail";
const std::string_view kEnvVehicle =
    "car process on the volume is the most proven indie VP case: no process trailer permits, no police escorts, repeatable passes, real interactive light on glass and faces";
const std::string_view kEnvOrdinaryExterior =
    "an ordinary exterior photographs cheaper and better in the real world — daylight is free and infinite-resolution";
const std::string_view kEnvOrdinaryInterior =
    "ordinary interiors are the cheapest thing in cinema to photograph practically";

// Example: 4 and "6.5" give "this world carries 4 scenes / 6.5 pp — one UE environment amortizes
// …". pages arrives already formatted, so the caller decides its precision.
std::string amortizationReason(int sceneCount, std::string_view pages) {
    return concat(
        {"this world carries ", std::to_string(sceneCount), " scenes / ", pages,
         " pp — one UE environment amortizes across the whole set, and batching them on consecutive wall days shares calibration"});
}

// Single-scene counterpart to amortizationReason; it points to marketplace or AI plates instead of
// a bespoke build.
const std::string_view kSingleSceneWorld =
    "a single-scene world struggles to justify a bespoke UE build; a marketplace adaptation or an AI set-extension plate behind real foreground may carry it";

// The status is inserted verbatim and is not upper-cased here, so pass it already upper-cased.
// Example: "IATSE" gives "night exteriors under IATSE mean ~30% crew premiums …".
std::string nightUnionReason(std::string_view unionStatusUpper) {
    return concat(
        {"night exteriors under ", unionStatusUpper,
         " mean ~30% crew premiums plus 10–12-hr turnaround math that eats the next day’s call; the wall shoots this night at 10am on straight time with no forced calls"});
}

// Takes no parameters, unlike nightUnionReason, because it names no union status.
const std::string_view kNightNonUnion =
    "night exteriors carry crew premiums, lighting packages, and turnaround drag even non-union; the wall shoots convincing night on a day schedule";
const std::string_view kUnionAccess =
    "the large-format stages this world wants are predominantly IATSE facilities — a non-union production either signs a one-off agreement or books the smaller independent stages, which caps set width";
// The minor reasons come as a night variant and a day variant; the night one presents the wall as
// often the only legal way to shoot the scene.
const std::string_view kMinorNight =
    "a minor cannot legally work real night hours at meaningful length; shooting this \"night\" on the wall during school-legal daytime hours is often the only way the scene exists as written";
const std::string_view kMinorDay =
    "minor work-hour caps reward the volume’s faster page rate — fewer on-set hours to get the same coverage";
// Along with kWaterSplit, kAction, kIntimacy and kAnimals, this reason weighs against the wall on
// safety, legal or handling grounds.
const std::string_view kFire =
    "open flame is prohibited or heavily restricted within panel clearance at nearly every stage, and carriers exclude LED-adjacent pyro without a rider — real fire wants a real set with fire marshal sign-off";
// Covers submerged work and favours the volume, whereas kWaterSplit keeps water that actors touch
// practical.
const std::string_view kDryForWet =
    "true underwater photography means dive-certified crew, safety divers, marine coverage riders, and single-digit usable takes — dry-for-wet on the volume (atmosphere, hair/wardrobe FX, Unreal caustics) is the 2026 standard for this scene type and insures like a normal stage day";
const std::string_view kWaterSplit =
    "water the actors touch must be real, but splash within panel clearance voids most stage agreements — the classic split is a practical tank/wet zone downstage with the Unreal horizon behind glass-line separation";
const std::string_view kAction =
    "stunt and crowd work needs run-up room, crash-pad zones, and the stunt coordinator’s clearance envelope that LED floors constrain — and stage riders put wall-strike liability on the production";
// Also rules out AI for this coverage, consistent with kProtectedAi.
const std::string_view kIntimacy =
    "intimacy work wants a closed, minimal set under an intimacy coordinator; AI elements have no business anywhere near this coverage and most 2026 performer agreements say so explicitly";
const std::string_view kAnimals =
    "animals respond unpredictably to LED refresh and confined volume floors; handlers and the humane rep must sign off before any wall plan, and many won’t";

// Example: "3.5" and "2" give "the wall’s ~3.5 pp/day vs ~2 practical compresses the calendar …".
// Unlike scheduleReason, this variant adds the carrying cost of name cast on weekly holds.
std::string scheduleNameCastReason(std::string_view volumeRate, std::string_view practicalRate) {
    return concat(
        {"the wall’s ~", volumeRate, " pp/day vs ~", practicalRate,
         " practical compresses the calendar, and with name cast on weekly holds every day saved returns real carrying cost — compression is a line item, not a convenience"});
}

std::string scheduleReason(std::string_view volumeRate, std::string_view practicalRate) {
    return concat(
        {"the wall’s ~", volumeRate, " pp/day vs ~", practicalRate,
         " practical shortens the schedule on multi-page scenes — fewer total days of crew, equipment, and insurance burn"});
}

// Example: region "uk" with its note N gives "volume spend in uk is incentive-qualified (N) — …".
// An empty note would print "()". kNoIncentiveRegion covers the case where no region has a note.
std::string incentiveReason(std::string_view region, std::string_view note) {
    return concat(
        {"volume spend in ", region, " is incentive-qualified (", note,
         ") — the wall days come back at the rebate rate while an out-of-region location shoot would not"});
}

const std::string_view kNoIncentiveRegion =
    "none of the bookable stage regions qualify VP spend for incentives, which blunts part of the volume’s cost case for this world";
const std::string_view kWeather =
    "scripted weather on location is a bond conversation (cover sets, float days, wrap exposure); on the wall it’s a parameter — the completion guarantor reads that difference directly into the risk letter";
const std::string_view kReflections =
    "reflective surfaces pick up the wall as true interactive light — environment in the eyes, on the glass, on wet skin — which is precisely what green screen can never return";
const std::string_view kCoverageScale =
    "dialogue-scale coverage lives in mediums and closes where the wall reads as soft bokeh — the seam-safest, cheapest wall material in the film";
// kAiCrowd and kAiVista argue for AI elements; kAiExcluded is the reason given when the
// preferences forbid them.
const std::string_view kAiCrowd =
    "crowd depth is the strongest 2026 AI-tiling case: photograph a real core crowd for every interaction and eyeline, extend depth in post under the union disclosure side-letter, and skip 300 background vouchers";
const std::string_view kAiVista =
    "a one-scene vista can be an AI set-extension plate behind the real performance plane at 5–10% of a UE build — the performance space stays untouched and disclosed";
const std::string_view kAiExcluded = "production preferences exclude AI-generated elements";
const std::string_view kPreferenceVirtual = "workspace preference leans virtual";
const std::string_view kPreferencePractical = "workspace preference leans practical";

// ---- Rationale and runner-up ----
const std::string_view kRationaleJoin = ". Further: ";

// Unlike the scoring reasons, this is a full capitalised sentence with its own full stop. Example:
// "cost" gives "No strong cost driver — default economics carry this path."
std::string noStrongDriver(std::string_view audience) {
    return concat({"No strong ", audience, " driver — default economics carry this path."});
}

// Opens with a space, so it can follow a finished sentence directly.
const std::string_view kWatchOut = " Watch-out: ";

// "decisive", "clear" and "close" are compared exactly. Any other band, including "coin-flip",
// gets the tied verdict.
std::string_view verdictFor(std::string_view decisiveness) {
    if (decisiveness == "decisive")
        return "not competitive on current inputs — revisit only if the script changes";
    if (decisiveness == "clear")
        return "viable if circumstances change (stage availability, cast schedule, a rate move)";
    if (decisiveness == "close")
        return "a genuine alternative — one factor flipping (a cheaper stage, a location falling through) flips the call";
    return "statistically tied — this is a director/DP conversation, not an engine verdict; schedule a test-day decision";
}

// Example: ("full practical", 1, v) gives "full practical trails by 1 pt: v.". Every other gap,
// including 0, uses "pts". The verdict should not end in a full stop, because one is appended.
std::string tradeoff(std::string_view runnerUpLabel, int gap, std::string_view verdict) {
    return concat({runnerUpLabel, " trails by ", std::to_string(gap),
                   gap == 1 ? " pt: " : " pts: ", verdict, "."});
}

// ---- Shot overrides ----
const std::string_view kShotInsert =
    "Practical-effect insert must be photographed real regardless of scene methodology — schedule on the insert-unit day.";
const std::string_view kShotProcess =
    "Driving process is the volume’s strongest case: safety, repeatability, interactive light on glass.";
// The two drone notes split on whether the world exists: an impossible world stays in Unreal, and
// a real location goes to a drone.
const std::string_view kShotDroneImpossible =
    "Impossible-world aerial exists only inside Unreal — render as full-CG flythrough or wall pass.";
const std::string_view kShotDroneReal =
    "Real aerial of a real-world location is cheaper and truer than simulating altitude on a wall — one drone half-day.";
// Wide framings come first because they carry the extension seam, which shows most when
// calibration has drifted.
const std::string_view kShotWideHybrid =
    "Widest framings carry the extension seam — schedule first-up on the volume day while calibration is freshest.";
const std::string_view kShotCloseWall =
    "Close coverage reads the wall as pure bokeh — the seam-safest wall material in the scene; batch these setups together.";

// ---- Risks ----
const std::string_view kMoireLead = "Moiré/aliasing exposure: ";
// Read as one sentence in this order: kMoireLead, a cause, then kMoireAnd and a second cause if
// there is one, then kMoireTail, which supplies the dash and the full stop.
const std::string_view kMoireLongLens = "coverage plan includes ≥85mm lenses";
const std::string_view kMoireAnd = " and ";
const std::string_view kMoireGlass = "reflective glass reads the panel structure";
const std::string_view kMoireTail =
    " — visible pattern interference can render takes unusable and is not fixable in post at scale.";
const std::string_view kMoireMitigation =
    "Book a ≤2.0mm-pitch stage; keep wall content out of the sharp-focus plane (T2.8 or faster on long lenses); shoot the mandatory camera/moiré test day on the production camera + LUT; carry a light halation filter as the fallback.";
const std::string_view kFireNearWallRisk =
    "Open flame inside panel clearance: nearly all stage agreements prohibit it and standard production coverage excludes LED-adjacent pyro without a specific rider.";
// Its note that the engine forces inserts practical matches the rule in kShotInsert.
const std::string_view kFireNearWallMitigation =
    "Move the flame element to a practical insert unit (this engine already forces inserts practical), or replace on-wall fire with wall-rendered fire + practical interactive flicker units outside clearance; secure written stage + carrier sign-off before scheduling.";
const std::string_view kWaterClearanceRisk =
    "Splash/wet work near panels and floor electronics voids most stage agreements and risks a six-figure panel claim.";
const std::string_view kWaterClearanceMitigation =
    "Define a taped wet zone downstage of the clearance line with drainage and covered cable runs; wall carries the water imagery, practical water stays in the zone; stage tech supervisor signs the layout.";
const std::string_view kStuntClearanceRisk =
    "Action blocking near the wall: a wall strike is both a safety event and a liability event (panel damage riders bill to production).";
const std::string_view kStuntClearanceMitigation =
    "Stunt coordinator walks the volume floor before wall content locks; mark the clearance envelope on the deck; rig crash pads on the blind side; rehearse full-speed off-stage first. Protected performance floor is specified in this scene’s flags.";
const std::string_view kDayNitRisk =
    "Full-day exteriors exceed wall brightness: panels top out well below real daylight, so the wall alone will read dim and shift skin tones.";
const std::string_view kDayNitMitigation =
    "Key with practical daylight fixtures and use the wall for environment + ambience only; verify white balance on skin at the test day; consider hybrid framing that keeps real sky out of frame.";

// Example: 5 gives "Environment recurs across 5 scenes: any drift …". It pairs with
// kContinuityLockMitigation.
std::string continuityLockRisk(int sceneCount) {
    return concat(
        {"Environment recurs across ", std::to_string(sceneCount),
         " scenes: any drift in wall content state (sun position, weather, set damage) between bookings becomes a visible continuity error."});
}

const std::string_view kContinuityLockMitigation =
    "Version-lock the UE level per story day; batch all scenes of this world into one consecutive booking block; DIT logs wall-content build IDs per take.";
const std::string_view kAiDisclosureRisk =
    "AI elements without documented consent/disclosure can breach 2026 performer-agreement side-letters and complicate E&O.";
const std::string_view kAiDisclosureMitigation =
    "Log every AI shot in the VFX database with technique + vendor; performance plane delivered untouched; disclosure language in deal memos and end-credit block; E&O carrier notified at binding.";
const std::string_view kMinorHoursRisk =
    "Minor work-hour and schooling caps compress usable coverage time regardless of methodology.";
// The wall variant relies on the volume's page rate; the other relies on studio-teacher hours and
// an adult double.
const std::string_view kMinorHoursMitigationWall =
    "Schedule the minor’s wall scenes first-up on the booking block; the volume’s faster page rate is the compliance tool here.";
const std::string_view kMinorHoursMitigation =
    "Studio-teacher hours locked into the call sheet; shoot the minor’s coverage first; adult double for over-shoulder reverses.";

// ---- Performance space, continuity, lighting ----
const std::string_view kEyelineAi =
    "All actor eyelines target physical marks/props on set; AI elements exist only behind the performance plane, added in post.";
// The wall variant places physical targets at wall depths, whereas kEyelineAi keeps AI material
// out of the performance plane entirely.
const std::string_view kEyelineWall =
    "Physical eyeline targets placed at wall-content focal depths; actors never play to unmarked wall imagery.";
// The props notes are phrases with no closing full stop, unlike the surrounding sentences.
const std::string_view kPropsTouched =
    "Every touched/handled element built practical in the foreground zone";
const std::string_view kPropsFurniture =
    "Furniture, doors, and hand props within the acting area built practical";
const std::string_view kProtectedAi =
    "PROTECTED: the full performance plane (actors and everything they touch) is photographed real and delivered untouched; AI applies only to background/extension layers, disclosed per 2026 union side-letter.";

// Width and depth arrive as text in metres. Example: ("8", "6") gives "PROTECTED: minimum 8m × 6m
// practical acting floor …".
std::string protectedFloorNote(std::string_view width, std::string_view depth) {
    return concat(
        {"PROTECTED: minimum ", width, "m × ", depth,
         "m practical acting floor inside the volume; blocking rehearsal on the stage floor before wall content locks."});
}

// groupName opens the sentence verbatim and is not capitalised here. Example: ("Station", 3) gives
// "Station carries 3 scenes — lock environment state …".
std::string continuityNote(std::string_view groupName, int sceneCount) {
    return concat(
        {groupName, " carries ", std::to_string(sceneCount),
         " scenes — lock environment state (dressing, damage, weather, sun position) across all of them and batch them into one consecutive booking block so wall content never reloads mid-look."});
}

// This note is for looks brighter than the wall can produce; kLightingWallSource is for when the
// wall can serve as a light source.
const std::string_view kLightingDayLook =
    "Day looks exceed wall nit output — key with practical fixtures, wall carries ambience/reflections only; verify white-balance drift on skin at the test day.";
const std::string_view kLightingWallSource =
    "Wall is a legitimate ambient/key source; supplement with a practical edge to keep skin off the panel color response; hold long lenses off deep wall focus.";

// ---- Summary ----
const std::string_view kNoVolumeSlate = "No volume slate — incentive alignment not in play.";

// Example: note N and region "canada" give "Volume slate is incentive-aligned: N (canada). Book
// the stage there and the wall days rebate."
std::string incentiveAligned(std::string_view note, std::string_view region) {
    return concat({"Volume slate is incentive-aligned: ", note, " (", region,
                   "). Book the stage there and the wall days rebate."});
}

// Summary counterpart of kNoIncentiveRegion: a volume slate exists but no region qualifies,
// whereas kNoVolumeSlate covers having no volume scenes.
const std::string_view kNoIncentiveSlate =
    "No bookable stage region qualifies VP spend for incentives — the volume case stands on schedule and logistics alone.";

// Counts print as given, with fixed "(s)" plurals, so no branching on zero or one is needed. The
// text ends with a space, ready for the next sentence.
std::string headlineSplit(int scenes, int practical, int hybrid, int volume, int ai,
                          int practicalDays, int volumeDays, int ueEnvironments,
                          int compressionDays) {
    using std::to_string;
    return concat(
        {"Plan splits ", to_string(scenes), " scenes: ", to_string(practical), " practical, ",
         to_string(hybrid), " hybrid, ", to_string(volume), " full volume, ", to_string(ai),
         " with targeted AI elements — ~", to_string(practicalDays), " practical day(s) + ~",
         to_string(volumeDays), " volume day(s) (the plan's estimate) across ",
         to_string(ueEnvironments), " Unreal environment(s), compressing the calendar by ~",
         to_string(compressionDays), " day(s) versus shooting the wall slate practically. "});
}

// Example: 2 gives "2 scene(s) are close/coin-flip calls flagged for director review. ", which
// also ends in a space.
std::string headlineReview(int closeCalls) {
    return concat({std::to_string(closeCalls),
                   " scene(s) are close/coin-flip calls flagged for director review. "});
}

const std::string_view kHeadlineClosing =
    "The volume earns its rate where it always does — night work, vehicle process, dry-for-wet, recurring and impossible worlds — while flame, stunts, and intimate performance stay on real floors with protected space.";

// Looks the code up with an exact, case-sensitive comparison; the first matching entry wins.
std::string_view incentiveNoteFor(std::string_view region) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kNotes{{
        {"us-south",
         "GA/LA-style entertainment credits qualify VP stage spend and VAD labor performed in-state"},
        {"canada",
         "ON/BC credits qualify volume rental and Canadian VAD labor; strong FX-rate stack for US productions"},
        {"uk",
         "AVEC qualifies UK volume spend incl. in-house UE crew; cultural-test friendly for co-pros"},
        {"eastern-eu", "CZ/HU cash rebates qualify stage days and local VP crew at 25–30%+"},
        {"australia-nz", "Location/PDV offsets qualify volume + virtual-art spend, PDV stackable"},
        {"india",
         "State AVGC policies (KA/TS/MH) rebate VP facility spend for qualifying productions"},
    }};
    for (const auto& [code, note] : kNotes)
        if (code == region) return note;
    // A code missing from the table yields an empty view, which callers can test with empty()
    // before building incentive text.
    return {};
}

}  // namespace orvex::core::planner_texts
