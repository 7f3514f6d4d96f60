// The project store: construction, publishing, the user scope and the simple setters.
#include "workspace/project_store.hpp"

#include "core/analysis/demo_screenplay.hpp"
#include "core/analysis/parser.hpp"
#include "core/common/time_format.hpp"
#include "core/common/utf8.hpp"
#include "workspace/project_pipeline.hpp"

namespace orvex::workspace {

ProjectState initialProjectState(const core::Clock& clock) {
    ProjectState s;
    s.project = core::makeNewProject(core::isoNow(clock), core::base36Time(clock));
    s.producerLedger = std::make_shared<const ProducerLedgerRecord>(core::emptyLedger());
    s.costOptimization = std::make_shared<const CostOptimizationRecord>(core::defaultCostState());
    return s;
}

// Members initialise in declaration order, so userId_ is still empty when restoreSaved runs and
// the restore reads the anonymous scope; it overwrites the initial state built just above.
ProjectStore::ProjectStore(const core::Clock& clock, core::Random& random, UserStorage& storage,
                           Scheduler* scheduler)
    : clock_(clock),
      random_(random),
      userStorage_(storage),
      scheduler_(scheduler),
      state_(initialProjectState(clock)) {
    restoreSaved(state_);
}

// Copies of the shared alive_ flag held outside the store read false from here on; supersedeRun
// then makes any run under way stale, so its outcome is dropped.
ProjectStore::~ProjectStore() {
    *alive_ = false;
    supersedeRun();
}

int ProjectStore::subscribe(Listener listener) {
    // Ids start at 1 and only increase, so an id is not reused while the store lives.
    const int id = nextListener_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void ProjectStore::unsubscribe(int id) {
    listeners_.erase(id);
}

void ProjectStore::update(const std::function<void(ProjectState&)>& change) {
    // The change edits a copy, so state_ still holds the previous state while it runs;
    // refreshPrevizIn(s, &state_) relies on this.
    ProjectState next = state_;
    change(next);
    publish(std::move(next));
}

void ProjectStore::publish(ProjectState next) {
    // The schedule is brought up to date on the incoming state before it replaces state_, so
    // listeners never see a stale schedule.
    refreshSchedule(next);
    ProjectState previous = std::move(state_);
    state_ = std::move(next);
    ++revision_;
    // A listener may unsubscribe itself: iterate over a copy.
    const auto listeners = listeners_;
    // std::map iterates by id, so listeners are called in the order they subscribed.
    for (const auto& [id, listener] : listeners) listener(state_, previous);
}

void ProjectStore::markDirty(ProjectState& s) {
    s.saveState = std::string(kSaveStateDirty);
    // Each change bumps the generation, so a save can tell from savedGeneration_ whether changes
    // arrived after it.
    ++changeGeneration_;
    scheduleSave(kSaveDelayMs);
}

// --- user scope -------------------------------------------------------------------------------

void ProjectStore::setUserScope(std::optional<std::string> userId) {
    // An empty id counts as no user, so "" and nullopt name the same anonymous scope, and a call
    // with either while anonymous returns before flushing.
    if (userId && userId->empty()) userId.reset();
    if (userId == userId_) return;
    // Pending changes are written before the id changes, so they land under the previous user's
    // keys.
    flushSave();
    userId_ = std::move(userId);
}

std::string ProjectStore::userScope() const {
    return userId_.value_or(std::string(kAnonymousScope));
}

std::string ProjectStore::scopedKey(std::string_view prefix,
                                    std::initializer_list<std::string_view> parts) const {
    // Here the anonymous user is the empty string, not kAnonymousScope as in userScope().
    return workspace::scopedKey(prefix, userId_.value_or(""), parts);
}

KeyValueStore& ProjectStore::storage() const {
    return userStorage_.forScope(userScope());
}

// --- project and script -----------------------------------------------------------------------

void ProjectStore::setProjectTitle(const std::string& title) {
    update([&](ProjectState& s) {
        s.project.title = title;
        s.project.updatedAt = core::isoNow(clock_);
        markDirty(s);
    });
}

void ProjectStore::setProject(const core::Project& project) {
    update([&](ProjectState& s) {
        s.project = project;
        markDirty(s);
    });
}

void ProjectStore::setScriptText(const std::string& text) {
    update([&](ProjectState& s) {
        // The PDF's pages describe the text as extracted; edited text is typeset instead.
        if (text != s.scriptText) s.printedPages.reset();
        s.scriptText = text;
        markDirty(s);
    });
}

void ProjectStore::setScenarioView(const std::string& view) {
    // Without markDirty, a view change alone schedules no save.
    update([&](ProjectState& s) { s.scenarioView = view; });
}

void ProjectStore::setSelectedSceneId(std::optional<std::string> sceneId) {
    update([&](ProjectState& s) {
        s.selectedSceneId = std::move(sceneId);
        refreshPrevizIn(s, &state_);
    });
}

void ProjectStore::setSelectedStageId(std::optional<std::string> stageId) {
    update([&](ProjectState& s) {
        s.selectedStageId = std::move(stageId);
        if (s.result) {
            // The wall lines follow the selection; clearing it returns to the rate card's tier.
            storeResult(s, priceAtStage(*s.result, s.selectedStageId, s.project, clock_),
                        *s.producerLedger, *s.costOptimization);
            markDirty(s);
        }
        refreshPrevizIn(s, &state_);
    });
}

namespace {

bool isUntitled(const core::Project& project) {
    return project.title.empty() || project.title == "Untitled Project";
}

std::string withoutExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    // A leading dot is not an extension: ".fountain" stays whole, "script.fountain" gives
    // "script", and "a.b.c" gives "a.b".
    return dot != std::string::npos && dot > 0 ? name.substr(0, dot) : name;
}

}  // namespace

void ProjectStore::loadScript(const std::string& text, core::ScriptFormat format,
                              std::optional<std::string> fileName, LoadScriptOptions options) {
    // Superseding before the update drops any outcome still due for the previous text.
    supersedeRun();
    update([&](ProjectState& s) {
        s.scriptText = text;
        s.scriptFormat = format;
        s.fileName = std::move(fileName);
        // Printed pages are kept only for PDF text; any other format clears them even when options
        // carry some.
        s.printedPages = format == core::ScriptFormat::PdfText ? options.printed : nullptr;
        s.status = std::string(kStatusIdle);
        s.progress.reset();
        s.error.reset();
        // Precedence: an explicit page length, then "estimate" for the demo text, otherwise the
        // project keeps its setting.
        if (options.pageLength) {
            s.project.pageLength = options.pageLength;
        } else if (core::isDemoScreenplay(text)) {
            s.project.pageLength = core::PageLength::Estimate;
        }
        if (format == core::ScriptFormat::Fountain) {
            core::TitlePage titlePage = core::readTitlePage(text);
            if (titlePage.title && isUntitled(s.project)) s.project.title = *titlePage.title;
            // Author and credit are overwritten whenever the format is Fountain, while a
            // title-page title replaces only an untitled project's title.
            s.project.author = std::move(titlePage.author);
            s.project.credit = std::move(titlePage.credit);
        }
        // This comes after the title page, so a title-page title wins over the file name.
        if (options.titleFromFileName && s.fileName && isUntitled(s.project))
            s.project.title = withoutExtension(*s.fileName);
        markDirty(s);
    });
    // The run starts after the update, so listeners have already seen the idle status.
    if (options.autoRun) runAnalysis(options.scaleDemo);
}

void ProjectStore::loadDemo() {
    // The title is set first, so loadScript's title-page and file-name fallbacks apply only if it
    // still counts as untitled.
    setProjectTitle(std::string(core::kDemoTitle));
    loadScript(std::string(core::demoScreenplay()), core::ScriptFormat::Fountain,
               std::string(core::kDemoFileName),
               {.autoRun = true, .scaleDemo = true, .pageLength = core::PageLength::Estimate});
}

void ProjectStore::setPageLength(core::PageLength pageLength) {
    // Returns early only when the effective length already matches and the project sets it
    // explicitly; an unset setting is still written.
    if (core::pageLengthOf(state_.project) == pageLength && state_.project.pageLength) return;
    update([&](ProjectState& s) {
        s.project.pageLength = pageLength;
        markDirty(s);
    });
    // Runs again only with a result and non-blank text, keeping the previous run's scaling.
    if (state_.result && !core::trimJs(state_.scriptText).empty()) runAnalysis(lastRunScaled_);
}

void ProjectStore::setImportError(const std::string& message) {
    supersedeRun();
    update([&](ProjectState& s) {
        // The last good result stays usable: only a project without one is in error. A run that
        // was under way is over.
        if (!s.result) {
            s.status = std::string(kStatusError);
        } else if (s.status == kStatusRunning) {
            s.status = std::string(kStatusReady);
        }
        s.progress.reset();
        s.error = message;
    });
}

void ProjectStore::reset() {
    supersedeRun();
    // The pending save is written under the old state before anything is cleared.
    flushSave();
    ProjectState next = freshState();
    editedSceneIds_.clear();
    elementEdits_.clear();
    castNumbers_.clear();
    lastRunScaled_ = false;
    restoreSaved(next);
    // The restored state counts as saved, so it triggers no immediate write.
    savedGeneration_ = changeGeneration_;
    publish(std::move(next));
}

}  // namespace orvex::workspace
