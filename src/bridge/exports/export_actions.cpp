#include "bridge/exports/export_actions.hpp"

#include "bridge/common/arguments.hpp"
#include "host/exports/export_moment.hpp"
#include "workspace/project_exports.hpp"

namespace orvex::bridge {

namespace {
constexpr const char* kNothingToExport = "Run the full pipeline before exporting.";
}

void addExportActions(CommandTable& actions, const workspace::ProjectStore& store) {
    // Stamped with the store's clock: SOURCE_DATE_EPOCH, when set, makes exports reproducible.
    actions.add(
        "renderExport",
        [&store](core::ExportKind kind) -> Json {
            const auto file = workspace::renderProjectExport(
                store, kind, host::exportMomentAt(store.clock().nowMs()));
            if (!file) throw CommandError(kNothingToExport);
            return *file;
        },
        required<core::ExportKind>("kind"));
    // The file name an export would get now (the page shows it as an example).
    actions.add(
        "exportFileName",
        [&store](core::ExportKind kind) -> Json {
            return core::exportFileName(core::exportTitle(store.state().project),
                                        core::exportKindName(kind), core::exportExtension(kind),
                                        host::exportMomentAt(store.clock().nowMs()).localMs);
        },
        required<core::ExportKind>("kind"));
}

}  // namespace orvex::bridge
