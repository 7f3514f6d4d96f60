#include "bridge/documents/document_commands.hpp"

#include <string>
#include <vector>

#include "bridge/common/base64.hpp"
#include "core/documents/template_blocks.hpp"
#include "core/documents/template_catalog.hpp"
#include "host/documents/document_pdf.hpp"
#include "host/documents/signature_image.hpp"
#include "host/platform/local_clock.hpp"

namespace orvex::bridge {

namespace {

core::DocumentTemplate templateOrFail(const std::string& id, const core::TemplateFill& fill) {
    auto tpl = core::findTemplate(id, fill);
    if (!tpl) throw CommandError("Unknown document template: " + id);
    return *tpl;
}

}  // namespace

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

    // One template's form for a fill: its entry, slots, blocks and PDF file name.
    table.add(
        "documents_template",
        [&clock](std::string templateId, std::optional<core::TemplateFill> fill) {
            const core::TemplateFill f = fill.value_or(core::defaultFill("", clock));
            const auto tpl = templateOrFail(templateId, f);
            return Json{{"template", tpl},
                        {"slots", core::signatureSlotsFor(templateId)},
                        {"blocks", core::templateBlocks(templateId, f, clock)},
                        {"fileName", core::templatePdfFileName(tpl, f)}};
        },
        required<std::string>("templateId"), optional<core::TemplateFill>("fill"));

    // Renders a filled template, with any captured signatures, to PDF bytes (base64).
    table.add(
        "documents_render_template",
        [&clock](std::string templateId, core::TemplateFill fill,
                 std::optional<std::vector<core::CapturedSignature>> signatures) {
            const auto tpl = templateOrFail(templateId, fill);
            std::vector<std::uint8_t> pdf;
            try {
                pdf = host::renderTemplatePdf(
                    tpl, fill, core::templateBlocks(templateId, fill, clock),
                    signatures.value_or(std::vector<core::CapturedSignature>{}));
            } catch (const host::ImageError& e) {
                throw CommandError(e.what());
            }
            return Json{{"fileName", core::templatePdfFileName(tpl, fill)},
                        {"size", pdf.size()},
                        {"pdfBase64", encodeBase64(pdf)}};
        },
        required<std::string>("templateId"), required<core::TemplateFill>("fill"),
        optional<std::vector<core::CapturedSignature>>("signatures"));
}

void registerDocumentCommands(CommandTable& table) {
    static const host::LocalWallClock clock;
    registerDocumentCommands(table, clock);
}

}  // namespace orvex::bridge
