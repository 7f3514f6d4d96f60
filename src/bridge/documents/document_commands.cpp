#include "bridge/documents/document_commands.hpp"

#include <optional>
#include <string>

#include "core/documents/template_catalog.hpp"
#include "host/platform/system_clock.hpp"

namespace orvex::bridge {

void registerDocumentCommands(CommandTable& table, const core::Clock& clock) {
    // The catalog in display order, each entry with its signature slots.
    table.add("documents_templates", [] {
        Json out = Json::array();
        for (const auto& tpl : core::templateCatalog()) {
            out.push_back({{"template", tpl}, {"slots", core::signatureSlotsFor(tpl.id)}});
        }
        return out;
    });

    // The default fill for the current project.
    table.add(
        "documents_default_fill",
        [&clock](std::optional<std::string> projectTitle) {
            return Json(core::defaultFill(projectTitle.value_or(""), clock));
        },
        optional<std::string>("projectTitle"));
}

void registerDocumentCommands(CommandTable& table) {
    static const host::LocalWallClock clock;
    registerDocumentCommands(table, clock);
}

}  // namespace orvex::bridge
