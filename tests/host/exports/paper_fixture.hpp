#pragma once
// A screenplay's paperwork inputs for the PDF tests: the breakdown with its elements and numbered
// cast, the plan, and (when a test sets it) the schedule.

#include <fstream>
#include <sstream>
#include <string>

#include "core/analysis/elements.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "core/exports/paperwork.hpp"
#include "core/schedule/schedule.hpp"

namespace orvex::host::testing {

inline const core::FixedClock kPaperClock(1'765'000'000'000);

struct Paper {
    core::Project project;
    core::Breakdown breakdown;
    core::MethodologyPlan plan;
    core::Schedule schedule;
    bool scheduled = false;
    core::PaperworkInputs inputs() const {
        return {&project, &breakdown, &plan, {}, scheduled ? &schedule : nullptr};
    }
};

inline Paper paperOf(const std::string& script) {
    Paper p;
    p.project.title = "The Ledger of the Sea";
    const core::Breakdown raw =
        core::analyse(script, core::ScriptFormat::Fountain, "prj", kPaperClock);
    p.plan = core::planMethodology(raw, p.project.preferences, {}, kPaperClock);
    core::CastNumbers numbers;
    p.breakdown = core::withPaperwork(raw, p.plan, {}, numbers);
    return p;
}

inline std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline Paper demoPaper() {
    return paperOf(fileText(std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain"));
}

}  // namespace orvex::host::testing
