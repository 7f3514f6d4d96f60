#include "app/cli/analyze_json.hpp"

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>

#include "core/economics/rate_card.hpp"
#include "core/schedule/schedule.hpp"

namespace orvex::app::cli {

namespace {

using core::Json;

std::string indent(int level) {
    return std::string(static_cast<std::size_t>(level) * 2, ' ');
}

// `value` as dumpPretty writes it when nested `level` deep: its first line where the caller
// stands, the following lines indented by the level.
void writeNested(std::ostream& out, const Json& value, int level) {
    const std::string text = core::dumpPretty(value);
    const std::string pad = "\n" + indent(level);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        out.write(text.data() + start, static_cast<std::streamsize>(end - start));
        out << pad;
    }
    out.write(text.data() + start, static_cast<std::streamsize>(text.size() - start));
}

// A record with a scene list: its other fields in order, and the scenes written one at a time in
// the list's place.
template <class Record>
void writeWithScenes(std::ostream& out, const Record& record, int level) {
    const auto& scenes = record.scenes;
    const Json shell = workspace::shellJson(record);
    out << "{";
    bool first = true;
    for (const auto& [key, value] : shell.items()) {
        out << (first ? "\n" : ",\n") << indent(level + 1) << Json(key).dump() << ": ";
        first = false;
        if (key != "scenes") {
            writeNested(out, value, level + 1);
        } else if (scenes.empty()) {
            out << "[]";
        } else {
            out << "[";
            for (std::size_t i = 0; i < scenes.size(); ++i) {
                out << (i == 0 ? "\n" : ",\n") << indent(level + 2);
                writeNested(out, Json(scenes[i]), level + 2);
            }
            out << "\n" << indent(level + 1) << "]";
        }
    }
    out << "\n" << indent(level) << "}";
}

// The optimised shooting schedule. Untouched by the producer, it is the one the project already
// holds (searched with the fixed step count, so the same script gives the same schedule, and not
// searched twice). Otherwise it is searched again here, with a two-second stop so that a run on a
// slow machine does not wait on it.
core::Schedule analyzeSchedule(const workspace::ProjectState& state) {
    if (state.schedule && state.scheduleEdits == core::ScheduleEdits{}) return *state.schedule;
    const workspace::PipelineResult& r = *state.result;
    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    core::ScheduleSearchLimit limit;
    limit.outOfTime = [stop] { return std::chrono::steady_clock::now() >= stop; };
    return core::optimiseSchedule(
        core::scheduleInputFor(*r.breakdown, *r.plan, *r.budget, core::kRateCard), {}, limit);
}

}  // namespace

void writeAnalyzeJson(std::ostream& out, const workspace::ProjectState& state,
                      const Json& comparison) {
    if (!state.result) {
        out << "{}";
        return;
    }
    const workspace::PipelineResult& r = *state.result;
    const auto member = [&out](std::string_view key, bool first) {
        out << (first ? "{\n" : ",\n") << indent(1) << '"' << key << "\": ";
    };
    member("pageLength", true);
    out << Json(core::pageLengthOf(state.project)).dump();
    member("breakdown", false);
    writeWithScenes(out, *r.breakdown, 1);
    member("plan", false);
    writeWithScenes(out, *r.plan, 1);
    member("budget", false);
    writeNested(out, Json(*r.budget), 1);
    member("stages", false);
    writeNested(out, Json(*r.stages), 1);
    member("strategy", false);
    writeNested(out, Json(*r.strategy), 1);
    member("schedule", false);
    writeNested(out, Json(analyzeSchedule(state)), 1);
    member("previz", false);
    writeNested(out, state.previz ? Json(*state.previz) : Json(), 1);
    if (!comparison.is_null()) {
        member("comparison", false);
        writeNested(out, comparison, 1);
    }
    out << "\n}";
}

}  // namespace orvex::app::cli
