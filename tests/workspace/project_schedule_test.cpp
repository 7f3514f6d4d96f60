// The store's stripboard: strip moves the rules allow or refuse, locks held through
// re-optimising, undo, and the board kept with the project across a restart.
#include <gtest/gtest.h>

#include <stdexcept>

#include "store_fixture.hpp"

namespace orvex::workspace {
namespace {

using testing::StoreRig;

// Reduces a schedule to its scene ids, day by day, so that two boards compare by strip placement
// alone and other day fields are ignored.
std::vector<std::vector<std::string>> daysOf(const core::Schedule& s) {
    std::vector<std::vector<std::string>> out;
    for (const core::ShootDay& d : s.days) out.push_back(d.sceneIds);
    return out;
}

TEST(ProjectSchedule, MovesLocksReoptimisesUndoesAndKeepsTheBoardAcrossARestart) {
    StoreRig rig;
    rig->setUserScope("usr_7");
    rig.runDemo();
    ASSERT_NE(rig->state().schedule, nullptr);
    // Copied by value, so the board from before any edit stays available after the store swaps in
    // new schedules.
    const core::Schedule fresh = *rig->state().schedule;
    ASSERT_GE(fresh.days.size(), 2u);
    // A fresh run has no saved layout. Only later edits give scheduleEdits one.
    EXPECT_FALSE(rig->state().scheduleEdits.layout.has_value());

    // The first strip goes to a day of its own after the last.
    const std::string moved = fresh.days[0].sceneIds[0];
    // Days are counted from 1, so with N days the number N + 1 names a new day after the last. For
    // example, 3 days give day 4, which holds only the moved strip.
    const int newDay = static_cast<int>(fresh.days.size()) + 1;
    rig->moveScheduleStrip(moved, newDay, 0);
    const core::Schedule afterMove = *rig->state().schedule;
    EXPECT_EQ(afterMove.days.back().sceneIds, std::vector<std::string>{moved});
    EXPECT_EQ(rig->state().scheduleUndoDepth, 1);
    // Day 99 is well past one after the last day, so the move is refused with
    // std::invalid_argument.
    EXPECT_THROW(rig->moveScheduleStrip(moved, 99, 0), std::invalid_argument);

    // Locked on the last day, it stays there when the rest is re-optimised.
    const int lastDay = static_cast<int>(afterMove.days.size());
    rig->setScheduleStripLocked(moved, true);
    rig->reoptimiseSchedule();
    const core::Schedule again = *rig->state().schedule;
    // lastDay is a 1-based day number. Subtracting one gives its index in days.
    EXPECT_EQ(again.days[static_cast<std::size_t>(lastDay - 1)].sceneIds.front(), moved);
    // The move, the lock and the re-optimise each add one undo step, so the depth reaches 3.
    EXPECT_EQ(rig->state().scheduleUndoDepth, 3);

    // One undo takes back only the re-optimise. The board returns to its state after the move, and
    // the lock set before it is still held.
    rig->undoScheduleEdit();
    EXPECT_EQ(daysOf(*rig->state().schedule), daysOf(afterMove));
    EXPECT_EQ(rig->state().scheduleEdits.locked, std::vector<std::string>{moved});

    // Writes the project now instead of waiting on the rig's scheduler, whose tasks run only when
    // asked.
    rig->flushSave();
    const auto board = daysOf(*rig->state().schedule);
    const core::ScheduleEdits edits = rig->state().scheduleEdits;
    // The old store is destroyed before a new one is built over the same storage. The user scope
    // is set again before reset() so that the new store reads the same user's saved project.
    rig.store.reset();
    rig.store = rig.makeStore();
    rig->setUserScope("usr_7");
    rig->reset();
    ASSERT_NE(rig->state().schedule, nullptr);
    EXPECT_EQ(rig->state().scheduleEdits, edits);
    EXPECT_EQ(daysOf(*rig->state().schedule), board);
    // Undo history is not restored across a restart, although the edits and the board are.
    EXPECT_EQ(rig->state().scheduleUndoDepth, 0);
}

// Counts the days of one kind. The budget's hybrid day counts are checked against this.
int daysOfKind(const core::Schedule& s, core::ShootDayKind kind) {
    int n = 0;
    for (const core::ShootDay& d : s.days) n += d.kind == kind ? 1 : 0;
    return n;
}

TEST(ProjectSchedule, PricedFromTheScheduleTheBudgetFollowsItsDaysAndMoves) {
    StoreRig rig;
    rig->setUserScope("usr_7");
    rig.runDemo();
    // The budget's own schedule figures, kept so they can be compared after pricing from the board
    // is switched on and off.
    const core::BudgetSchedule own = rig.result().budget->schedule;
    // A practical strip moved to a day of its own after the last; the budget follows the board.
    const core::Schedule board = *rig->state().schedule;
    std::string practical;
    for (const core::ShootDay& d : board.days) {
        // Keeps the first strip of the last practical day found. An empty string afterwards means
        // the demo board has no practical day.
        if (d.kind == core::ShootDayKind::Practical) practical = d.sceneIds.front();
    }
    ASSERT_FALSE(practical.empty());
    // Switched on before the move, so the move reprices the budget from the edited board.
    rig->setPriceFromSchedule(true);
    rig->moveScheduleStrip(practical, static_cast<int>(board.days.size()) + 1, 0);
    const core::Schedule moved = *rig->state().schedule;
    const core::Budget& budget = *rig.result().budget;
    EXPECT_EQ(budget.schedule.hybridPracticalDays,
              daysOfKind(moved, core::ShootDayKind::Practical));
    EXPECT_EQ(budget.schedule.hybridVolumeDays, daysOfKind(moved, core::ShootDayKind::Wall));
    EXPECT_EQ(budget.schedule.companyMovesHybrid, moved.objective.companyMoves);
    // The extra text after << is printed only if the values are equal. Here they differ, which
    // shows that the budget really switched to the board's figures.
    EXPECT_NE(budget.schedule, own) << "the demo's schedule differs from the budget's own count";
    bool noted = false;
    for (const core::BudgetLineItem& line : budget.lineItems) {
        // Only hybrid line items whose account starts with "2900 " must carry the note, and at
        // least one such line must exist.
        if (line.account.starts_with("2900 ") && line.scenario == core::BudgetScenario::Hybrid) {
            EXPECT_EQ(line.notes, "Shoot days and company moves from the shooting schedule");
            noted = true;
        }
    }
    EXPECT_TRUE(noted);
    EXPECT_TRUE(rig->state().scheduleEdits.priceFromSchedule);

    rig->setPriceFromSchedule(false);
    // Switching pricing off restores the budget's own schedule figures exactly.
    EXPECT_EQ(rig.result().budget->schedule, own);
}

}  // namespace
}  // namespace orvex::workspace
