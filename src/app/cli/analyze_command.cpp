/*
 * Runs the analyze command. It parses the arguments, reads the script and an optional earlier
 * draft, and runs each through a ProjectStore over storage held in memory. It then prints a text
 * summary or a single JSON document, optionally followed by the exports. runAnalyze drives every
 * step in order: options, the SOURCE_DATE_EPOCH clock, project settings, the current draft, the
 * earlier draft, the revision report, output and exports. Exit code 2 means bad arguments or
 * unreadable input, 1 means the pipeline or the export failed, and 0 means success.
 */
#include "app/cli/analyze_command.hpp"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/cli/analyze_exports.hpp"
#include "app/cli/analyze_json.hpp"
#include "app/common/program_clock.hpp"
#include "core/analysis/demo_screenplay.hpp"
#include "core/analysis/labels.hpp"
#include "core/analysis/script_format.hpp"
#include "core/common/money.hpp"
#include "core/common/utf8.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/strategy_records.hpp"
#include "core/revisions/revision_report.hpp"
#include "host/exports/export_moment.hpp"
#include "host/intake/file_bytes.hpp"
#include "host/intake/pdf_extraction.hpp"
#include "host/intake/printed_pages.hpp"
#include "host/platform/system_random.hpp"
#include "workspace/project_store.hpp"

namespace orvex::app::cli {

// Appended to most argument errors, so each message stays a single line.
const char* const kAnalyzeUsage =
    "usage: orvex-studio analyze FILE [--format fountain|fdx|plaintext|pdf-text] [--title T] "
    "[--json] [--demo-scale] [--pages typeset|estimate] [--project SETTINGS.json] [--export DIR] "
    "[--compare OLD]";

namespace {

// An absent format is inferred later from the file name. Every other optional member stays empty
// when its flag is not given.
struct Options {
    std::string file;
    std::optional<core::ScriptFormat> format;
    std::optional<std::string> title;
    bool json = false;
    bool demoScale = false;  // stretch the demo screenplay to feature length before planning
    std::optional<std::string> projectFile;
    std::optional<std::string> exportDir;
    std::optional<core::PageLength> pages;
    std::optional<std::string> compareFile;  // an earlier draft to report the changes against
};

struct Failure {
    std::string message;
};

// Parses the arguments; a failure carries the one-line message.
std::variant<Options, Failure> parseOptions(int argc, char** argv) {
    Options o;
    bool haveFile = false;
    // The loop starts at index 0, so argv must hold only this command's own arguments. A repeated
    // option overwrites the earlier value.
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // With the bare flag, the value is the next argument and i advances past it; a bare flag
        // in last place gives nullopt. Otherwise the argument is "--name=value": "--title=Night"
        // gives "Night", and "--title=" gives an empty title, which is accepted.
        auto valueOf = [&](const std::string& name) -> std::optional<std::string> {
            if (arg == name) {
                if (i + 1 >= argc) return std::nullopt;
                return std::string(argv[++i]);
            }
            return arg.substr(name.size() + 1);  // --name=value
        };
        if (arg == "--json") {
            o.json = true;
        } else if (arg == "--demo-scale") {
            o.demoScale = true;
        } else if (arg == "--format" || arg.starts_with("--format=")) {
            const auto value = valueOf("--format");
            if (!value) return Failure{"--format needs a value; " + std::string(kAnalyzeUsage)};
            // A name that enumFromString does not know gives nullopt, which is reported with the
            // accepted names.
            o.format = core::enumFromString<core::ScriptFormat>(*value);
            if (!o.format)
                return Failure{"unknown format \"" + *value +
                               "\" (use fountain, fdx, plaintext or pdf-text)"};
        } else if (arg == "--pages" || arg.starts_with("--pages=")) {
            const auto value = valueOf("--pages");
            if (!value) return Failure{"--pages needs a value; " + std::string(kAnalyzeUsage)};
            o.pages = core::enumFromString<core::PageLength>(*value);
            if (!o.pages)
                return Failure{"unknown page length \"" + *value + "\" (use typeset or estimate)"};
        } else if (arg == "--title" || arg.starts_with("--title=")) {
            const auto value = valueOf("--title");
            if (!value) return Failure{"--title needs a value; " + std::string(kAnalyzeUsage)};
            o.title = *value;
        } else if (arg == "--project" || arg.starts_with("--project=")) {
            const auto value = valueOf("--project");
            if (!value) return Failure{"--project needs a value; " + std::string(kAnalyzeUsage)};
            o.projectFile = *value;
        } else if (arg == "--export" || arg.starts_with("--export=")) {
            const auto value = valueOf("--export");
            // Unlike --title, an empty value is refused here and for --compare.
            if (!value || value->empty())
                return Failure{"--export needs a folder; " + std::string(kAnalyzeUsage)};
            o.exportDir = *value;
        } else if (arg == "--compare" || arg.starts_with("--compare=")) {
            const auto value = valueOf("--compare");
            if (!value || value->empty())
                return Failure{"--compare needs the earlier draft's file; " +
                               std::string(kAnalyzeUsage)};
            o.compareFile = *value;
        } else if (arg.starts_with("-") && arg != "-") {
            return Failure{"unknown option " + arg + "; " + kAnalyzeUsage};
        } else if (haveFile) {
            return Failure{"only one FILE may be given; " + std::string(kAnalyzeUsage)};
        } else {
            o.file = arg;
            haveFile = true;
        }
    }
    // Options alone, with no positional argument, fail here.
    if (!haveFile) return Failure{std::string("missing FILE; ") + kAnalyzeUsage};
    return o;
}

// A PDF script (by format) is read through the host's PDF text extraction, its pages measured.
// Otherwise only a regular file of at most the script limit is read (a pipe or a device such as
// /dev/zero is refused unread).
std::variant<host::PdfScript, Failure> readTextFile(const std::string& path, bool pdf) {
    std::error_code ec;
    // The error_code overload does not throw, so a missing path falls through to the reader, which
    // gives its own message.
    if (std::filesystem::is_directory(path, ec))
        return Failure{"cannot read " + path + ": it is a directory"};
    if (pdf) {
        try {
            // Extraction errors become Failure messages instead of escaping.
            return host::extract_pdf_script_path(path);
        } catch (const host::IntakeError& e) {
            return Failure{"cannot read " + path + ": " + e.what()};
        }
    }
    host::FileBytes file = host::readFileBytes(path);
    if (!file.ok) return Failure{"cannot read " + path + ": " + file.error};
    std::string text(file.bytes.begin(), file.bytes.end());
    // Releases the byte buffer now that the text holds a copy, so the file is not kept in memory
    // twice.
    file.bytes = {};
    // A NUL byte or invalid UTF-8 is taken as a sign of binary data, and the message points to the
    // PDF route.
    if (text.find('\0') != std::string::npos || !core::isValidUtf8(text)) {
        return Failure{
            path +
            " is not a text file (binary data or invalid UTF-8); a PDF script needs a .pdf "
            "name or --format pdf-text"};
    }
    // As in the application, blank text is refused before any analysis runs.
    if (core::trimJs(text).empty()) return Failure{path + " holds no script text (it is blank)"};
    // Text input carries no printed page measurements.
    return host::PdfScript{std::move(text), nullptr};
}

std::string fileNameOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    // A path with an empty filename part, such as one ending in a separator, is shown whole.
    return name.empty() ? path : name;
}

void printSummary(std::ostream& out, const core::Project& project, const core::Breakdown& b,
                  const core::MethodologyPlan& plan) {
    out << project.title << '\n';
    // The file line appears only when the project records a script.
    if (project.script) {
        out << "File: " << project.script->fileName << " (" << core::toString(b.format) << ")\n";
    }
    out << "Scenes: " << b.scenes.size() << '\n';
    out << "Pages: " << b.pageCount << " (" << b.stats.estimatedPageEighthsTotal << " eighths)\n";
    out << "Page length: " << core::toString(b.pageLength) << " (" << b.pageCounts.typeset
        << " pp typeset \u00b7 " << b.pageCounts.estimate << " pp estimate)\n";
    out << "Characters: " << b.characters.size() << '\n';
    out << "Locations: " << b.locations.size() << '\n';
    if (b.warnings.empty()) {
        out << "Warnings: none\n";
    } else {
        out << "Warnings: " << b.warnings.size() << '\n';
        for (const std::string& w : b.warnings) out << "  - " << w << '\n';
    }
    out << "Methodology: " << plan.summary.headline << '\n';
}

// "Budget: traditional $1,176,299 · hybrid $1,162,776 · savings $13,523 (1.1%)".
void printBudgetSummary(std::ostream& out, const core::Budget& budget) {
    const core::BudgetTotals& t = budget.totals;
    char pct[32];
    // The percentage is written with one decimal, e.g. 1.1. to_chars writes no terminator, so the
    // string is cut at end.ptr.
    const auto end =
        std::to_chars(pct, pct + sizeof pct, t.savingsPct, std::chars_format::fixed, 1);
    out << "Budget: traditional " << core::formatMoney(static_cast<double>(t.traditional))
        << " · hybrid " << core::formatMoney(static_cast<double>(t.hybrid)) << " · savings "
        << core::formatMoney(static_cast<double>(t.savings)) << " (" << std::string(pct, end.ptr)
        << "%)\n";
}

// "Methodology counts: 5 practical · 2 volume · 2 hybrid · 0 AI assist" and the shoot days.
void printPlanFigures(std::ostream& out, const core::MethodologyPlan& plan,
                      const core::Budget& budget) {
    const auto& c = plan.summary.counts;
    out << "Methodology counts: " << c.practical << " practical · " << c.volume << " volume · "
        << c.hybrid << " hybrid · " << c.aiAssist << " AI assist\n";
    const core::BudgetSchedule& d = budget.schedule;
    out << "Shoot days: traditional " << d.traditionalShootDays << " · hybrid "
        << d.hybridPracticalDays << " practical + " << d.hybridVolumeDays << " volume\n";
}

// "Top stage: {name}" of the first match that qualifies, or that none does.
void printTopStage(std::ostream& out, const workspace::StageMatchList& stages) {
    // Goes through the list in its given order and prints the first match that is not
    // disqualified.
    for (const core::StageMatch& match : stages) {
        if (match.disqualified) continue;
        out << "Top stage: " << match.option.name << " (" << match.option.city << ", fit "
            << match.fitScore << ")\n";
        return;
    }
    out << "Top stage: none qualifies\n";
}

// "Budget band: low" (the strategy's band).
void printBand(std::ostream& out, const core::Strategy& strategy) {
    out << "Budget band: " << core::toString(strategy.budgetBand) << "\n";
}

// One draft run through the same store and operations as the window, over storage that lives
// only for this run.
struct DraftRun {
    // Members are initialised in declaration order, so memory and storage exist before the store
    // receives a reference to storage. Moving store above them would hand it an unconstructed
    // object.
    DraftRun(const core::Clock& clock, core::Random& random)
        : store(clock, random, storage, nullptr) {}
    workspace::InMemoryKeyValueStore memory;
    workspace::SharedUserStorage storage{memory};
    workspace::ProjectStore store;
    // The raw text and format are kept so a draft comparison can re-read the scenes.
    std::string text;
    core::ScriptFormat format = core::ScriptFormat::Fountain;
};

// Reads and runs `path`; on failure says why on `err` and gives the exit code in `exitCode`.
std::unique_ptr<DraftRun> runDraft(const std::string& path, const Options& options,
                                   const std::optional<core::Project>& settings,
                                   const core::Clock& clock, core::Random& random,
                                   std::ostream& err, int& exitCode) {
    const std::string fileName = fileNameOf(path);
    // --format overrides the format inferred from the file name, for both drafts alike.
    const core::ScriptFormat format = options.format.value_or(core::formatFromFileName(fileName));
    auto read = readTextFile(path, format == core::ScriptFormat::PdfText);
    if (const auto* f = std::get_if<Failure>(&read)) {
        err << "analyze: " << f->message << '\n';
        exitCode = 2;
        return nullptr;
    }
    host::PdfScript& script = std::get<host::PdfScript>(read);
    auto run = std::make_unique<DraftRun>(clock, random);
    run->format = format;
    // Settings first, then the title, so --title overrides the title in the settings file.
    if (settings) run->store.setProject(*settings);
    if (options.title) run->store.setProjectTitle(*options.title);
    // Pages are typeset unless asked otherwise; the demo's own text keeps its estimate.
    std::optional<core::PageLength> pageLength = options.pages;
    // An explicit --pages always wins. Otherwise the page length is typeset, except for the demo
    // screenplay, which is left to the store's own default.
    if (!pageLength && !core::isDemoScreenplay(script.text)) pageLength = core::PageLength::Typeset;
    // autoRun makes loadScript run the whole pipeline, so its result can be checked at once.
    run->store.loadScript(script.text, format, fileName,
                          {.autoRun = true,
                           .scaleDemo = options.demoScale,
                           .pageLength = pageLength,
                           .printed = script.printed});
    // The text is moved only after loadScript has read it.
    run->text = std::move(script.text);
    if (!run->store.state().result) {
        // Prefers the store's own error, falling back to the generic pipeline message.
        err << "analyze: "
            << run->store.state().error.value_or(std::string(workspace::kPipelineFailed)) << '\n';
        exitCode = 1;
        return nullptr;
    }
    return run;
}

// Raw pointers into the run's result; they are valid only while the DraftRun lives.
core::DraftResults resultsOf(const DraftRun& run) {
    const workspace::PipelineResult& r = *run.store.state().result;
    return {r.breakdown.get(), r.plan.get(), r.budget.get()};
}

}  // namespace

int runAnalyze(int argc, char** argv, std::ostream& out, std::ostream& err) {
    const auto parsed = parseOptions(argc, argv);
    if (const auto* f = std::get_if<Failure>(&parsed)) {
        err << "analyze: " << f->message << '\n';
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    // The variant holds a message when SOURCE_DATE_EPOCH cannot be used, and otherwise an optional
    // time.
    const auto sourceDate = sourceDateEpochMs();
    if (const auto* problem = std::get_if<std::string>(&sourceDate)) {
        err << "analyze: " << *problem << '\n';
        return 2;
    }
    std::optional<core::Project> settings;
    if (options.projectFile) {
        try {
            // A settings file that cannot be read or parsed ends the run with exit code 2.
            settings = readProjectSettings(*options.projectFile);
        } catch (const std::runtime_error& e) {
            err << "analyze: " << e.what() << '\n';
            return 2;
        }
    }

    // SOURCE_DATE_EPOCH, when set, makes the run and its exports reproducible.
    const ProgramClock clock(std::get<std::optional<std::int64_t>>(sourceDate));
    host::SystemRandom random;
    int exitCode = 0;
    // The current draft runs first, so its failure is reported before the earlier file is even
    // read. Both drafts share the clock and the random source.
    const auto draft = runDraft(options.file, options, settings, clock, random, err, exitCode);
    if (!draft) return exitCode;
    std::unique_ptr<DraftRun> earlier;
    if (options.compareFile) {
        earlier = runDraft(*options.compareFile, options, settings, clock, random, err, exitCode);
        if (!earlier) return exitCode;
    }
    std::optional<core::RevisionReport> comparison;
    if (earlier) {
        // Scenes are matched on a fresh reading of each draft's text, while the figures come from
        // each draft's pipeline results.
        const auto oldScenes = core::draftScenes(earlier->text, earlier->format);
        const auto newScenes = core::draftScenes(draft->text, draft->format);
        comparison =
            core::revisionReport(oldScenes, newScenes, core::matchScenes(oldScenes, newScenes),
                                 resultsOf(*earlier), resultsOf(*draft));
    }
    workspace::ProjectStore& store = draft->store;
    const workspace::ProjectState& state = store.state();
    const workspace::PipelineResult& result = *state.result;
    if (options.json) {
        // Without a comparison, a null Json is passed.
        writeAnalyzeJson(out, state,
                         comparison ? core::revisionReportJson(*comparison) : core::Json());
        out << '\n';
    } else {
        printSummary(out, state.project, *result.breakdown, *result.plan);
        printPlanFigures(out, *result.plan, *result.budget);
        printBudgetSummary(out, *result.budget);
        printTopStage(out, *result.stages);
        printBand(out, *result.strategy);
        if (comparison) out << '\n' << core::revisionReportText(*comparison);
    }
    if (options.exportDir) {
        // With --json the paths go to the error stream so that the output stays one document.
        std::ostream& listing = options.json ? err : out;
        try {
            // The export moment comes from the same clock, so SOURCE_DATE_EPOCH fixes the exports
            // too.
            for (const auto& path :
                 writeAllExports(store, *options.exportDir, host::exportMomentAt(clock.nowMs())))
                listing << path.string() << '\n';
        } catch (const std::runtime_error& e) {
            // Whatever was already printed is flushed before the error message, so it comes out
            // first.
            out.flush();
            err << "analyze: export failed: " << e.what() << '\n';
            return 1;
        }
    }
    out.flush();
    return 0;
}

}  // namespace orvex::app::cli
