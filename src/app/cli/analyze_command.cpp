#include "app/cli/analyze_command.hpp"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/cli/system_clock.hpp"
#include "core/analysis/demo_rescale.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "core/analysis/script_format.hpp"
#include "core/common/money.hpp"
#include "core/common/time_format.hpp"
#include "core/common/utf8.hpp"
#include "core/economics/budget.hpp"
#include "host/intake/pdf_extraction.hpp"

namespace orvex::app::cli {

namespace {

constexpr const char* kUsage =
    "usage: orvex-studio analyze FILE [--format fountain|fdx|plaintext|pdf-text] [--title T] "
    "[--json] [--demo-scale]";

struct Options {
    std::string file;
    std::optional<core::ScriptFormat> format;
    std::optional<std::string> title;
    bool json = false;
    bool demoScale = false;  // stretch the demo screenplay to feature length before planning
};

struct Failure {
    std::string message;
};

// Parses the arguments; a failure carries the one-line message.
std::variant<Options, Failure> parseOptions(int argc, char** argv) {
    Options o;
    bool haveFile = false;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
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
            if (!value) return Failure{"--format needs a value; " + std::string(kUsage)};
            o.format = core::enumFromString<core::ScriptFormat>(*value);
            if (!o.format)
                return Failure{"unknown format \"" + *value +
                               "\" (use fountain, fdx, plaintext or pdf-text)"};
        } else if (arg == "--title" || arg.starts_with("--title=")) {
            const auto value = valueOf("--title");
            if (!value) return Failure{"--title needs a value; " + std::string(kUsage)};
            o.title = *value;
        } else if (arg.starts_with("-") && arg != "-") {
            return Failure{"unknown option " + arg + "; " + kUsage};
        } else if (haveFile) {
            return Failure{"only one FILE may be given; " + std::string(kUsage)};
        } else {
            o.file = arg;
            haveFile = true;
        }
    }
    if (!haveFile) return Failure{std::string("missing FILE; ") + kUsage};
    return o;
}

// A PDF script (by format) is read through the host's PDF text extraction.
std::variant<std::string, Failure> readTextFile(const std::string& path, bool pdf) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return Failure{"cannot read " + path + ": it is a directory"};
    if (pdf) {
        try {
            return host::extract_pdf_from_path(path);
        } catch (const host::IntakeError& e) {
            return Failure{"cannot read " + path + ": " + e.what()};
        }
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failure{"cannot read " + path + ": " + std::strerror(errno)};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return Failure{"cannot read " + path + ": " + std::strerror(errno)};
    std::string text = std::move(bytes).str();
    if (text.find('\0') != std::string::npos || !core::isValidUtf8(text)) {
        return Failure{path +
                       " is not a text file (binary data or invalid UTF-8); a PDF script needs a .pdf "
                       "name or --format pdf-text"};
    }
    // As in the application, blank text is refused before any analysis runs.
    if (core::trimJs(text).empty()) return Failure{path + " holds no script text (it is blank)"};
    return text;
}

std::string fileNameOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return name.empty() ? path : name;
}

void printSummary(std::ostream& out, const core::Project& project, const core::Breakdown& b,
                  const core::MethodologyPlan& plan) {
    out << project.title << '\n';
    if (project.script) {
        out << "File: " << project.script->fileName << " (" << core::toString(b.format) << ")\n";
    }
    out << "Scenes: " << b.scenes.size() << '\n';
    out << "Pages: " << b.pageCount << " (" << b.stats.estimatedPageEighthsTotal << " eighths)\n";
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

core::Budget budgetOf(const AnalyzeRun& run) {
    return core::buildBudget(run.breakdown, run.plan, core::kRateCard, run.project, run.clock);
}

// "Budget: traditional $1,176,299 · hybrid $1,162,776 · savings $13,523 (1.1%)".
void printBudgetSummary(std::ostream& out, const core::Budget& budget) {
    const core::BudgetTotals& t = budget.totals;
    char pct[32];
    const auto end =
        std::to_chars(pct, pct + sizeof pct, t.savingsPct, std::chars_format::fixed, 1);
    out << "Budget: traditional " << core::formatMoney(static_cast<double>(t.traditional))
        << " · hybrid " << core::formatMoney(static_cast<double>(t.hybrid)) << " · savings "
        << core::formatMoney(static_cast<double>(t.savings)) << " (" << std::string(pct, end.ptr)
        << "%)\n";
}

}  // namespace

core::Json analyzeResultJson(const AnalyzeRun& run) {
    core::Json result = core::Json::object();
    result["breakdown"] = run.breakdown;
    result["plan"] = run.plan;
    result["budget"] = budgetOf(run);
    return result;
}

int runAnalyze(int argc, char** argv, std::ostream& out, std::ostream& err) {
    const auto parsed = parseOptions(argc, argv);
    if (const auto* f = std::get_if<Failure>(&parsed)) {
        err << "analyze: " << f->message << '\n';
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    const auto read = readTextFile(options.file, options.format.value_or(core::formatFromFileName(
                                                     options.file)) == core::ScriptFormat::PdfText);
    if (const auto* f = std::get_if<Failure>(&read)) {
        err << "analyze: " << f->message << '\n';
        return 2;
    }
    const std::string& text = std::get<std::string>(read);

    const SystemClock clock;
    const std::string fileName = fileNameOf(options.file);
    const core::ScriptFormat format = options.format.value_or(core::formatFromFileName(fileName));
    core::Project project =
        core::makeNewProject(core::isoNow(clock), core::base36Time(clock), options.title);
    core::Breakdown breakdown = core::analyse(text, format, project.id, clock);
    if (options.demoScale) breakdown = core::rescaleDemo(breakdown);
    core::MethodologyPlan plan = core::planMethodology(breakdown, project.preferences,
                                                       core::planningContextFor(project), clock);
    project.script = core::ScriptInfo{fileName, format, breakdown.pageCount, breakdown.parsedAt};
    project.updatedAt = breakdown.parsedAt;

    const AnalyzeRun run{std::move(project), std::move(breakdown), std::move(plan), clock};
    if (options.json) {
        out << core::dumpPretty(analyzeResultJson(run)) << '\n';
    } else {
        printSummary(out, run.project, run.breakdown, run.plan);
        printBudgetSummary(out, budgetOf(run));
    }
    out.flush();
    return 0;
}

}  // namespace orvex::app::cli
