#pragma once
// What a new draft changed against an older one: scenes added, omitted, changed (with a word
// diff), moved, split and merged; page lengths; shoot days; both budget totals and each
// department; cast added and dropped; methodology changes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/common/json.hpp"
#include "core/economics/budget.hpp"
#include "core/revisions/scene_matching.hpp"

namespace orvex::core {

enum class WordChange { Same, Added, Removed };

// A run of words the two texts share, or that only one of them has.
struct WordDiffPiece {
    WordChange change = WordChange::Same;
    std::string text;
    bool operator==(const WordDiffPiece&) const = default;
};

// The word-level difference from `before` to `after` (longest common word sequence).
std::vector<WordDiffPiece> wordDiff(const std::vector<std::string>& before,
                                    const std::vector<std::string>& after);

// A scene of the report. Indexes are 1-based positions in each draft, absent where the scene is
// not in that draft; `number` is the scene's printed number (an omitted one's old number).
struct RevisionScene {
    std::optional<int> oldIndex;
    std::optional<int> newIndex;
    std::string heading;
    std::string number;
    std::optional<int> oldEighths;
    std::optional<int> newEighths;
    std::vector<WordDiffPiece> diff;  // changed scenes only
};

struct Figure {
    std::int64_t oldValue = 0;
    std::int64_t newValue = 0;
};

struct DepartmentChange {
    std::string label;
    Figure traditional;
    Figure hybrid;
};

struct MethodologyChange {
    int oldIndex = 0;
    int newIndex = 0;
    std::string heading;
    Methodology from = Methodology::Practical;
    Methodology to = Methodology::Practical;
};

// One draft's results as the report reads them.
struct DraftResults {
    const Breakdown* breakdown = nullptr;
    const MethodologyPlan* plan = nullptr;
    const Budget* budget = nullptr;
};

struct RevisionReport {
    std::vector<RevisionScene> added;
    std::vector<RevisionScene> omitted;
    std::vector<RevisionScene> changed;
    std::vector<RevisionScene> moved;
    std::vector<RevisionScene> split;   // a new scene split off an old one
    std::vector<RevisionScene> merged;  // an old scene merged into a new one
    Figure pages;
    Figure shootDays;        // traditional schedule
    Figure hybridShootDays;  // practical and volume days of the hybrid schedule
    Figure traditionalBudget;
    Figure hybridBudget;
    std::vector<DepartmentChange> departments;  // every department either draft has money in
    std::vector<std::string> castAdded;
    std::vector<std::string> castDropped;
    std::vector<MethodologyChange> methodology;
};

RevisionReport revisionReport(const std::vector<DraftScene>& oldScenes,
                              const std::vector<DraftScene>& newScenes,
                              const SceneMatching& matching, const DraftResults& oldResults,
                              const DraftResults& newResults);

// The report as `comparison` in analyze's JSON: added, omitted, changed, moved, split, merged
// (lists of {oldIndex, newIndex, heading, ...}, indexes null where absent), pages, shootDays,
// hybridShootDays {old, new}, budget {traditional, hybrid} {old, new} and each department's
// (money figures also carry oldText, newText and differenceText), castAdded, castDropped and
// methodology.
Json revisionReportJson(const RevisionReport& report);

// The report's JSON (as revisionReportJson writes it) as CSV tables, each with its own header and
// a blank row between them: the figures (old, new, difference), the scenes by kind of change
// (the changed words as "[-removed-] {+added+}"), the cast added and dropped, and the methodology
// changes.
std::string revisionReportCsv(const Json& report);

// The report as plain text lines, as analyze prints it.
std::string revisionReportText(const RevisionReport& report);

}  // namespace orvex::core
