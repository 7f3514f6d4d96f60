// Rendering the longest form (the equipment rental agreement) with two drawn signatures.

#include <benchmark/benchmark.h>

#include "core/documents/template_blocks.hpp"
#include "core/documents/template_catalog.hpp"
#include "host/documents/document_pdf.hpp"

namespace {

// A base64 PNG data URL used as the drawn image of both signatures.
const std::string kSignaturePng =
    "data:image/png;base64,"
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg"
    "==";

// The fill, template and signatures are built once before timing; each iteration times both
// building the template blocks and rendering the PDF.
void BM_RenderEquipmentRentalTwoDrawnSignatures(benchmark::State& state) {
    const orvex::core::FixedClock clock{1797242400000};
    orvex::core::TemplateFill fill = orvex::core::defaultFill("Night Ferry", clock);
    fill.partyName = "Keystone Camera Rentals";
    fill.producerName = "Harbour Light Films";
    fill.contact = "rentals@example.com";
    fill.notes = "Exhibit A attached. Pickup at 7:00, return by 19:00.";
    // The found template is unwrapped with *, so this id must name a template in the catalog.
    const auto tpl = *orvex::core::findTemplate("tpl_equipment_rental", fill);
    std::vector<orvex::core::CapturedSignature> sigs(2);
    // Each signature takes its slot id from this array by the same index.
    const char* slots[] = {"party", "producer"};
    for (std::size_t i = 0; i < 2; ++i) {
        sigs[i].slotId = slots[i];
        sigs[i].roleLabel = "Signature";
        sigs[i].mode = orvex::core::SignatureMode::Draw;
        sigs[i].signerName = "Signer";
        sigs[i].imageDataUrl = kSignaturePng;
        sigs[i].signedAt = "2026-12-14T15:04:05.000Z";
    }
    for (auto _ : state) {
        const auto blocks = orvex::core::templateBlocks(tpl.id, fill, clock);
        auto pdf = orvex::host::renderTemplatePdf(tpl, fill, blocks, sigs);
        // Passing the PDF bytes keeps the render from being optimised away.
        benchmark::DoNotOptimize(pdf.data());
    }
}
BENCHMARK(BM_RenderEquipmentRentalTwoDrawnSignatures)->Unit(benchmark::kMillisecond);

}  // namespace
