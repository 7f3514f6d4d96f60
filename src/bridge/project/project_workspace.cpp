/*
 * Registers the "project" workspace over one ProjectStore: a state reader in pieces, a revision
 * counter, and an action table grouped by subject. The groups cover script and shots, economics,
 * previz, kits, settings and projects, the schedule, revisions, exports and paperwork. Each action
 * converts the page's named arguments into the store's types, turns a value that cannot be
 * converted into an ArgumentError or CommandError, and then calls the store. After registration, a
 * store subscription pushes the current revision on the "project" channel at every change. The
 * store and the push channel are held by reference and must outlive the table.
 */
#include "bridge/project/project_workspace.hpp"

#include "bridge/common/base64.hpp"
#include "bridge/common/workspace_channel.hpp"
#include "bridge/exports/export_actions.hpp"
#include "bridge/exports/paperwork_actions.hpp"
#include "core/analysis/demo_screenplay.hpp"
#include "core/analysis/project_settings.hpp"
#include "core/analysis/script_size.hpp"
#include "core/common/money_entry.hpp"
#include "core/economics/rate_card.hpp"
#include "core/kits/kit_generator.hpp"
#include "core/revisions/revision_report.hpp"
#include "host/exports/export_moment.hpp"
#include "host/exports/revision_report_pdf.hpp"
#include "host/intake/printed_pages.hpp"

namespace orvex::bridge {

namespace {

using workspace::ProjectStore;

// A missing or null key leaves `out` as it was. A present value that T's JSON reader refuses, such
// as text where T is a number, throws ArgumentError naming the key, for example: The shot field
// "size" has an unusable value.
template <class T>
void readField(const Json& fields, const char* key, std::optional<T>& out) {
    const auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return;
    try {
        out = it->get<T>();
    } catch (const std::exception&) {
        throw ArgumentError(std::string("The shot field \"") + key + "\" has an unusable value.");
    }
}

// True only when the options are an object whose `key` holds the boolean true. An absent or
// non-object options value, a missing key, the string "true" or the number 1 all read as false.
bool flag(const std::optional<Json>& options, const char* key) {
    if (!options || !options->is_object()) return false;
    const auto it = options->find(key);
    return it != options->end() && it->is_boolean() && it->get<bool>();
}

// A record argument read through its JSON reader; a value that does not fit is the caller's error.
template <class T>
T recordFrom(const Json& value, const char* what) {
    try {
        return value.get<T>();
    } catch (const Json::exception&) {
        throw ArgumentError(std::string("The ") + what + " has an unusable value.");
    }
}

// The ledger cell an action names: its figure kind and department.
std::pair<core::LedgerKind, core::Department> ledgerCell(const std::string& kind,
                                                         const std::string& department) {
    // The figure kind is checked before the department, so when both are wrong the page sees the
    // kind's message.
    const auto k = core::ledgerKindFromString(kind);
    if (!k) throw ArgumentError("The ledger figure must be \"estimate\" or \"actual\".");
    const auto d = core::departmentFromKey(department);
    if (!d) throw ArgumentError("Unknown department \"" + department + "\".");
    return {*k, *d};
}

void addEconomicsActions(CommandTable& a, ProjectStore& store) {
    a.add(
        "setProducerValue",
        [&store](const std::string& kind, const std::string& department,
                 const std::optional<double>& amount) {
            const auto [k, d] = ledgerCell(kind, department);
            // An absent amount is passed on as nullopt.
            store.setProducerValue(k, d, amount);
        },
        required<std::string>("kind"), required<std::string>("department"),
        optional<double>("amount"));
    // The text the producer typed, read by the one money-entry parser; a text it refuses fails
    // the call with its message and leaves the figure as it was.
    a.add(
        "enterProducerValue",
        [&store](const std::string& kind, const std::string& department, const std::string& text) {
            const auto [k, d] = ledgerCell(kind, department);
            // An accepted entry with no amount clears the figure (nullopt); one with an amount
            // sets it. A refused entry throws before the store is called.
            const core::MoneyEntry entry = core::parseMoneyEntry(text);
            if (!entry.accepted) throw CommandError(entry.message);
            store.setProducerValue(
                k, d, entry.amount ? std::optional<double>(*entry.amount) : std::nullopt);
        },
        required<std::string>("kind"), required<std::string>("department"),
        required<std::string>("text"));
    a.add("seedProducerEstimatesFromHybrid", [&store] { store.seedProducerEstimatesFromHybrid(); });
    a.add("producerTotals", [&store]() -> Json { return store.producerTotals(); });
    a.add(
        "setCostSlider",
        [&store](const std::string& position) {
            // The position text is read before the store is called; an unknown text fails with its
            // own message and leaves the slider where it was.
            const auto p = core::sliderPositionFromString(position);
            if (!p) throw ArgumentError("Unknown slider position \"" + position + "\".");
            store.setCostSlider(*p);
        },
        required<std::string>("position"));
    a.add(
        "applyCostAlternative", [&store](const std::string& id) { store.applyCostAlternative(id); },
        required<std::string>("alternativeId"));
    a.add(
        "removeCostAlternative",
        [&store](const std::string& id) { store.removeCostAlternative(id); },
        required<std::string>("alternativeId"));
    a.add("applyRecommendedApproach", [&store] { store.applyRecommendedApproach(); });
    a.add("clearCostAlternatives", [&store] { store.clearCostAlternatives(); });
    a.add("costOptSavingsTotal", [&store]() -> Json { return store.costOptSavingsTotal(); });
}

// The kind's key in the store's kit edits ("press", ...).
std::string kitKindKey(core::KitKind kind) {
    // Writes the kind through its JSON writer and reads it back as text, so the key is exactly the
    // kind's serialised form.
    return Json(kind).get<std::string>();
}

void addKitActions(CommandTable& a, ProjectStore& store) {
    // A fresh kit; the page lays the kept edits (state "kitEdits") over it.
    a.add(
        "generateKit",
        [&store](core::KitKind kind) {
            // The kit is built from the context kitContextOf assembles and the store's clock; the
            // store itself is not changed.
            return core::generateKit(kind, kitContextOf(store), store.clock());
        },
        required<core::KitKind>("kind"));
    a.add(
        "setKitSection",
        [&store](core::KitKind kind, const Json& section) {
            // The section is converted before the store is called, so an unusable section leaves
            // the kind's kit edits as they were.
            store.setKitSection(kitKindKey(kind), recordFrom<core::KitSection>(section, "section"));
        },
        required<core::KitKind>("kind"), required<Json>("section"));
    a.add(
        "resetKitSection",
        [&store](core::KitKind kind, const std::string& sectionId) {
            store.resetKitSection(kitKindKey(kind), sectionId);
        },
        required<core::KitKind>("kind"), required<std::string>("sectionId"));
    a.add(
        "resetKit", [&store](core::KitKind kind) { store.resetKit(kitKindKey(kind)); },
        required<core::KitKind>("kind"));
}

// The stripboard: strip moves and locks, re-optimising around the locks, undo.
void addScheduleActions(CommandTable& a, ProjectStore& store) {
    a.add(
        "moveScheduleStrip",
        [&store](const std::string& sceneId, int day, int position) {
            // Day and position are passed on as given; no range check happens here.
            store.moveScheduleStrip(sceneId, day, position);
        },
        required<std::string>("sceneId"), required<int>("day"), required<int>("position"));
    a.add(
        "setScheduleStripLocked",
        [&store](const std::string& sceneId, bool locked) {
            store.setScheduleStripLocked(sceneId, locked);
        },
        required<std::string>("sceneId"), required<bool>("locked"));
    a.add("reoptimiseSchedule", [&store] { store.reoptimiseSchedule(); });
    a.add("undoScheduleEdit", [&store] { store.undoScheduleEdit(); });
    a.add(
        "setPriceFromSchedule", [&store](bool on) { store.setPriceFromSchedule(on); },
        required<bool>("on"));
}

// Settings, confirmed locations and the project list.
void addWorkActions(CommandTable& a, ProjectStore& store) {
    a.add("projectSettingsOptions", [] { return core::projectSettingsOptions(); });
    // Built from the project held in the store's current state.
    a.add("projectSettings", [&store] { return core::projectSettings(store.state().project); });
    a.add(
        "setProjectSettings",
        [&store](const Json& settings) { store.setProjectSettings(settings); },
        required<Json>("settings"));
    a.add(
        "mergeLocations",
        [&store](const std::vector<std::string>& groupIds, const std::optional<std::string>& name) {
            // A missing name is passed on as the empty string.
            store.mergeLocations(groupIds, name.value_or(""));
        },
        required<std::vector<std::string>>("groupIds"), optional<std::string>("name"));
    a.add(
        "splitLocation", [&store](const std::string& id) { store.splitLocation(id); },
        required<std::string>("groupId"));
    a.add(
        "renameLocation",
        [&store](const std::string& id, const std::string& name) {
            store.renameLocation(id, name);
        },
        required<std::string>("groupId"), required<std::string>("name"));
    // The store's return value is the command's result.
    a.add("newProject", [&store] { return store.newProject(); });
    a.add(
        "openProject", [&store](const std::string& id) { store.openProject(id); },
        required<std::string>("projectId"));
    a.add(
        "renameProject",
        [&store](const std::string& id, const std::string& title) {
            store.renameProject(id, title);
        },
        required<std::string>("projectId"), required<std::string>("title"));
    a.add(
        "duplicateProject", [&store](const std::string& id) { return store.duplicateProject(id); },
        required<std::string>("projectId"));
    a.add(
        "deleteProject", [&store](const std::string& id) { store.deleteProject(id); },
        required<std::string>("projectId"));
    a.add(
        "restoreProject", [&store](const std::string& id) { store.restoreProject(id); },
        required<std::string>("projectId"));
    a.add("saveNow", [&store] { store.saveNow(); });
}

void addRevisionActions(CommandTable& a, ProjectStore& store) {
    a.add(
        "clearSceneReview", [&store](const std::string& id) { store.clearSceneReview(id); },
        required<std::string>("sceneId"));
    a.add(
        "revisionScript", [&store](const std::string& id) { return store.revisionScript(id); },
        required<std::string>("revisionId"));
    a.add(
        "compareRevisions",
        [&store](const std::string& oldId, const std::string& newId) {
            return store.compareRevisions(oldId, newId);
        },
        required<std::string>("oldRevisionId"), required<std::string>("newRevisionId"));
    // The revision report as a file, "csv" (text) or "pdf" (base64): the latest change, or the
    // comparison of two drafts.
    a.add(
        "renderRevisionReport",
        [&store](const std::string& format, const std::optional<std::string>& oldId,
                 const std::optional<std::string>& newId) -> Json {
            // The format is checked first, so a bad format fails even for a project that has
            // nothing to report.
            if (format != "csv" && format != "pdf")
                throw CommandError("A revision report is exported as \"csv\" or \"pdf\".");
            Json report;
            // A comparison needs both ids. With only one given, the call falls through to the
            // latest stored report, or fails when there is none.
            if (oldId && newId) {
                report = store.compareRevisions(*oldId, *newId);
            } else if (store.state().revisionReport) {
                report = *store.state().revisionReport;
            } else {
                throw CommandError(
                    "This project has only one draft: there is no change to report.");
            }
            // One title serves both the file name and the PDF.
            const std::string title = core::exportTitle(store.state().project);
            // The file name is dated with the local-time milliseconds of the export moment taken
            // from the store's clock.
            const std::string name =
                core::exportFileName(title, "Revision_Report", format,
                                     host::exportMomentAt(store.clock().nowMs()).localMs);
            // A PDF goes back as base64 bytes under "data"; a CSV goes back through the ExportFile
            // value with the report's text.
            if (format == "pdf")
                return {{"fileName", name},
                        {"data", encodeBase64(host::renderRevisionReportPdf(report, title))}};
            return core::ExportFile{name, core::revisionReportCsv(report)};
        },
        required<std::string>("format"), optional<std::string>("oldRevisionId"),
        optional<std::string>("newRevisionId"));
    a.add(
        "makeRevisionCurrent", [&store](const std::string& id) { store.makeRevisionCurrent(id); },
        required<std::string>("revisionId"));
}

void addPrevizActions(CommandTable& a, ProjectStore& store) {
    a.add(
        "setSceneReferenceImage",
        [&store](const std::string& sceneId, const std::optional<std::string>& imageUrl,
                 const std::optional<std::string>& label) {
            store.setSceneReferenceImage(sceneId, imageUrl, label);
        },
        required<std::string>("sceneId"), optional<std::string>("imageUrl"),
        optional<std::string>("label"));
    a.add(
        "setPrevizLighting",
        [&store](const std::string& sceneId, const Json& levels) {
            store.setPrevizLighting(sceneId,
                                    recordFrom<core::PrevizLightingLevels>(levels, "light levels"));
        },
        required<std::string>("sceneId"), required<Json>("levels"));
    a.add(
        "tweakPrevizCamera",
        [&store](const std::string& sceneId, const std::string& shotId, const Json& tweak) {
            store.tweakPrevizCamera(sceneId, shotId,
                                    recordFrom<core::PrevizCameraTweak>(tweak, "camera tweak"));
        },
        required<std::string>("sceneId"), required<std::string>("shotId"), required<Json>("tweak"));
    a.add(
        "saveStoryboardView",
        [&store](const std::string& sceneId, const std::optional<std::string>& label,
                 const std::optional<std::string>& notes,
                 const std::optional<std::string>& shotId) {
            // Designated initialisers must follow the record's declaration order: label, notes,
            // shotId.
            store.saveStoryboardView(sceneId, {.label = label, .notes = notes, .shotId = shotId});
        },
        required<std::string>("sceneId"), optional<std::string>("label"),
        optional<std::string>("notes"), optional<std::string>("shotId"));
    a.add(
        "deleteStoryboardView",
        [&store](const std::string& sceneId, const std::string& viewId) {
            store.deleteStoryboardView(sceneId, viewId);
        },
        required<std::string>("sceneId"), required<std::string>("viewId"));
    a.add(
        "applyStoryboardView",
        [&store](const std::string& sceneId, const std::string& viewId) {
            store.applyStoryboardView(sceneId, viewId);
        },
        required<std::string>("sceneId"), required<std::string>("viewId"));
}

// Script text from the page is held to the same limit as script files.
const std::string& scriptText(const std::string& text) {
    // The size is measured in bytes, not characters. The same reference is returned, so a text
    // within the limit is passed on without a copy.
    if (text.size() > core::kMaxScriptBytes) throw CommandError(std::string(core::kScriptTooLarge));
    return text;
}

void addActions(CommandTable& a, ProjectStore& store) {
    a.add(
        "setProjectTitle", [&store](const std::string& title) { store.setProjectTitle(title); },
        required<std::string>("title"));
    a.add(
        "setScriptText",
        [&store](const std::string& text) { store.setScriptText(scriptText(text)); },
        required<std::string>("text"));
    a.add(
        "setScenarioView", [&store](const std::string& view) { store.setScenarioView(view); },
        required<std::string>("view"));
    a.add(
        "setSelectedSceneId",
        [&store](const std::optional<std::string>& id) { store.setSelectedSceneId(id); },
        optional<std::string>("sceneId"));
    a.add(
        "setSelectedStageId",
        [&store](const std::optional<std::string>& id) { store.setSelectedStageId(id); },
        optional<std::string>("stageId"));
    a.add(
        "loadScript",
        [&store](const std::string& text, core::ScriptFormat format,
                 const std::optional<std::string>& fileName, const std::optional<Json>& options) {
            // Only the limit check is wanted here; the returned reference is unused.
            scriptText(text);  // refused before any of it is measured
            // A run is a demo run when asked for or when the text is the demo's own.
            store.loadScript(
                text, format, fileName,
                {.autoRun = flag(options, "autoRun"),
                 .scaleDemo = flag(options, "scaleDemo") || core::isDemoScreenplay(text),
                 .pageLength = std::nullopt,
                 .titleFromFileName = flag(options, "titleFromFileName"),
                 .printed =
                     format == core::ScriptFormat::PdfText ? host::printedPagesOf(text) : nullptr});
        },
        required<std::string>("text"), required<core::ScriptFormat>("format"),
        optional<std::string>("fileName"), optional<Json>("options"));
    a.add(
        "runAnalysis",
        [&store](const std::optional<Json>& options) {
            // The demo test here uses the script text already held in the store, not anything sent
            // by the page.
            store.runAnalysis(flag(options, "scaleDemo") ||
                              core::isDemoScreenplay(store.state().scriptText));
        },
        optional<Json>("options"));
    a.add("loadDemo", [&store] { store.loadDemo(); });
    a.add(
        "setPageLength", [&store](core::PageLength pageLength) { store.setPageLength(pageLength); },
        required<core::PageLength>("pageLength"));
    a.add(
        "setImportError", [&store](const std::string& message) { store.setImportError(message); },
        required<std::string>("message"));
    a.add(
        "overrideMethodology",
        [&store](const std::string& sceneId, core::Methodology m) {
            store.overrideMethodology(sceneId, m);
        },
        required<std::string>("sceneId"), required<core::Methodology>("methodology"));
    a.add(
        "addShot",
        [&store](const std::string& sceneId, const std::optional<Json>& fields) -> Json {
            // With no fields given, an empty object is read, giving shot fields with every member
            // unset.
            const auto id =
                store.addShot(sceneId, userShotFieldsFrom(fields.value_or(Json::object())));
            // When the store yields no id, the command answers with JSON null.
            return id ? Json(*id) : Json();
        },
        required<std::string>("sceneId"), optional<Json>("fields"));
    a.add(
        "updateShot",
        [&store](const std::string& sceneId, const std::string& shotId, const Json& changes) {
            // A non-object is refused before the store is called. A Json::exception thrown while
            // the store applies the changes also becomes an ArgumentError.
            if (!changes.is_object()) throw ArgumentError("The shot changes must be an object.");
            try {
                store.updateShot(sceneId, shotId, changes);
            } catch (const Json::exception&) {
                throw ArgumentError("The shot changes hold an unusable value.");
            }
        },
        required<std::string>("sceneId"), required<std::string>("shotId"),
        required<Json>("changes"));
    a.add(
        "removeShot",
        [&store](const std::string& sceneId, const std::string& shotId) {
            store.removeShot(sceneId, shotId);
        },
        required<std::string>("sceneId"), required<std::string>("shotId"));
    a.add(
        "updateSceneEnvironment",
        [&store](const std::string& sceneId, core::EnvironmentClass environment) {
            store.updateSceneEnvironment(sceneId, environment);
        },
        required<std::string>("sceneId"), required<core::EnvironmentClass>("environmentClass"));
    a.add("refreshPreviz", [&store] { store.refreshPreviz(); });
    a.add("reset", [&store] { store.reset(); });
    // The grouped helpers all add to the same table `a`, after the script, shot and scene actions
    // above.
    addEconomicsActions(a, store);
    addPrevizActions(a, store);
    addKitActions(a, store);
    addWorkActions(a, store);
    addScheduleActions(a, store);
    addRevisionActions(a, store);
    addExportActions(a, store);
    addPaperworkActions(a, store);
}

}  // namespace

// A non-object yields fields with every member unset. Each key is read on its own. The first
// unusable value throws, so later keys are never read.
core::UserShotFields userShotFieldsFrom(const Json& fields) {
    core::UserShotFields out;
    if (!fields.is_object()) return out;
    readField(fields, "size", out.size);
    readField(fields, "move", out.move);
    readField(fields, "description", out.description);
    readField(fields, "setupMinutes", out.setupMinutes);
    readField(fields, "lensMm", out.lensMm);
    readField(fields, "notes", out.notes);
    readField(fields, "complexity", out.complexity);
    readField(fields, "crowdSize", out.crowdSize);
    readField(fields, "vfxNeed", out.vfxNeed);
    readField(fields, "lightingPreset", out.lightingPreset);
    return out;
}

// Collects everything kit generation reads from the store. The pipeline parts and the producer
// estimate total are filled only once a pipeline result exists, while the cost-optimisation
// savings total is always set.
core::KitContext kitContextOf(const ProjectStore& store) {
    const workspace::ProjectState& s = store.state();
    core::KitContext context;
    context.project = s.project;
    if (s.result) {
        const workspace::PipelineResult& r = *s.result;
        // The breakdown, plan, budget, stages and strategy are taken from the one pipeline result,
        // so the kit sees them from the same run.
        context.result = core::KitResult{r.breakdown, r.plan, r.budget, r.stages, r.strategy};
        context.producerEstimateTotal = store.producerTotals().estimateTotal;
    }
    if (s.costOptimization) context.costOpt = *s.costOptimization;
    context.costOptSavings = store.costOptSavingsTotal();
    return context;
}

void registerProjectWorkspace(CommandTable& table, ProjectStore& store, PushChannel& push) {
    // The prefix is "project". The second member is set to nullptr here and assigned below; the
    // remaining members start empty.
    Workspace w{"project", nullptr, {}};
    // The page reads state as the pieces statePieces splits from the store's current state.
    w.pieces = [&store] { return workspace::statePieces(store.state()); };
    w.revision = [&store] { return store.revision(); };
    addActions(w.actions, store);
    registerWorkspace(table, std::move(w));
    // The subscriber ignores the old and new states it is given and pushes only the store's
    // current revision, leaving the page to fetch the state itself.
    store.subscribe(
        [&store, &push](const workspace::ProjectState&, const workspace::ProjectState&) {
            push.push("project", store.revision());
        });
}

}  // namespace orvex::bridge
