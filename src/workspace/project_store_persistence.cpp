// The project store: the user's projects in storage. Each project's record holds its settings,
// its draft (the script text, format and file name, and how it was last run) and the producer's
// work on it (scene edits and overrides keyed by scene id, element edits keyed by scene id and
// the cast numbers handed out, the previz workbench, confirmed locations, kit edits,
// selections); its ledger and lever choices sit under their own keys.
// Results are recomputed from the record when a project is opened. A later draft history adds
// drafts beside "draft" without changing the rest.
//
// Every change is written within kSaveDelayMs of the first change not yet on disk; ledger and
// lever changes, the project list's actions, a change of user and the exit write at once. A write
// that fails leaves the state "dirty", says why in saveError and is tried again.
#include <algorithm>
#include <utility>

#include "core/common/json.hpp"
#include "core/common/time_format.hpp"
#include "core/common/utf8.hpp"
#include "workspace/economics_storage.hpp"
#include "workspace/project_pipeline.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {

namespace {

// After a version 1 record is upgraded, restoreRecord refuses a record of any version other than
// this one.
constexpr int kSavedProjectVersion = 2;
constexpr int kProjectListVersion = 1;

// A missing key, JSON null or any non-string value reads as nullopt, so the null that optionalJson
// writes comes back as absent.
std::optional<std::string> optionalText(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

Json optionalJson(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json();
}

// A record of the single-project days (version 1) in today's layout.
Json upgradeRecord(const Json& v1) {
    // A missing required v1 field makes at throw Json::exception, which every caller catches.
    // fileName and the selections fall back to null. Confirmed locations and kit edits start
    // empty. Element edits, cast numbers and the schedule are left out, and restoreRecord reads
    // their absence as none, or keeps the state's own schedule.
    Json saved = Json::object();
    saved["version"] = kSavedProjectVersion;
    saved["project"] = v1.at("project");
    saved["draft"] = {{"scriptText", v1.at("scriptText")},
                      {"scriptFormat", v1.at("scriptFormat")},
                      {"fileName", v1.value("fileName", Json())},
                      {"analysed", v1.at("analysed")},
                      {"scaleDemo", v1.at("scaleDemo")}};
    if (v1.contains("printedPages")) saved["draft"]["printedPages"] = v1.at("printedPages");
    saved["work"] = {{"sceneEdits", v1.at("sceneEdits")},
                     {"overrides", v1.at("overrides")},
                     {"previzWorkbench", v1.at("previzWorkbench")},
                     {"confirmedLocations", Json::array()},
                     {"kitEdits", Json::object()}};
    saved["selections"] = {{"selectedSceneId", v1.value("selectedSceneId", Json())},
                           {"selectedStageId", v1.value("selectedStageId", Json())}};
    return saved;
}

// Also matches trashed entries, unlike liveEntry; returns end when the id is absent.
ProjectList::iterator findEntry(ProjectList& list, std::string_view id) {
    return std::find_if(list.begin(), list.end(),
                        [&](const core::ProjectSummary& e) { return e.id == id; });
}

}  // namespace

// --- writing ----------------------------------------------------------------------------------

void ProjectStore::scheduleSave(std::int64_t delayMs) {
    // At most one save is pending. While one is scheduled, later calls return at once, so the
    // delay counts from the first unsaved change. Without a scheduler, nothing is scheduled.
    if (!scheduler_ || saveScheduled_) return;
    saveScheduled_ = true;
    // The callback holds only a weak pointer, so a store destroyed before the timer fires is not
    // touched.
    std::weak_ptr<bool> alive = alive_;
    scheduler_->after(delayMs, [this, alive] {
        if (alive.expired()) return;
        saveScheduled_ = false;
        // The flag is cleared before flushing, so a failed write can schedule its retry after
        // kSaveRetryMs.
        if (!flushSave()) scheduleSave(kSaveRetryMs);
    });
}

// Builds the record from the state and from store members: lastRunScaled_, and through sceneWork
// the element edits, cast numbers and edited scene ids. "analysed" only records whether a result
// exists; when it is true, restoreRecord reruns the pipeline from the draft.
Json ProjectStore::savedProject(const ProjectState& s) const {
    Json saved = Json::object();
    saved["version"] = kSavedProjectVersion;
    saved["project"] = s.project;
    saved["draft"] = {{"scriptText", s.scriptText},
                      {"scriptFormat", s.scriptFormat},
                      {"fileName", optionalJson(s.fileName)},
                      {"analysed", s.result != nullptr},
                      {"scaleDemo", lastRunScaled_}};
    // printedPages is written only when the state has it.
    if (s.printedPages) saved["draft"]["printedPages"] = *s.printedPages;
    Json work = sceneWork(s);
    work["previzWorkbench"] = s.previzWorkbench;
    work["confirmedLocations"] = s.confirmedLocations;
    work["kitEdits"] = s.kitEdits;
    work["schedule"] = s.scheduleEdits;
    saved["work"] = std::move(work);
    saved["revisions"] = savedRevisions(s);
    saved["selections"] = {{"selectedSceneId", optionalJson(s.selectedSceneId)},
                           {"selectedStageId", optionalJson(s.selectedStageId)}};
    return saved;
}

// Saves only the scenes in editedSceneIds_, each with its whole environment class and shot list,
// and only the plans that carry a user override. With no result, both arrays are empty, but
// element edits and cast numbers are kept either way.
Json ProjectStore::sceneWork(const ProjectState& s) const {
    Json sceneEdits = Json::array();
    Json overrides = Json::array();
    if (s.result) {
        for (const core::Scene& scene : s.result->breakdown->scenes) {
            if (!editedSceneIds_.contains(scene.id)) continue;
            sceneEdits.push_back({{"sceneId", scene.id},
                                  {"environmentClass", scene.environmentClass},
                                  {"suggestedShots", scene.suggestedShots}});
        }
        for (const core::ScenePlan& plan : s.result->plan->scenes) {
            if (plan.userOverride)
                overrides.push_back(
                    {{"sceneId", plan.sceneId}, {"methodology", *plan.userOverride}});
        }
    }
    return {{"sceneEdits", std::move(sceneEdits)},
            {"overrides", std::move(overrides)},
            {"elementEdits", elementEdits_},
            {"castNumbers", castNumbers_}};
}

Json ProjectStore::listJson(const ProjectList& list, const std::string& currentId) const {
    return {{"version", kProjectListVersion}, {"currentProjectId", currentId}, {"projects", list}};
}

// Collects every key of one project: the record, the ledger, the lever state, the list with this
// project as current, and its revisions. Writes whose value already matches written_ are then
// dropped, and deletions are never dropped. For example, when the ledger text equals written_ for
// its key, the ledger is not sent again.
std::vector<KeyWrite> ProjectStore::projectWrites(const ProjectState& s, const ProjectList& list) {
    const std::string user = userId_.value_or("");
    std::vector<KeyWrite> writes{
        {scopedKey(kProjectPrefix, {s.project.id}), core::dumpCompact(savedProject(s))},
        ledgerWrite(user, s.project.id, *s.producerLedger),
        costStateWrite(user, s.project.id, *s.costOptimization),
        {scopedKey(kProjectListPrefix), core::dumpCompact(listJson(list, s.project.id))}};
    for (KeyWrite& w : revisionWrites(s)) writes.push_back(std::move(w));
    std::erase_if(writes, [&](const KeyWrite& w) {
        const auto it = written_.find(w.key);
        return w.value && it != written_.end() && it->second == *w.value;
    });
    return writes;
}

// written_ is updated only after storage().write returns. When the write throws, written_ keeps
// its old contents, so the next attempt sends the same keys again.
void ProjectStore::writeAll(const std::vector<KeyWrite>& writes) {
    if (writes.empty()) return;
    storage().write(writes);
    for (const KeyWrite& w : writes) {
        if (w.value)
            written_[w.key] = *w.value;
        else
            written_.erase(w.key);
    }
}

// Puts a fresh summary of the current project first and keeps its trash mark; a current project
// that is not yet listed is simply added.
ProjectList ProjectStore::listWithCurrent(const ProjectState& s) const {
    ProjectList list = s.projects;
    const auto it = findEntry(list, s.project.id);
    core::ProjectSummary summary =
        summarizeProject(s.project, s.result ? s.result->breakdown.get() : nullptr,
                         s.result ? s.result->budget.get() : nullptr, core::isoNow(clock_));
    if (it != list.end()) {
        summary.deletedAt = it->deletedAt;
        list.erase(it);
    }
    list.insert(list.begin(), std::move(summary));  // the latest change first
    return list;
}

// Returns true at once when no change is pending. The generation is captured before writing, and
// savedGeneration_ moves to it only on success; the state shows as saved only if nothing changed
// meanwhile. On StorageError, the message goes to saveError, the generations stay apart and false
// is returned.
bool ProjectStore::flushSave() {
    if (changeGeneration_ == savedGeneration_) return true;
    const std::uint64_t generation = changeGeneration_;
    ProjectList list = listWithCurrent(state_);
    try {
        writeAll(projectWrites(state_, list));
    } catch (const StorageError& e) {
        const std::string message = e.what();
        update([&](ProjectState& s) { s.saveError = message; });
        return false;
    }
    savedGeneration_ = generation;
    update([&](ProjectState& s) {
        if (changeGeneration_ == generation) s.saveState = std::string(kSaveStateSaved);
        s.saveError.reset();
        // The list that was written is also the one shown, so the shown summaries match the stored
        // ones.
        s.projects = std::move(list);
    });
    return true;
}

void ProjectStore::saveNow() {
    // Throws with the last save error, or with a generic message when none was recorded.
    if (!flushSave()) throw StorageError(state_.saveError.value_or("Saving failed."));
}

// --- reading ----------------------------------------------------------------------------------

std::optional<Json> ProjectStore::readJson(const std::string& key) {
    const std::optional<std::string> text = storage().get(key);
    if (!text) return std::nullopt;
    Json value = Json::parse(*text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    written_[key] = *text;
    return value;
}

// Reads the list and sets currentId, which is empty when the list has none. With no list, a
// version 1 record under the unscoped project key becomes a one-entry list. An unreadable list or
// record gives an empty list. In every case, projects trashed long enough are then purged.
ProjectList ProjectStore::loadProjectList(std::string& currentId) {
    const std::string listKey = scopedKey(kProjectListPrefix);
    ProjectList list;
    if (const auto stored = readJson(listKey); stored && stored->is_object()) {
        try {
            list = stored->at("projects").get<ProjectList>();
            currentId = optionalText(*stored, "currentProjectId").value_or("");
        } catch (const Json::exception&) {
            list.clear();
        }
    } else if (const auto legacy = readJson(scopedKey(kProjectPrefix));
               legacy && legacy->is_object() && legacy->value("version", 0) == 1) {
        // The one project kept before lists existed becomes the first of the list; its ledger
        // and lever keys already carry its id.
        try {
            const Json record = upgradeRecord(*legacy);
            const auto project = record.at("project").get<core::Project>();
            list.push_back(summarizeProject(project, nullptr, nullptr, project.updatedAt));
            currentId = project.id;
            // The new record, the list and the removal of the old key go to storage in one write.
            writeAll({{scopedKey(kProjectPrefix, {project.id}), core::dumpCompact(record)},
                      {listKey, core::dumpCompact(listJson(list, currentId))},
                      {scopedKey(kProjectPrefix), std::nullopt}});
        } catch (const Json::exception&) {
            list.clear();  // unusable: left where it is
        }
    }
    // The trash keeps a project for kTrashKeepMs.
    const std::string cutoff = core::isoTimestamp(clock_.nowMs() - kTrashKeepMs);
    std::vector<KeyWrite> purge;
    std::erase_if(list, [&](const core::ProjectSummary& e) {
        if (!e.deletedAt || *e.deletedAt >= cutoff) return false;
        // Revision keys are taken from the record itself. When the record cannot be read, only its
        // main key and its economics keys are removed.
        if (const auto record = readJson(scopedKey(kProjectPrefix, {e.id})))
            for (std::string& key : revisionKeys(e.id, *record))
                purge.push_back({std::move(key), std::nullopt});
        purge.push_back({scopedKey(kProjectPrefix, {e.id}), std::nullopt});
        for (std::string& key : economicsKeys(userId_.value_or(""), e.id))
            purge.push_back({std::move(key), std::nullopt});
        return true;
    });
    // The list is rewritten only when something was purged.
    if (!purge.empty()) {
        purge.push_back({listKey, core::dumpCompact(listJson(list, currentId))});
        writeAll(purge);
    }
    return list;
}

// Clears written_, so every key read now is compared afresh. Builds the state on a copy, so a
// StorageError changes only saveError. The current project is restored only when its entry is
// live. A project in memory that the list lacks is added at the front.
void ProjectStore::restoreSaved(ProjectState& s) {
    written_.clear();
    try {
        std::string currentId;
        ProjectState next = s;
        next.projects = loadProjectList(currentId);
        const auto entry = findEntry(next.projects, currentId);
        if (entry != next.projects.end() && !entry->deletedAt) {
            if (const auto record = readJson(scopedKey(kProjectPrefix, {currentId})))
                restoreRecord(next, *record);
        }
        if (findEntry(next.projects, next.project.id) == next.projects.end()) {
            next.projects.insert(
                next.projects.begin(),
                summarizeProject(next.project, nullptr, nullptr, next.project.updatedAt));
        }
        s = std::move(next);
    } catch (const StorageError& e) {
        // Said, not shown as an empty list.
        s.saveError = e.what();
    }
}

// For an unreadable record or another version, returns false and leaves s unchanged. elementEdits_
// and castNumbers_ must be in place before computeRun, so they are copied first and put back on
// failure. editedSceneIds_ and lastRunScaled_ are set only after success.
bool ProjectStore::restoreRecord(ProjectState& s, const Json& stored) {
    core::ElementEdits keepElements = elementEdits_;
    core::CastNumbers keepNumbers = castNumbers_;
    // A record that cannot be read restores nothing.
    try {
        const Json saved = stored.value("version", 0) == 1 ? upgradeRecord(stored) : stored;
        if (saved.at("version").get<int>() != kSavedProjectVersion) return false;
        const Json& draft = saved.at("draft");
        const Json& work = saved.at("work");
        const Json& selections = saved.at("selections");
        ProjectState next = s;
        next.project = saved.at("project").get<core::Project>();
        next.scriptText = draft.at("scriptText").get<std::string>();
        next.scriptFormat = draft.at("scriptFormat").get<core::ScriptFormat>();
        next.fileName = optionalText(draft, "fileName");
        next.previzWorkbench =
            work.at("previzWorkbench").get<std::map<std::string, PrevizWorkbenchRecord>>();
        next.confirmedLocations =
            work.value("confirmedLocations", Json::array()).get<ConfirmedLocationList>();
        next.kitEdits = work.value("kitEdits", Json::object()).get<KitEdits>();
        if (const auto edits = work.find("schedule"); edits != work.end())
            next.scheduleEdits = edits->get<core::ScheduleEdits>();
        next.selectedSceneId = optionalText(selections, "selectedSceneId");
        next.selectedStageId = optionalText(selections, "selectedStageId");
        restoreRevisions(next, saved);
        if (const auto printed = draft.find("printedPages"); printed != draft.end())
            next.printedPages =
                std::make_shared<const core::PrintedPages>(printed->get<core::PrintedPages>());
        std::set<std::string> edited;
        bool scaled = draft.at("scaleDemo").get<bool>();
        // Element edits and cast numbers came later than the rest: absent reads as none. They
        // are in place before the run so that its paperwork lays them over the suggestions.
        elementEdits_ = work.value("elementEdits", Json::object()).get<core::ElementEdits>();
        castNumbers_ = work.value("castNumbers", Json::object()).get<core::CastNumbers>();
        if (draft.at("analysed").get<bool>()) {
            PipelineResult result = computeRun(next, next.project, scaled);
            result = applySceneWork(std::move(result), next.project, work, edited);
            // Whatever ledger or lever choices next does not hold are taken from storage.
            auto [ledger, cost] = economicsForRun(next);
            storeResult(next, std::move(result), ledger, std::move(cost));
            next.status = std::string(kStatusReady);
            keepSelections(next);
        } else {
            // A project that was never analysed is kept with scaleDemo false.
            scaled = false;
        }
        refreshPrevizIn(next, nullptr);
        next.saveState = std::string(kSaveStateSaved);
        s = std::move(next);
        editedSceneIds_ = std::move(edited);
        lastRunScaled_ = scaled;
        return true;
    } catch (const Json::exception&) {
        elementEdits_ = std::move(keepElements);
        castNumbers_ = std::move(keepNumbers);
        return false;
    } catch (const std::invalid_argument&) {
        elementEdits_ = std::move(keepElements);
        castNumbers_ = std::move(keepNumbers);
        return false;
    }
}

// Each saved scene edit overwrites the matching scene's environment class and shots, and a single
// replan then covers all of them. Ids no longer in the breakdown are skipped and are not added to
// edited. Overrides follow one at a time, and only for scenes present in the plan.
PipelineResult ProjectStore::applySceneWork(PipelineResult result, const core::Project& project,
                                            const Json& work, std::set<std::string>& edited) {
    const Json& sceneEdits = work.at("sceneEdits");
    // Without scene edits, the computed result is kept and no replan runs.
    if (!sceneEdits.empty()) {
        auto breakdown = std::make_shared<core::Breakdown>(*result.breakdown);
        for (const Json& edit : sceneEdits) {
            const std::string id = edit.at("sceneId").get<std::string>();
            for (core::Scene& scene : breakdown->scenes) {
                if (scene.id != id) continue;
                scene.environmentClass = edit.at("environmentClass").get<core::EnvironmentClass>();
                scene.suggestedShots = edit.at("suggestedShots").get<std::vector<core::Shot>>();
                edited.insert(id);
            }
        }
        result = replan(std::move(breakdown), project, clock_);
    }
    for (const Json& o : work.at("overrides")) {
        const std::string id = o.at("sceneId").get<std::string>();
        const auto& scenes = result.plan->scenes;
        const bool present = std::any_of(scenes.begin(), scenes.end(),
                                         [&](const core::ScenePlan& p) { return p.sceneId == id; });
        if (!present) continue;
        result = workspace::overrideMethodology(
            result, id, o.at("methodology").get<core::Methodology>(), project, clock_);
    }
    return result;
}

// A selected scene or stage that is no longer present falls back. The scene falls back to the
// first scene, or to none when there are no scenes; the stage falls back to preferredStageId.
void ProjectStore::keepSelections(ProjectState& s) const {
    const auto& scenes = s.result->breakdown->scenes;
    const bool found = s.selectedSceneId &&
                       std::any_of(scenes.begin(), scenes.end(), [&](const core::Scene& scene) {
                           return scene.id == *s.selectedSceneId;
                       });
    if (!found)
        s.selectedSceneId =
            scenes.empty() ? std::nullopt : std::optional<std::string>(scenes.front().id);
    const auto& stages = *s.result->stages;
    const bool stageFound =
        s.selectedStageId &&
        std::any_of(stages.begin(), stages.end(), [&](const core::StageMatch& match) {
            return match.option.id == *s.selectedStageId;
        });
    if (!stageFound) s.selectedStageId = preferredStageId(stages);
}

// --- the project list -------------------------------------------------------------------------

std::string ProjectStore::uniqueProjectId(const ProjectList& list) const {
    // Starts from a time-based id and appends _2, _3 and so on while the id is in the list or
    // belongs to the open project. If "prj_<t>" is taken, "prj_<t>_2" is tried next.
    const std::string base = "prj_" + core::base36Time(clock_);
    std::string id = base;
    // The const_cast only lets findEntry search the list; nothing in it is changed.
    for (int n = 2;
         findEntry(const_cast<ProjectList&>(list), id) != list.end() || id == state_.project.id;
         ++n)
        id = base + "_" + std::to_string(n);
    return id;
}

// Drops the undo history and marks the new state saved. Setting savedGeneration_ to
// changeGeneration_ keeps it from being flushed again, so callers write it before switching.
void ProjectStore::switchTo(ProjectState next) {
    scheduleUndo_.clear();
    next.saveState = std::string(kSaveStateSaved);
    next.saveError.reset();
    savedGeneration_ = changeGeneration_;
    publish(std::move(next));
}

// The scenario view carries over from the open project; everything else starts new.
ProjectState ProjectStore::freshState() const {
    ProjectState next = initialProjectState(clock_);
    next.scenarioView = state_.scenarioView;
    return next;
}

// Saves the open project first; if that throws, nothing has changed. The store's element edits,
// cast numbers and scale flag are cleared before projectWrites reads them, and they are put back
// if the write fails, so the open project keeps its own.
std::string ProjectStore::newProject() {
    saveNow();
    ProjectState next = freshState();
    next.project.id = uniqueProjectId(state_.projects);
    ProjectList list = state_.projects;
    list.insert(list.begin(),
                summarizeProject(next.project, nullptr, nullptr, core::isoNow(clock_)));
    const bool scaled = lastRunScaled_;
    lastRunScaled_ = false;
    core::ElementEdits keepElements = std::exchange(elementEdits_, {});
    core::CastNumbers keepNumbers = std::exchange(castNumbers_, {});
    try {
        writeAll(projectWrites(next, list));
    } catch (const StorageError&) {
        lastRunScaled_ = scaled;
        elementEdits_ = std::move(keepElements);
        castNumbers_ = std::move(keepNumbers);
        throw;
    }
    editedSceneIds_.clear();
    next.projects = std::move(list);
    const std::string id = next.project.id;
    switchTo(std::move(next));
    return id;
}

namespace {

// Returns the entry only when it exists and is not trashed; otherwise throws
// std::invalid_argument. The reference points into the given list.
const core::ProjectSummary& liveEntry(const ProjectList& list, std::string_view id) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const core::ProjectSummary& e) {
        return e.id == id && !e.deletedAt;
    });
    if (it == list.end()) throw std::invalid_argument("There is no such project.");
    return *it;
}

}  // namespace

// Checks the id, does nothing for the project already open, and saves the open project before
// reading the other. restoreRecord changes store members when it succeeds, so they are copied
// first and all put back if the list write fails.
void ProjectStore::openProject(const std::string& projectId) {
    liveEntry(state_.projects, projectId);
    if (projectId == state_.project.id) return;
    saveNow();
    ProjectState next = freshState();
    next.projects = state_.projects;
    const auto record = readJson(scopedKey(kProjectPrefix, {projectId}));
    const auto keepEdited = editedSceneIds_;
    const bool keepScaled = lastRunScaled_;
    const core::ElementEdits keepElements = elementEdits_;
    const core::CastNumbers keepNumbers = castNumbers_;
    // A missing or unreadable record throws and leaves the open project in place.
    if (!record || !restoreRecord(next, *record))
        throw StorageError("The project \"" + liveEntry(state_.projects, projectId).title +
                           "\" could not be read.");
    try {
        // Writes the list with the opened project as current.
        writeAll({{scopedKey(kProjectListPrefix),
                   core::dumpCompact(listJson(next.projects, projectId))}});
    } catch (const StorageError&) {
        editedSceneIds_ = keepEdited;
        lastRunScaled_ = keepScaled;
        elementEdits_ = keepElements;
        castNumbers_ = keepNumbers;
        throw;
    }
    switchTo(std::move(next));
}

// The title is trimmed and must not be empty after trimming. The open project is renamed in memory
// and saved. Any other project is renamed in its stored record and its list entry, without being
// opened.
void ProjectStore::renameProject(const std::string& projectId, const std::string& title) {
    const std::string trimmed = std::string(core::trimJs(title));
    if (trimmed.empty()) throw std::invalid_argument("A project needs a title.");
    liveEntry(state_.projects, projectId);
    if (projectId == state_.project.id) {
        setProjectTitle(trimmed);
        saveNow();
        return;
    }
    const std::string key = scopedKey(kProjectPrefix, {projectId});
    auto record = readJson(key);
    if (!record) throw StorageError("The project could not be read.");
    (*record)["project"]["title"] = trimmed;
    ProjectList list = state_.projects;
    findEntry(list, projectId)->title = trimmed;
    writeAll(
        {{key, core::dumpCompact(*record)},
         {scopedKey(kProjectListPrefix), core::dumpCompact(listJson(list, state_.project.id))}});
    update([&](ProjectState& s) { s.projects = std::move(list); });
}

// Copies a live project under a new id, a "(copy)" title and fresh timestamps. When the project is
// the open one, it is saved first and copied from memory.
std::string ProjectStore::duplicateProject(const std::string& projectId) {
    const core::ProjectSummary entry = liveEntry(state_.projects, projectId);
    const bool current = projectId == state_.project.id;
    if (current) saveNow();
    std::optional<Json> record = current ? std::optional<Json>(savedProject(state_))
                                         : readJson(scopedKey(kProjectPrefix, {projectId}));
    if (!record) throw StorageError("The project \"" + entry.title + "\" could not be read.");
    if (record->value("version", 0) == 1) record = upgradeRecord(*record);
    const std::string id = uniqueProjectId(state_.projects);
    const std::string now = core::isoNow(clock_);
    // Both revision key lists are read from the record before its id changes, so the old and new
    // keys pair up by position.
    const std::vector<std::string> draftsFrom = revisionKeys(projectId, *record);
    const std::vector<std::string> draftsTo = revisionKeys(id, *record);
    Json& project = (*record)["project"];
    project["id"] = id;
    project["title"] = entry.title + " (copy)";
    project["createdAt"] = now;
    project["updatedAt"] = now;
    const std::string user = userId_.value_or("");
    std::vector<KeyWrite> writes{{scopedKey(kProjectPrefix, {id}), core::dumpCompact(*record)}};
    const auto from = economicsKeys(user, projectId);
    const auto to = economicsKeys(user, id);
    // Economics keys are paired by position, and keys with nothing stored are skipped.
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (auto value = storage().get(from[i])) writes.push_back({to[i], std::move(value)});
    }
    for (std::size_t i = 0; i < draftsFrom.size(); ++i) {
        if (auto value = storage().get(draftsFrom[i]))
            writes.push_back({draftsTo[i], std::move(value)});
    }
    // For the open project, the copy's summary comes from a fresh summary of the state. The copy
    // goes first, and the open project stays current.
    ProjectList list = current ? listWithCurrent(state_) : state_.projects;
    core::ProjectSummary copy = entry;
    if (current) copy = *findEntry(list, projectId);
    copy.id = id;
    copy.title = entry.title + " (copy)";
    copy.updatedAt = now;
    list.insert(list.begin(), copy);
    writes.push_back(
        {scopedKey(kProjectListPrefix), core::dumpCompact(listJson(list, state_.project.id))});
    writeAll(writes);
    update([&](ProjectState& s) { s.projects = std::move(list); });
    return id;
}

// Trashing only sets deletedAt, and loadProjectList purges the project later. For a project that
// is not open, only its list entry is marked.
void ProjectStore::deleteProject(const std::string& projectId) {
    liveEntry(state_.projects, projectId);
    if (projectId != state_.project.id) {
        ProjectList list = state_.projects;
        findEntry(list, projectId)->deletedAt = core::isoNow(clock_);
        writeAll({{scopedKey(kProjectListPrefix),
                   core::dumpCompact(listJson(list, state_.project.id))}});
        update([&](ProjectState& s) { s.projects = std::move(list); });
        return;
    }
    saveNow();
    ProjectList list = state_.projects;
    findEntry(list, projectId)->deletedAt = core::isoNow(clock_);
    // The search runs after marking, so the project being deleted is not chosen.
    const auto other = std::find_if(list.begin(), list.end(),
                                    [](const core::ProjectSummary& e) { return !e.deletedAt; });
    if (other != list.end()) {
        // Open the latest other project, then move this one to the trash.
        openProject(other->id);
        // openProject wrote the list without the trash mark, so the list is written again with it.
        writeAll({{scopedKey(kProjectListPrefix), core::dumpCompact(listJson(list, other->id))}});
        update([&](ProjectState& s) { s.projects = std::move(list); });
        return;
    }
    // With no live project left, a fresh project takes its place and is written the way newProject
    // writes one.
    ProjectState next = freshState();
    next.project.id = uniqueProjectId(list);
    list.insert(list.begin(),
                summarizeProject(next.project, nullptr, nullptr, core::isoNow(clock_)));
    lastRunScaled_ = false;
    elementEdits_.clear();
    castNumbers_.clear();
    writeAll(projectWrites(next, list));
    editedSceneIds_.clear();
    next.projects = std::move(list);
    switchTo(std::move(next));
}

// Clears the trash mark; an id that is not in the trash throws std::invalid_argument.
void ProjectStore::restoreProject(const std::string& projectId) {
    ProjectList list = state_.projects;
    const auto it = findEntry(list, projectId);
    if (it == list.end() || !it->deletedAt)
        throw std::invalid_argument("There is no such project.");
    it->deletedAt.reset();
    writeAll(
        {{scopedKey(kProjectListPrefix), core::dumpCompact(listJson(list, state_.project.id))}});
    update([&](ProjectState& s) { s.projects = std::move(list); });
}

}  // namespace orvex::workspace
