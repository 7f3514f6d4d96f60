#include "bridge/kits/kit_pdf_commands.hpp"

#include <string>

#include "bridge/common/base64.hpp"
#include "core/kits/kit_records.hpp"
#include "host/kits/kit_pdf.hpp"

namespace orvex::bridge {

void registerKitPdfCommands(CommandTable& table) {
    // Draws a kit, edits included, as a portrait document or landscape presentation; the PDF
    // bytes come back as base64 text.
    table.add(
        "kit_render_pdf",
        [](core::Kit kit, std::string layout) {
            const bool document = layout == "document";
            if (!document && layout != "presentation") {
                throw ArgumentError("Unknown kit PDF layout \"" + layout +
                                    "\": use \"document\" or \"presentation\".");
            }
            if (kit.sections.empty()) throw ArgumentError("The kit has no sections to export.");
            const auto pdf =
                document ? host::renderKitDocumentPdf(kit) : host::renderKitPresentationPdf(kit);
            return encodeBase64(pdf);
        },
        required<core::Kit>("kit"), required<std::string>("layout"));
}

}  // namespace orvex::bridge
