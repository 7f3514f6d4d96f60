// Screenplay parser: a real feature script, the demo, and large or hostile generated input
// (each generated family runs at several sizes so that the fitted complexity shows linear time).
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/corpus.hpp"
#include "core/analysis/parser.hpp"

namespace {

using orvex::core::analyse;
using orvex::core::FixedClock;
using orvex::core::ScriptFormat;

const FixedClock kClock(1782907200000);

// Runs the whole analyse per iteration and keeps only the last scene count; bytes processed are
// iterations times input size, and the complexity N is the input size in bytes, which is what the
// Complexity(oN) fit is taken against.
void runParser(benchmark::State& state, const std::string& text, ScriptFormat format) {
    std::size_t scenes = 0;
    for (auto _ : state) {
        const auto b = analyse(text, format, "prj_bench", kClock);
        scenes = b.scenes.size();
        benchmark::DoNotOptimize(scenes);
    }
    state.counters["scenes"] = static_cast<double>(scenes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    // For the FDX paragraph family the range argument counts paragraphs, yet N here is still the
    // byte length of the generated text.
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}

// The parser's own work on a real feature script: reading the element stream and every scene
// heading. The whole analysis (flags, groups, shots, cast) is measured in analyse_bench.cpp.
void BM_ParserBigFish(benchmark::State& state) {
    const std::string& text = orvex::bench::corpusScript();
    if (text.empty()) {
        state.SkipWithError("shared corpus not present");
        return;
    }
    std::size_t headings = 0;
    for (auto _ : state) {
        std::vector<std::string> warnings;
        // The warnings vector is fresh each iteration, so warnings from earlier passes do not pile
        // up in it.
        const auto elements = orvex::core::readElements(text, ScriptFormat::Fountain, warnings);
        // Reset per pass so the counter reports the headings of one reading, not a running total.
        headings = 0;
        for (const auto& e : elements) {
            if (e.type != orvex::core::ElementType::SceneHeading) continue;
            benchmark::DoNotOptimize(orvex::core::readHeading(e.text));
            ++headings;
        }
    }
    state.counters["scenes"] = static_cast<double>(headings);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParserBigFish)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// Generated input, built once per size and kept for the process.

std::string repeatToSize(std::string_view head, std::string_view unit, std::size_t bytes) {
    // Appends whole units until the size reaches bytes, so the result overshoots by less than one
    // unit; e.g. head 18, unit 25, target 100 grows 18, 43, 68, 93, 118 and stops at 118, within
    // the reserved 125.
    std::string s(head);
    s.reserve(bytes + unit.size());
    while (s.size() < bytes) s += unit;
    return s;
}

// Built strings are kept per family and size for the whole process, and std::map nodes stay put on
// insertion, so the returned reference remains valid; an empty slot means not yet built, so a
// generator that returned an empty string would run again on every call.
const std::string& cached(const char* family, std::size_t bytes, std::string (*make)(std::size_t)) {
    static std::map<std::pair<std::string, std::size_t>, std::string> cache;
    auto& slot = cache[{family, bytes}];
    if (slot.empty()) slot = make(bytes);
    return slot;
}

// One scene whose only action line is the whole input.
std::string singleLine(std::size_t bytes) {
    // The heading's newline is the only one: all the sentence units after it form a single action
    // line.
    return repeatToSize("INT. SHIP - NIGHT\n", "The sea rises and falls. ", bytes);
}

// A heading made of long blank runs with stray dashes between them.
std::string blankHeading(std::size_t bytes) {
    std::string s = "INT. A";
    // Each unit is 8194 bytes: two 4096-space runs split by a dash and closed by a letter.
    const std::string unit = std::string(4096, ' ') + "-" + std::string(4096, ' ') + "B";
    // Eight bytes are held back for the " - NIGHT" suffix, so the heading ends close to the
    // requested size.
    s = repeatToSize(s, unit, bytes - 8);
    return s + " - NIGHT";
}

std::string randomBytes(std::size_t bytes) {
    // The fixed seed gives the same bytes on every run; each character is the low eight bits of a
    // draw, so NUL and every other byte value can appear.
    std::mt19937_64 rng(42);
    std::string s(bytes, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

std::string fdxParagraphs(std::size_t paragraphs) {
    // Four paragraph types in a cycle, with XML entities and a non-ASCII apostrophe, so entity
    // decoding and character handling run on every paragraph.
    static constexpr const char* kCycle[][2] = {
        {"Scene Heading", "INT. HARBOR CHAPEL - NIGHT"},
        {"Action", "Candles. Mira unwraps the oilcloth &amp; waits."},
        {"Character", "MIRA (CONT\u2019D)"},
        {"Dialogue", "The ledger&#8217;s paid."},
    };
    std::string s = "<?xml version=\"1.0\"?>\n<FinalDraft><Content>\n";
    // The argument is a paragraph count, not a byte size; i % 4 walks the cycle in order.
    for (std::size_t i = 0; i < paragraphs; ++i) {
        const auto& p = kCycle[i % 4];
        s += "<Paragraph Type=\"";
        s += p[0];
        s += "\"><Text>";
        s += p[1];
        s += "</Text></Paragraph>\n";
    }
    return s + "</Content></FinalDraft>\n";
}

// Opening tags that never close: every paragraph search fails.
std::string fdxUnclosed(std::size_t bytes) {
    // Each unit closes its Text element but never its Paragraph.
    return repeatToSize("<FinalDraft>", "<Paragraph Type=\"Action\"><Text>x</Text>", bytes);
}

void BM_ParserSingleLine(benchmark::State& state) {
    runParser(state, cached("line", state.range(0), singleLine), ScriptFormat::Fountain);
}
void BM_ParserBlankRunHeading(benchmark::State& state) {
    runParser(state, cached("blank", state.range(0), blankHeading), ScriptFormat::Fountain);
}
void BM_ParserRandomBytes(benchmark::State& state) {
    // Random bytes go through the plain-text reader, not Fountain.
    runParser(state, cached("random", state.range(0), randomBytes), ScriptFormat::Plaintext);
}
void BM_ParserFdxParagraphs(benchmark::State& state) {
    runParser(state, cached("fdx", state.range(0), fdxParagraphs), ScriptFormat::Fdx);
}
void BM_ParserFdxUnclosed(benchmark::State& state) {
    runParser(state, cached("unclosed", state.range(0), fdxUnclosed), ScriptFormat::Fdx);
}

// One mebibyte, 1,048,576 bytes.
constexpr std::int64_t kMiB = 1 << 20;
// With multiplier 2 the arguments are the two ends plus the powers of two between them: 5, 8, 16
// and 20 MiB.
BENCHMARK(BM_ParserSingleLine)
    ->RangeMultiplier(2)
    ->Range(5 * kMiB, 20 * kMiB)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ParserBlankRunHeading)
    ->RangeMultiplier(2)
    ->Range(5 * kMiB, 20 * kMiB)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ParserRandomBytes)
    ->RangeMultiplier(2)
    ->Range(5 * kMiB, 20 * kMiB)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
// Paragraph counts 25000, 32768, 65536 and 100000.
BENCHMARK(BM_ParserFdxParagraphs)
    ->RangeMultiplier(2)
    ->Range(25000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ParserFdxUnclosed)
    ->RangeMultiplier(2)
    ->Range(5 * kMiB, 20 * kMiB)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
