#pragma once
// Breakdown elements of each scene: suggested from what the analysis knows and from the
// conventions writers follow, merged with the producer's own edits, and the numbered cast list.
//
// Suggestions come from three places:
// - the script (analyse): cast from the scene's cues, from known characters named in its action
//   and from characters introduced in capitals ("SANDRA (40s) sets the table"); background,
//   stunts, effects, vehicles, animals, visual effects and the rest from the scene's flags, each
//   with the flag's evidence; props and sounds from the words writers capitalise in action lines;
// - the shots (crane, drone, Steadicam, jib, vehicle rig, set extensions and CG);
// - the methodology (an LED volume, a process trailer for a practical vehicle scene).
// The last two follow every re-plan; the producer's edits are laid over all of them.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/records.hpp"

namespace orvex::core {

// The script's suggestions for every scene of a script. `actionLines[i]` are scene i's action
// elements in order; `knownNames` are the cue names of the whole script (Breakdown.characters).
// Characters introduced in capitals without a cue are known from then on, wherever the action
// names them again.
std::vector<std::vector<SceneElement>> suggestScriptElements(
    std::span<const Scene> scenes, std::span<const std::vector<std::string>> actionLines,
    std::span<const std::string> knownNames);

// The elements that follow a scene's shots and its effective methodology.
std::vector<SceneElement> plannedElements(const Scene& scene, Methodology methodology);

// The producer's edits of one scene's elements. A rename or recategorisation of a suggestion is
// its removal plus an element of the producer's; suggestions never replace the producer's own.
struct ElementKey {
    ElementCategory category = ElementCategory::Props;
    std::string name;
    bool operator==(const ElementKey&) const = default;
};
struct SceneElementEdits {
    std::vector<SceneElement> added;  // the producer's own, in the order made
    std::vector<ElementKey> removed;  // suggestions taken off
    bool operator==(const SceneElementEdits&) const = default;
};
// By scene id.
using ElementEdits = std::map<std::string, SceneElementEdits>;

// Names compare without regard to case and surrounding white space.
bool sameElement(const ElementKey& a, const ElementKey& b);

// The edits after the producer adds an element (a blank name adds nothing).
SceneElementEdits withElementAdded(SceneElementEdits edits, ElementCategory category,
                                   std::string_view name, std::string_view source);
// The edits after the producer removes an element the scene shows.
SceneElementEdits withElementRemoved(SceneElementEdits edits, const ElementKey& element);
// The edits after the producer renames or recategorises an element the scene shows (its source
// is kept).
SceneElementEdits withElementChanged(SceneElementEdits edits, const Scene& scene,
                                     const ElementKey& from, const ElementKey& to);

// A scene's elements: its script suggestions (origin Script, as analyse made them), the planned
// elements for `methodology`, then the edits; by category in sheet order, suggestions before the
// producer's own within a category, no two with the same category and name.
std::vector<SceneElement> mergedElements(const Scene& scene, Methodology methodology,
                                         const SceneElementEdits* edits);

// Cast numbers by name (upper case). Kept with the project so that numbers stay while a
// character exists; retired numbers are not handed out again.
using CastNumbers = std::map<std::string, int>;

// The numbered cast list of a breakdown whose scenes carry their elements: every cast element's
// name, with its scenes, dialogue lines (from the cue-based characters) and first scene. Names
// already in `numbers` keep theirs; new ones are ranked (the lead first, then by scenes, dialogue
// lines and first appearance) and take the next free numbers, which are added to `numbers`.
std::vector<CastMember> numberCast(const Breakdown& breakdown, CastNumbers& numbers);

// The breakdown with every scene's elements merged (methodology from the plan, edits laid over),
// the cast list numbered and each character's castNumber set.
Breakdown withPaperwork(const Breakdown& breakdown, const MethodologyPlan& plan,
                        const ElementEdits& edits, CastNumbers& numbers);

// One entry of the project's element list: an element (by category and name, without regard to
// case) and the scenes it appears in.
struct ProjectElement {
    ElementCategory category = ElementCategory::Props;
    std::string name;         // as first tagged
    std::vector<int> scenes;  // scene indexes in script order
    bool operator==(const ProjectElement&) const = default;
};
// Every element of the breakdown, by category in sheet order, then by the number of scenes
// (most first), then by first appearance.
std::vector<ProjectElement> projectElementList(const Breakdown& breakdown);

// clang-format off
#define ORVEX_FIELDS_ProjectElement(F) F(category) F(name) F(scenes)
#define ORVEX_FIELDS_ElementKey(F) F(category) F(name)
#define ORVEX_FIELDS_SceneElementEdits(F) F(added) F(removed)
// clang-format on
void to_json(Json& j, const ProjectElement& v);
void to_json(Json& j, const ElementKey& v);
void from_json(const Json& j, ElementKey& v);
void to_json(Json& j, const SceneElementEdits& v);
void from_json(const Json& j, SceneElementEdits& v);

}  // namespace orvex::core
