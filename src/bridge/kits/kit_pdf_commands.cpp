#include "bridge/kits/kit_pdf_commands.hpp"

#include <string>

#include "bridge/common/base64.hpp"
#include "core/kits/kit_generator.hpp"
#include "core/kits/kit_records.hpp"
#include "host/exports/export_moment.hpp"
#include "host/kits/kit_pdf.hpp"
#include "host/platform/system_clock.hpp"

namespace orvex::bridge {

namespace {

// True for the presentation, false for the document; any other layout fails the call.
bool isPresentation(const std::string& layout) {
    if (layout != "document" && layout != "presentation") {
        throw ArgumentError("Unknown kit PDF layout \"" + layout +
                            "\": use \"document\" or \"presentation\".");
    }
    return layout == "presentation";
}

}  // namespace

void registerKitPdfCommands(CommandTable& table) {
    // Draws a kit, edits included, as a portrait document or landscape presentation; the PDF
    // bytes come back as base64 text.
    table.add(
        "kit_render_pdf",
        [](core::Kit kit, std::string layout) {
            const bool document = !isPresentation(layout);
            if (kit.sections.empty()) throw ArgumentError("The kit has no sections to export.");
            const auto pdf =
                document ? host::renderKitDocumentPdf(kit) : host::renderKitPresentationPdf(kit);
            return encodeBase64(pdf);
        },
        required<core::Kit>("kit"), required<std::string>("layout"));
    // The PDF's file name, dated with this machine's local calendar date as exports are.
    table.add(
        "kit_pdf_file_name",
        [](const std::string& title, core::KitKind kind, const std::string& layout) {
            const std::int64_t localMs = host::exportMomentAt(host::SystemClock().nowMs()).localMs;
            return core::kitPdfFileName(title, kind, isPresentation(layout), localMs);
        },
        required<std::string>("title"), required<core::KitKind>("kind"),
        required<std::string>("layout"));
}

}  // namespace orvex::bridge
