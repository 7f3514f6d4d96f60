// The project store: drafts. A run of a script other than the current draft's is a new revision
// of the project; the producer's work on each scene (shot edits, overrides, workbench entries,
// element tags) carries over to the scene that continues it in the new draft, and the scenes the
// draft changed are marked for her review.
#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/common/time_format.hpp"
#include "core/revisions/revision_report.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {

namespace {

// `work` (as sceneWork writes it) with its scenes renamed by `ids` (old id -> new id); the work
// of scenes without a successor is dropped.
Json remapWork(const Json& work, const std::map<std::string, std::string>& ids) {
    // Only "sceneEdits" and "overrides" go into the output, and at() throws if `work` lacks either
    // list.
    Json out = Json::object();
    for (const char* list : {"sceneEdits", "overrides"}) {
        Json kept = Json::array();
        for (Json item : work.at(list)) {
            const auto it = ids.find(item.at("sceneId").get<std::string>());
            if (it == ids.end()) continue;
            item["sceneId"] = it->second;
            // Suggested shots also carry their scene's id, so they are renamed with it.
            if (item.contains("suggestedShots"))
                for (Json& shot : item["suggestedShots"]) shot["sceneId"] = it->second;
            kept.push_back(std::move(item));
        }
        out[list] = std::move(kept);
    }
    return out;
}

// The stripboard's edits with their scenes renamed by `ids`: a matched scene keeps its place and
// its lock, a scene without a successor leaves its day (and a day left empty goes), and scenes new
// to the draft are not on the layout, so the optimiser places them around it.
core::ScheduleEdits remapScheduleEdits(const core::ScheduleEdits& edits,
                                       const std::map<std::string, std::string>& ids) {
    // priceFromSchedule carries over unchanged. For example, the layout [[a,b],[c]] with ids
    // {a->A} becomes [[A]]: b is dropped and the emptied day of c goes.
    core::ScheduleEdits out;
    out.priceFromSchedule = edits.priceFromSchedule;
    if (edits.layout) {
        out.layout.emplace();
        for (const auto& day : *edits.layout) {
            std::vector<std::string> kept;
            for (const std::string& id : day)
                if (const auto it = ids.find(id); it != ids.end()) kept.push_back(it->second);
            if (!kept.empty()) out.layout->push_back(std::move(kept));
        }
        // When no scene has a successor, the layout becomes absent rather than empty.
        if (out.layout->empty()) out.layout.reset();
    }
    for (const std::string& id : edits.locked)
        if (const auto it = ids.find(id); it != ids.end()) out.locked.push_back(it->second);
    return out;
}

// Null both when the revision has no entry and when the entry holds a null pointer, as
// restoreRevisions leaves for texts it could not load.
const std::string* revisionText(const ProjectState& s, const std::string& revisionId) {
    const auto it = s.revisionTexts.find(revisionId);
    return it == s.revisionTexts.end() || !it->second ? nullptr : it->second.get();
}

}  // namespace

// `next` is the state about to be published, `result` is the new run and `edited` collects the
// scenes the carried work touched. Returns true only when the old draft's work was carried into a
// new draft. It returns false for a rerun of the current draft, for a first draft and when scenes
// cannot be matched.
bool ProjectStore::takeInDraft(ProjectState& next, PipelineResult& result,
                               std::set<std::string>& edited) {
    // The last revision in the list is the current draft.
    const core::ScriptRevision* current = next.revisions.empty() ? nullptr : &next.revisions.back();
    const std::string* currentText = current ? revisionText(next, current->id) : nullptr;
    // Same text and same format means the current draft was run again, so no revision is recorded.
    if (currentText && *currentText == next.scriptText &&
        current->scriptFormat == next.scriptFormat)
        return false;  // the current draft run again

    core::ScriptRevision revision;
    // Ids and names follow the count. With two revisions already stored, the new one is "rev-3"
    // and revisionName is given 2.
    revision.id = "rev-" + std::to_string(next.revisions.size() + 1);
    revision.name = core::revisionName(static_cast<int>(next.revisions.size()));
    revision.createdAt = core::isoNow(clock_);
    revision.fileName = next.fileName.value_or(std::string(kDefaultScriptFileName));
    revision.scriptFormat = next.scriptFormat;
    revision.sceneCount = static_cast<int>(result.breakdown->scenes.size());
    revision.pageCount = result.breakdown->pageCount;
    const std::string previousName = current ? current->name : std::string();
    const core::ScriptFormat previousFormat =
        current ? current->scriptFormat : core::ScriptFormat::Fountain;
    // The revision is recorded even if the carry-over below fails. The old review marks and report
    // are cleared first, so they never describe the wrong pair of drafts.
    next.revisions.push_back(revision);
    next.revisionTexts[revision.id] = std::make_shared<const std::string>(next.scriptText);
    next.reviewSceneIds.clear();
    next.revisionReport = nullptr;
    // No text for a previous draft: there is nothing to compare with.
    if (!currentText) return false;
    // state_ still holds the previous run's result, the only source of the old scene ids.
    if (!state_.result) {
        dropUnmatchedWork(next);  // nothing to match it by: it stays with the old draft
        return false;
    }

    // The scenes of both drafts as their results number them (a stretched demo does not).
    const auto oldScenes = core::draftScenes(*currentText, previousFormat);
    const auto newScenes = core::draftScenes(next.scriptText, next.scriptFormat);
    const core::Breakdown& oldBreakdown = *state_.result->breakdown;
    if (oldScenes.size() != oldBreakdown.scenes.size() ||
        newScenes.size() != result.breakdown->scenes.size()) {
        dropUnmatchedWork(next);
        return false;
    }
    const core::SceneMatching matching = core::matchScenes(oldScenes, newScenes);
    // Maps old scene id to new scene id for each new scene that matchScenes pairs with an old one.
    // For example, oldOfNew[2] == 0 maps old scene 0's id to new scene 2's id; unpaired new scenes
    // get no entry.
    std::map<std::string, std::string> ids;
    for (std::size_t n = 0; n < newScenes.size(); ++n)
        if (const auto o = matching.oldOfNew[n])
            ids[oldBreakdown.scenes[static_cast<std::size_t>(*o)].id] =
                result.breakdown->scenes[n].id;

    // The report's old budget is baseBudget when one is stored, else the previous run's budget.
    const core::Budget* oldBudget =
        state_.baseBudget ? state_.baseBudget.get() : state_.result->budget.get();
    const core::DraftResults before{state_.result->breakdown.get(), state_.result->plan.get(),
                                    oldBudget};

    // The previous state's scene work, renamed to the new ids, is replayed onto the new result;
    // scenes it edits land in `edited`.
    result =
        applySceneWork(std::move(result), next.project, remapWork(sceneWork(state_), ids), edited);
    // Workbench entries follow their scenes, and those of scenes without a successor are dropped.
    std::map<std::string, PrevizWorkbenchRecord> workbench;
    for (const auto& [id, entry] : state_.previzWorkbench)
        if (const auto it = ids.find(id); it != ids.end()) workbench[it->second] = entry;
    next.previzWorkbench = std::move(workbench);
    // The producer's element tags follow their scenes; cast numbers are by name and stay.
    core::ElementEdits elements;
    for (const auto& [id, edits] : elementEdits_)
        if (const auto it = ids.find(id); it != ids.end()) elements[it->second] = edits;
    elementEdits_ = std::move(elements);
    // The stripboard follows too, and so do the steps back through it.
    next.scheduleEdits = remapScheduleEdits(next.scheduleEdits, ids);
    // Undo steps are renamed the same way, so stepping back never brings old scene ids onto the
    // new stripboard.
    for (core::ScheduleEdits& step : scheduleUndo_) step = remapScheduleEdits(step, ids);

    // Scenes under review are those matchScenes marks as changed, plus those still unreviewed from
    // before under their new ids. The set removes duplicates and sorts them.
    std::set<std::string> review;
    for (const int n : matching.changed)
        review.insert(result.breakdown->scenes[static_cast<std::size_t>(n)].id);
    for (const std::string& id : state_.reviewSceneIds)
        if (const auto it = ids.find(id); it != ids.end()) review.insert(it->second);
    next.reviewSceneIds.assign(review.begin(), review.end());

    // The report compares old and new scenes and the breakdown, plan and budget before and after
    // the carry-over.
    Json report = core::revisionReportJson(
        core::revisionReport(oldScenes, newScenes, matching, before,
                             {result.breakdown.get(), result.plan.get(), result.budget.get()}));
    report["from"] = previousName;
    report["to"] = revision.name;
    next.revisionReport = std::make_shared<const Json>(std::move(report));
    return true;
}

// Used when work cannot follow scenes. It clears element tags and the stripboard layout, locks and
// undo steps, keeping only priceFromSchedule.
void ProjectStore::dropUnmatchedWork(ProjectState& next) {
    elementEdits_.clear();
    next.scheduleEdits = {.priceFromSchedule = next.scheduleEdits.priceFromSchedule};
    scheduleUndo_.clear();
}

// Checked on state_ first, so clearing a scene that is not under review neither updates nor marks
// the project dirty.
void ProjectStore::clearSceneReview(const std::string& sceneId) {
    const auto& ids = state_.reviewSceneIds;
    if (std::find(ids.begin(), ids.end(), sceneId) == ids.end()) return;
    update([&](ProjectState& s) {
        std::erase(s.reviewSceneIds, sceneId);
        markDirty(s);
    });
}

// Returns the revision record and its text. Throws invalid_argument when the id is unknown or its
// text was never loaded.
Json ProjectStore::revisionScript(const std::string& revisionId) const {
    for (const core::ScriptRevision& r : state_.revisions) {
        if (r.id != revisionId) continue;
        const std::string* text = revisionText(state_, revisionId);
        if (!text) throw std::invalid_argument("The text of this draft could not be read.");
        return {{"revision", r}, {"text", *text}};
    }
    throw std::invalid_argument("This project has no such draft.");
}

// Both stored texts are run through the full pipeline again, without printed pages or demo
// scaling, so any two drafts can be compared. Nothing in the state changes. An unknown id or a
// missing text throws invalid_argument.
Json ProjectStore::compareRevisions(const std::string& oldId, const std::string& newId) const {
    const auto find = [&](const std::string& id) -> const core::ScriptRevision& {
        for (const core::ScriptRevision& r : state_.revisions)
            if (r.id == id) return r;
        throw std::invalid_argument("This project has no such draft.");
    };
    const core::ScriptRevision& from = find(oldId);
    const core::ScriptRevision& to = find(newId);
    const std::string* fromText = revisionText(state_, oldId);
    const std::string* toText = revisionText(state_, newId);
    if (!fromText || !toText)
        throw std::invalid_argument("The text of this draft could not be read.");
    const PipelineResult a = computeRun(*fromText, from.scriptFormat, nullptr,
                                        state_.confirmedLocations, state_.project, false, clock_);
    const PipelineResult b = computeRun(*toText, to.scriptFormat, nullptr,
                                        state_.confirmedLocations, state_.project, false, clock_);
    const auto oldScenes = core::draftScenes(*fromText, from.scriptFormat);
    const auto newScenes = core::draftScenes(*toText, to.scriptFormat);
    Json report = core::revisionReportJson(
        core::revisionReport(oldScenes, newScenes, core::matchScenes(oldScenes, newScenes),
                             {a.breakdown.get(), a.plan.get(), a.budget.get()},
                             {b.breakdown.get(), b.plan.get(), b.budget.get()}));
    report["from"] = from.name;
    report["to"] = to.name;
    return report;
}

// Throws as revisionScript does. Otherwise it loads the stored text with its format and file name
// as the script and sets autoRun.
void ProjectStore::makeRevisionCurrent(const std::string& revisionId) {
    const Json script = revisionScript(revisionId);
    const auto revision = script.at("revision").get<core::ScriptRevision>();
    loadScript(script.at("text").get<std::string>(), revision.scriptFormat, revision.fileName,
               {.autoRun = true});
}

// One write per revision whose text is loaded, keyed by project id and revision id; revisions
// without text are skipped.
std::vector<KeyWrite> ProjectStore::revisionWrites(const ProjectState& s) const {
    std::vector<KeyWrite> writes;
    for (const core::ScriptRevision& r : s.revisions)
        if (const std::string* text = revisionText(s, r.id))
            writes.push_back({scopedKey(kRevisionPrefix, {s.project.id, r.id}), *text});
    return writes;
}

// The texts are not part of this record; revisionWrites stores them under their own keys. A
// missing report is saved as null.
Json ProjectStore::savedRevisions(const ProjectState& s) const {
    return {{"list", s.revisions},
            {"reviewSceneIds", s.reviewSceneIds},
            {"report", s.revisionReport ? *s.revisionReport : Json()}};
}

// Everything is reset first, so a record without "revisions" leaves the project with no drafts.
void ProjectStore::restoreRevisions(ProjectState& s, const Json& saved) {
    s.revisions.clear();
    s.revisionTexts.clear();
    s.reviewSceneIds.clear();
    s.revisionReport = nullptr;
    const auto it = saved.find("revisions");
    if (it == saved.end()) return;
    s.revisions = it->at("list").get<std::vector<core::ScriptRevision>>();
    s.reviewSceneIds = it->at("reviewSceneIds").get<std::vector<std::string>>();
    if (!it->at("report").is_null())
        s.revisionReport = std::make_shared<const Json>(it->at("report"));
    for (const core::ScriptRevision& r : s.revisions) {
        const std::string key = scopedKey(kRevisionPrefix, {s.project.id, r.id});
        // A text missing from storage leaves its revision without text, and revisionText then
        // returns null for it. Loaded texts are also noted in written_ under their key.
        if (auto text = storage().get(key)) {
            written_[key] = *text;
            s.revisionTexts[r.id] = std::make_shared<const std::string>(std::move(*text));
        }
    }
}

// Lists the storage keys of a saved record's revision texts, built the same way revisionWrites
// builds them. The list is empty when the record has no revisions.
std::vector<std::string> ProjectStore::revisionKeys(const std::string& projectId,
                                                    const Json& record) const {
    std::vector<std::string> keys;
    const auto it = record.find("revisions");
    if (it == record.end()) return keys;
    for (const Json& r : it->at("list"))
        keys.push_back(scopedKey(kRevisionPrefix, {projectId, r.at("id").get<std::string>()}));
    return keys;
}

}  // namespace orvex::workspace
