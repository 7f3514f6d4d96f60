#pragma once
// Scene identity across two drafts of one screenplay. Scenes are matched first by the scene
// numbers the drafts carry, then by identical text, then by heading and text similarity, so that
// inserted, omitted, moved, split and merged scenes are each recognised.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/records.hpp"

namespace orvex::core {

// One scene of a draft as the matcher sees it: its heading (without a scene number), its printed
// number when the script carries one ("12A"), and the words of its body.
struct DraftScene {
    std::string heading;
    std::string number;
    std::vector<std::string> words;  // lower-cased words of the body, in order
};

// The scenes of a screenplay text, one per scene heading, in the order analyse makes them (the
// i-th DraftScene is the breakdown's i-th scene). A Fountain heading's "#12A#" is its number, as
// is a Final Draft heading paragraph's Number attribute.
std::vector<DraftScene> draftScenes(std::string_view text, ScriptFormat format);

// The number a Fountain heading carries at its end ("INT. HOUSE - DAY #12A#" carries "12A"), and
// the heading without it.
struct NumberedHeading {
    std::string heading;
    std::string number;
};
NumberedHeading splitSceneNumber(std::string_view heading);

// A pair's similarity at or above this is the same scene (0..1; see sceneSimilarity). Measured on
// the corpus screenplay: distinct scenes score at most 0.31 with one another, a scene whose
// heading was renamed or whose text was half rewritten at least 0.58; the threshold is midway.
inline constexpr double kSceneMatchThreshold = 0.44;
// A scene with no counterpart of its own whose text lies this much inside a matched scene of the
// other draft is a part of that scene: split off it (a new scene) or merged into it (an old one).
inline constexpr double kScenePartThreshold = 0.6;

// 0..1: word-pair overlap (Dice) of the bodies weighted 0.8, heading words (Jaccard) 0.2; for
// bodies too short to compare, the heading alone.
double sceneSimilarity(const DraftScene& a, const DraftScene& b);

// Indexes are 0-based positions in each draft.
struct SceneMatching {
    // Per new scene, the old scene it continues (its work carries over), or none.
    std::vector<std::optional<int>> oldOfNew;
    // Per old scene, the new scene that continues it, or none.
    std::vector<std::optional<int>> newOfOld;
    std::vector<int> added;    // new scenes with no old counterpart, not split off one
    std::vector<int> omitted;  // old scenes with no new counterpart, not merged into one
    std::vector<int> changed;  // new scenes whose matched old scene has other heading or words
    std::vector<int> moved;    // new scenes out of their old order (not on the longest ordered run)
    struct Part {
        int oldIndex;
        int newIndex;
        bool operator==(const Part&) const = default;
    };
    std::vector<Part> split;   // a new scene split off the old one (which continues elsewhere)
    std::vector<Part> merged;  // an old scene merged into the new one (which continues another)
};

SceneMatching matchScenes(const std::vector<DraftScene>& oldScenes,
                          const std::vector<DraftScene>& newScenes);

// The new draft's scene numbers when the old draft is numbered: a matched scene keeps its old
// number, a scene the new draft numbers itself keeps that, and an inserted one takes the number
// before it with the next letter (12A, 12B; "A1" before the first). Empty when the old draft
// carries no numbers.
std::vector<std::string> revisionSceneNumbers(const std::vector<DraftScene>& oldScenes,
                                              const std::vector<DraftScene>& newScenes,
                                              const SceneMatching& matching);

}  // namespace orvex::core
