// Drawing a press-kit-sized kit (ten sections of a few paragraphs, with characters outside the
// standard faces) as the portrait document and as the landscape presentation.

#include <benchmark/benchmark.h>

#include <string>

#include "host/kits/kit_pdf.hpp"

namespace {

// Ten sections, each a highlight line followed by four repetitions of the paragraph and a bullet
// line; the text carries arrows, a minus sign, curly quotes, a star and a bullet, so non-ASCII
// glyph handling is exercised.
orvex::core::Kit pressSizedKit() {
    const std::string paragraph =
        "The hybrid plan puts money on screen → volume days only where the frame needs them, "
        "practical days everywhere else. Traditional $2,400,000 vs hybrid $1,980,000 "
        "(−17.5% engine savings); 4 × UE environments, 12 volume day(s). “Night Ferry” reads "
        "a tier above its budget because every scene was priced twice.";
    orvex::core::Kit kit;
    kit.kind = orvex::core::KitKind::Press;
    kit.label = "Press Kit";
    kit.projectTitle = "Night Ferry";
    kit.generatedAt = "2026-12-14T15:04:05.000Z";
    kit.engineVersion = "mk-2.0.0";
    // Counting from 1 gives ids section_1 through section_10.
    for (int i = 1; i <= 10; ++i) {
        std::string body = "★ HIGHLIGHT " + std::to_string(i) + "\n";
        for (int p = 0; p < 4; ++p)
            body += "\n" + paragraph + "\n• Point → detail −" + std::to_string(p);
        // Fields in order: id, title, body, source.
        kit.sections.push_back({"section_" + std::to_string(i), "Section " + std::to_string(i),
                                body, orvex::core::SectionSource::Auto});
    }
    return kit;
}

// The kit is built once outside timing; each iteration draws both layouts, so the reported time is
// their sum.
void BM_RenderPressKitDocumentAndPresentation(benchmark::State& state) {
    const auto kit = pressSizedKit();
    for (auto _ : state) {
        auto document = orvex::host::renderKitDocumentPdf(kit);
        auto presentation = orvex::host::renderKitPresentationPdf(kit);
        benchmark::DoNotOptimize(document.data());
        benchmark::DoNotOptimize(presentation.data());
    }
}
BENCHMARK(BM_RenderPressKitDocumentAndPresentation)->Unit(benchmark::kMillisecond);

}  // namespace
