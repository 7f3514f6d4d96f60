// PDF script import: the "extract_pdf_text_bytes" command (base64 decoding, PDF text, usability
// test, normaliser) on a generated 120-page screenplay, beside `pdftotext -layout` (a whole
// process) on the same file. No PDFium engine is installed here, so the fallback extractor works.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/common/base64.hpp"
#include "bridge/intake/intake_commands.hpp"
#include "tests/host/screenplay_pdf.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kPages = 120;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The demo screenplay laid out again and again until the PDF has 120 pages.
const std::vector<std::uint8_t>& screenplayPdf() {
    static const std::vector<std::uint8_t> pdf = [] {
        const std::string demo =
            readText(fs::path(ORVEX_TEST_DATA_DIR) / "ledger-of-the-sea.fountain");
        int copies = 1;
        while (true) {
            int pages = 0;
            auto bytes = orvex::testing::makeScreenplayPdf(demo, {54, copies, &pages});
            if (pages >= kPages) return bytes;
            copies = std::max(copies + 1, copies * kPages / std::max(pages, 1));
        }
    }();
    return pdf;
}

void BM_ExtractPdfTextBytesCommand(benchmark::State& state) {
    orvex::bridge::CommandTable table;
    orvex::bridge::registerIntakeCommands(table);
    const orvex::bridge::Json args = {{"data", orvex::bridge::encodeBase64(screenplayPdf())}};
    // The engine binding is made once per process; make it before timing.
    (void)table.dispatch("extract_pdf_text_bytes", args);
    std::size_t chars = 0;
    for (auto _ : state) {
        const auto out = table.dispatch("extract_pdf_text_bytes", args);
        if (!out.ok) {
            state.SkipWithError(out.error.c_str());
            return;
        }
        chars = out.value.get_ref<const std::string&>().size();
    }
    state.counters["text_bytes"] = static_cast<double>(chars);
}
BENCHMARK(BM_ExtractPdfTextBytesCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PdftotextLayout(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path();
    const fs::path pdf = dir / ("orvex-bench-" + std::to_string(getpid()) + ".pdf");
    const fs::path txt = dir / ("orvex-bench-" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream out(pdf, std::ios::binary);
        out.write(reinterpret_cast<const char*>(screenplayPdf().data()),
                  static_cast<std::streamsize>(screenplayPdf().size()));
    }
    std::string a0 = "pdftotext", a1 = "-layout", a2 = pdf.string(), a3 = txt.string();
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "pdftotext", nullptr, nullptr, argv, environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("pdftotext did not run (poppler-utils missing?)");
            break;
        }
    }
    state.counters["text_bytes"] = static_cast<double>(fs::file_size(txt));
    fs::remove(pdf);
    fs::remove(txt);
}
BENCHMARK(BM_PdftotextLayout)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
