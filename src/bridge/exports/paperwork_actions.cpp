/*
 * Registers the project store's element, script, category and paperwork commands on a command
 * table. Each lambda holds the store by reference, so the store must outlive the table. The
 * element commands pass the page's arguments on to the store. "changeElement" first turns its two
 * JSON objects into element keys. "renderPaperwork" builds its inputs from the store at the
 * current export moment. It answers with base64 PDF bytes when the kind renders as a PDF, and
 * otherwise with CSV text.
 */
#include "bridge/exports/paperwork_actions.hpp"

#include "bridge/common/arguments.hpp"
#include "bridge/common/base64.hpp"
#include "host/exports/export_moment.hpp"
#include "host/exports/paperwork_pdf.hpp"
#include "workspace/project_paperwork.hpp"

namespace orvex::bridge {

namespace {

constexpr const char* kNothingToExport = "Run the full pipeline before exporting.";

// Reads the value with the element key's own JSON reader. Any exception that reader throws becomes
// an ArgumentError naming `what` ("changed" or "new"), so the page learns which of the two objects
// was wrong.
core::ElementKey keyFrom(const Json& value, const char* what) {
    try {
        return value.get<core::ElementKey>();
    } catch (const std::exception&) {
        throw ArgumentError(std::string("The ") + what +
                            " element must be an object with a category and a name.");
    }
}

}  // namespace

void addPaperworkActions(CommandTable& a, workspace::ProjectStore& store) {
    a.add(
        "addElement",
        [&store](const std::string& sceneId, core::ElementCategory category,
                 const std::string& name) { store.addElement(sceneId, category, name); },
        required<std::string>("sceneId"), required<core::ElementCategory>("category"),
        required<std::string>("name"));
    a.add(
        "removeElement",
        [&store](const std::string& sceneId, core::ElementCategory category,
                 const std::string& name) {
            store.removeElement(sceneId, {category, name});
        },
        required<std::string>("sceneId"), required<core::ElementCategory>("category"),
        required<std::string>("name"));
    a.add(
        "changeElement",
        [&store](const std::string& sceneId, const Json& from, const Json& to) {
            // Both keys are converted as call arguments before the store is called, so a malformed
            // `from` or `to` fails the call without touching the scene.
            store.changeElement(sceneId, keyFrom(from, "changed"), keyFrom(to, "new"));
        },
        required<std::string>("sceneId"), required<Json>("from"), required<Json>("to"));
    a.add(
        "sceneScript",
        [&store](const std::string& sceneId) {
            Json lines = Json::array();
            // Each script element becomes one {type, text} object, with the type written as its
            // text name, in the order the store gives them.
            for (const core::ScriptElement& e : store.sceneScript(sceneId))
                lines.push_back({{"type", std::string(core::toString(e.type))}, {"text", e.text}});
            return lines;
        },
        required<std::string>("sceneId"));
    a.add("elementCategories", [] {
        Json list = Json::array();
        for (const core::ElementCategory c : core::kElementCategories)
            list.push_back({{"category", c},
                            {"label", std::string(core::elementCategoryLabel(c))},
                            {"colour", std::string(core::elementCategoryColour(c))}});
        return list;
    });
    a.add("projectElements", [&store]() -> Json {
        const auto& result = store.state().result;
        // Before the pipeline has produced a result there are no elements to list, so the answer
        // is an empty array rather than a failure.
        if (!result) return Json::array();
        return core::projectElementList(*result->breakdown);
    });
    a.add(
        "renderPaperwork",
        [&store](core::PaperworkKind kind) -> Json {
            const auto inputs =
                workspace::paperworkInputs(store, host::exportMomentAt(store.clock().nowMs()));
            // Missing inputs mean the store has nothing to export yet, and the call fails with
            // kNothingToExport.
            if (!inputs) throw CommandError(kNothingToExport);
            const std::string fileName = core::paperworkFileName(kind, *inputs);
            // The PDF renderer's result chooses the answer's shape: bytes go back base64 under
            // "data"; without them the kind's CSV goes back under "text". Both carry the same file
            // name.
            if (const auto pdf = host::renderPaperworkPdf(kind, *inputs))
                return {{"fileName", fileName}, {"data", encodeBase64(*pdf)}};
            return {{"fileName", fileName}, {"text", *core::paperworkCsv(kind, *inputs)}};
        },
        required<core::PaperworkKind>("kind"));
}

}  // namespace orvex::bridge
