// The project store: the producer's settings, confirmed locations and kit edits. Settings and
// locations recompute the result keeping her work (scene edits, overrides, ledger, levers), as
// a re-run does.
#include <algorithm>

#include "core/analysis/project_settings.hpp"
#include "core/common/time_format.hpp"
#include "core/common/utf8.hpp"
#include "workspace/project_pipeline.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {

// Applies change to a copy of the state. If there is a result, the pipeline is rerun on the
// changed project and the producer's scene work is laid back over it. Without a result, only the
// change is saved and published.
void ProjectStore::recomputeKeepingWork(const std::function<void(ProjectState&)>& change) {
    ProjectState next = state_;
    change(next);
    if (next.result) {
        // Scene work is read from state_, not from next, so it is the work the producer had before
        // the change.
        const Json work = sceneWork(state_);
        std::set<std::string> edited;
        // lastRunScaled_ makes the rerun use the same scale as the last run.
        PipelineResult result = computeRun(next, next.project, lastRunScaled_);
        // applySceneWork fills edited with the scene ids its work touched; these replace
        // editedSceneIds_ below.
        result = applySceneWork(std::move(result), next.project, work, edited);
        // Keeps the script's page count in step with the recomputed breakdown.
        if (next.project.script) next.project.script->pageCount = result.breakdown->pageCount;
        // The ledger is copied out of next before storeResult is handed next itself.
        const core::ProducerLedger ledger = *next.producerLedger;
        storeResult(next, std::move(result), ledger, *next.costOptimization);
        keepSelections(next);
        editedSceneIds_ = std::move(edited);
        // The previz is refreshed with the state before the change as its reference.
        refreshPrevizIn(next, &state_);
    }
    markDirty(next);
    publish(std::move(next));
}

void ProjectStore::setProjectSettings(const Json& settings) {
    const core::Project project = core::withProjectSettings(state_.project, settings);
    // Settings that yield an equal project cause no recompute and no dirty mark. Only a real
    // change stamps updatedAt.
    if (project == state_.project) return;
    recomputeKeepingWork([&](ProjectState& s) {
        s.project = project;
        s.project.updatedAt = core::isoNow(clock_);
    });
}

// --- confirmed locations ----------------------------------------------------------------------

namespace {

// True when the confirmed location has at least one key in keys. An empty list on either side
// gives false.
bool sharesKey(const core::ConfirmedLocation& location, const std::vector<std::string>& keys) {
    return std::any_of(location.keys.begin(), location.keys.end(), [&](const std::string& k) {
        return std::find(keys.begin(), keys.end(), k) != keys.end();
    });
}

// Trims the name and refuses one over 120. It may return an empty string: mergeLocations then
// falls back to the first group's name, and renameLocation refuses it.
std::string trimmedName(const std::string& name) {
    std::string out(core::trimJs(name));
    if (out.size() > 120) throw std::invalid_argument("A location name is at most 120 characters.");
    return out;
}

}  // namespace

void ProjectStore::mergeLocations(const std::vector<std::string>& groupIds,
                                  const std::string& name) {
    if (!state_.result) return;
    const core::Breakdown& breakdown = *state_.result->breakdown;
    std::vector<std::string> keys;
    std::string firstName;
    // Every id must name a group of the breakdown. Keys are gathered in order without duplicates;
    // for example, groups with keys [k1,k2] and [k2,k3] give [k1,k2,k3].
    for (const std::string& id : groupIds) {
        const auto group = std::find_if(breakdown.locations.begin(), breakdown.locations.end(),
                                        [&](const core::LocationGroup& g) { return g.id == id; });
        if (group == breakdown.locations.end())
            throw std::invalid_argument("There is no location " + id + ".");
        if (firstName.empty()) firstName = group->name;
        for (std::string& key : core::groupKeys(breakdown, id))
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    // The count is checked after the lookups, so a single unknown id reports the missing location
    // rather than the count.
    if (groupIds.size() < 2) throw std::invalid_argument("Choose two or more locations to merge.");
    std::string merged = trimmedName(name);
    if (merged.empty()) merged = firstName;
    recomputeKeepingWork([&](ProjectState& s) {
        // Every confirmed location that shares a key is replaced by one merged entry, so earlier
        // merges that overlap this one are folded into it.
        std::erase_if(s.confirmedLocations,
                      [&](const core::ConfirmedLocation& c) { return sharesKey(c, keys); });
        s.confirmedLocations.push_back({merged, keys});
    });
}

void ProjectStore::splitLocation(const std::string& groupId) {
    if (!state_.result) return;
    // An unknown group gives no keys, so no confirmed location matches and the method returns
    // without a recompute.
    const std::vector<std::string> keys = core::groupKeys(*state_.result->breakdown, groupId);
    const auto& confirmed = state_.confirmedLocations;
    if (std::none_of(confirmed.begin(), confirmed.end(),
                     [&](const core::ConfirmedLocation& c) { return sharesKey(c, keys); }))
        return;
    recomputeKeepingWork([&](ProjectState& s) {
        std::erase_if(s.confirmedLocations,
                      [&](const core::ConfirmedLocation& c) { return sharesKey(c, keys); });
    });
}

void ProjectStore::renameLocation(const std::string& groupId, const std::string& name) {
    if (!state_.result) return;
    const std::string renamed = trimmedName(name);
    if (renamed.empty()) throw std::invalid_argument("A location needs a name.");
    const std::vector<std::string> keys = core::groupKeys(*state_.result->breakdown, groupId);
    if (keys.empty()) throw std::invalid_argument("There is no location " + groupId + ".");
    recomputeKeepingWork([&](ProjectState& s) {
        auto& confirmed = s.confirmedLocations;
        // Only the first confirmed location that shares a key is renamed. If none does, the
        // group's keys are confirmed under the new name.
        const auto it =
            std::find_if(confirmed.begin(), confirmed.end(),
                         [&](const core::ConfirmedLocation& c) { return sharesKey(c, keys); });
        if (it != confirmed.end())
            it->name = renamed;
        else
            confirmed.push_back({renamed, keys});
    });
}

// --- kit edits --------------------------------------------------------------------------------

void ProjectStore::setKitSection(const std::string& kind, const core::KitSection& section) {
    // A section with the same id within the kind is replaced; otherwise the section is appended.
    update([&](ProjectState& s) {
        auto& sections = s.kitEdits[kind];
        const auto it = std::find_if(sections.begin(), sections.end(),
                                     [&](const core::KitSection& k) { return k.id == section.id; });
        if (it != sections.end())
            *it = section;
        else
            sections.push_back(section);
        markDirty(s);
    });
}

void ProjectStore::resetKitSection(const std::string& kind, const std::string& sectionId) {
    const auto found = state_.kitEdits.find(kind);
    // Without this early return, s.kitEdits[kind] below would create an empty entry for an unknown
    // kind.
    if (found == state_.kitEdits.end()) return;
    update([&](ProjectState& s) {
        auto& sections = s.kitEdits[kind];
        std::erase_if(sections, [&](const core::KitSection& k) { return k.id == sectionId; });
        // When the last section of a kind is removed, the kind is erased, so no empty list is
        // kept.
        if (sections.empty()) s.kitEdits.erase(kind);
        markDirty(s);
    });
}

void ProjectStore::resetKit(const std::string& kind) {
    if (!state_.kitEdits.contains(kind)) return;
    update([&](ProjectState& s) {
        s.kitEdits.erase(kind);
        markDirty(s);
    });
}

}  // namespace orvex::workspace
