// The project store: the stripboard. The schedule is remade from the breakdown, the plan, the
// budget's priced days and the producer's edits whenever one of them changes; her moves, locks
// and re-optimisations are kept with the project and can be taken back one by one.
#include <algorithm>
#include <stdexcept>

#include "core/economics/rate_card.hpp"
#include "core/economics/scheduled_budget.hpp"
#include "core/economics/stage_catalog.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {

namespace {

// Limit on the schedule undo stack. changeScheduleEdits drops the oldest entry once the stack
// grows past it, so the 51st edit forgets the first.
constexpr std::size_t kScheduleUndoDepth = 50;

}  // namespace

// Dereferences the result and its breakdown, plan and budget with no checks. The methods below
// call it only after finding a schedule, and refreshSchedule calls it only after its own null
// checks.
core::ScheduleInput ProjectStore::scheduleInputOf(const ProjectState& s) const {
    const PipelineResult& r = *s.result;
    return core::scheduleInputFor(*r.breakdown, *r.plan, *r.budget, core::kRateCard);
}

void ProjectStore::refreshSchedule(ProjectState& s) {
    // The undo depth is copied into the state before the early return, so a state without a
    // schedule still reports how many edits can be taken back.
    s.scheduleUndoDepth = scheduleUndoDepth();
    // If any of the four inputs is missing there is nothing to lay out, and the schedule is
    // cleared so a stale one is not kept.
    if (!s.result || !s.result->breakdown || !s.result->plan || !s.result->budget) {
        s.schedule.reset();
        return;
    }
    // This compares pointers against the published state, not contents. The held schedule is
    // reused only when s still shares it with state_ and the same breakdown, plan, budget schedule
    // and equal edits stand behind it, which skips the costly editedSchedule run.
    const bool sameBasis = s.schedule && state_.result && state_.schedule == s.schedule &&
                           state_.result->breakdown == s.result->breakdown &&
                           state_.result->plan == s.result->plan && state_.result->budget &&
                           state_.result->budget->schedule == s.result->budget->schedule &&
                           state_.scheduleEdits == s.scheduleEdits;
    if (sameBasis) return;
    // Otherwise the schedule is rebuilt from fresh input, with the producer's edits replayed over
    // it.
    s.schedule = std::make_shared<const core::Schedule>(
        core::editedSchedule(scheduleInputOf(s), s.scheduleEdits));
}

// Lays the schedule out from the given result rather than from s.result, so a result that is still
// being stored is priced by its own days. Only the budget is replaced; the rest of the result
// passes through unchanged.
PipelineResult ProjectStore::priceFromSchedule(PipelineResult result, const ProjectState& s) const {
    const core::Schedule schedule = core::editedSchedule(
        core::scheduleInputFor(*result.breakdown, *result.plan, *result.budget, core::kRateCard),
        s.scheduleEdits);
    core::ScheduledDays days;
    // Counts days by kind. For example, days Wall, Practical, Wall give wallDays 2 and
    // practicalDays 1.
    for (const core::ShootDay& d : schedule.days) {
        (d.kind == core::ShootDayKind::Wall ? days.wallDays : days.practicalDays) += 1;
    }
    days.companyMoves = schedule.objective.companyMoves;
    // With no selected stage, the scheduled budget is built with a null stage.
    const core::StageOption* stage =
        s.selectedStageId ? core::findStage(*s.selectedStageId) : nullptr;
    result.budget = std::make_shared<const core::Budget>(core::buildScheduledBudget(
        *result.breakdown, *result.plan, core::kRateCard, s.project, clock_, stage, days));
    return result;
}

void ProjectStore::changeScheduleEdits(core::ScheduleEdits edits) {
    // An edit equal to the current one changes nothing and pushes nothing, so undo never steps
    // through identical states.
    if (edits == state_.scheduleEdits) return;
    // The edits being replaced are pushed, not the new ones, so undoScheduleEdit returns to them.
    scheduleUndo_.push_back(state_.scheduleEdits);
    if (scheduleUndo_.size() > kScheduleUndoDepth) scheduleUndo_.erase(scheduleUndo_.begin());
    // If either the old or the new edits price from the schedule, the budget depends on which
    // edits hold. Turning the flag off therefore also reprices, back to the base budget.
    const bool priced = edits.priceFromSchedule || state_.scheduleEdits.priceFromSchedule;
    ProjectState next = state_;
    next.scheduleEdits = std::move(edits);
    // A priced schedule moves the budget with it: the base budget is priced again.
    if (priced && next.result) {
        // Keeps the current ledger and cost optimisation. Both are dereferenced here, so they must
        // be set whenever result is.
        storeResult(next, priceAtStage(*next.result, next.selectedStageId, next.project, clock_),
                    *next.producerLedger, *next.costOptimization);
    }
    markDirty(next);
    publish(std::move(next));
}

void ProjectStore::setPriceFromSchedule(bool on) {
    // Needs a result. Setting the flag to the value it already has returns before anything reaches
    // the undo stack.
    if (!state_.result || on == state_.scheduleEdits.priceFromSchedule) return;
    core::ScheduleEdits edits = state_.scheduleEdits;
    edits.priceFromSchedule = on;
    changeScheduleEdits(std::move(edits));
}

void ProjectStore::moveScheduleStrip(const std::string& sceneId, int day, int position) {
    if (!state_.schedule) return;
    core::StripMove move =
        core::moveStrip(scheduleInputOf(state_), *state_.schedule, sceneId, day, position);
    // A refused move throws with the refusal text and leaves the edits and the undo stack as they
    // were.
    if (move.refusal) throw std::invalid_argument(*move.refusal);
    core::ScheduleEdits edits = state_.scheduleEdits;
    // The move returns a whole layout, which replaces the previous one.
    edits.layout = std::move(move.layout);
    changeScheduleEdits(std::move(edits));
}

void ProjectStore::setScheduleStripLocked(const std::string& sceneId, bool locked) {
    if (!state_.schedule) return;
    core::ScheduleEdits edits = state_.scheduleEdits;
    const bool isLocked =
        std::find(edits.locked.begin(), edits.locked.end(), sceneId) != edits.locked.end();
    // Locking a strip that is already locked, or unlocking one that is not, does nothing.
    if (isLocked == locked) return;
    if (locked) {
        // Only a scene that stands on some day of the current schedule can be locked.
        const bool onBoard = std::any_of(
            state_.schedule->days.begin(), state_.schedule->days.end(), [&](const auto& d) {
                return std::find(d.sceneIds.begin(), d.sceneIds.end(), sceneId) != d.sceneIds.end();
            });
        if (!onBoard)
            throw std::invalid_argument("There is no scene " + sceneId + " on the schedule.");
        edits.locked.push_back(sceneId);
    } else {
        std::erase(edits.locked, sceneId);
    }
    // A lock holds the strip on the day it stands on now.
    if (!edits.layout) {
        // With no layout yet, today's days are frozen into one. Unlocking also freezes the layout
        // this way.
        edits.layout.emplace();
        for (const core::ShootDay& d : state_.schedule->days) edits.layout->push_back(d.sceneIds);
    }
    changeScheduleEdits(std::move(edits));
}

// The re-optimised days are stored as an explicit layout, so a re-optimisation goes through
// changeScheduleEdits and can be undone like a move.
void ProjectStore::reoptimiseSchedule() {
    if (!state_.schedule) return;
    const core::Schedule fresh = core::reoptimisedSchedule(
        scheduleInputOf(state_), *state_.schedule, state_.scheduleEdits.locked);
    core::ScheduleEdits edits = state_.scheduleEdits;
    edits.layout.emplace();
    for (const core::ShootDay& d : fresh.days) edits.layout->push_back(d.sceneIds);
    changeScheduleEdits(std::move(edits));
}

// Restores the edits that stood before the last change. The undo itself is not pushed anywhere, so
// it cannot be redone.
void ProjectStore::undoScheduleEdit() {
    if (scheduleUndo_.empty()) return;
    ProjectState next = state_;
    next.scheduleEdits = std::move(scheduleUndo_.back());
    scheduleUndo_.pop_back();
    markDirty(next);
    publish(std::move(next));
}

}  // namespace orvex::workspace
