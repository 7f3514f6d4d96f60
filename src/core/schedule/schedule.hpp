#pragma once
// The shooting schedule: scenes put on shoot days (a stripboard), each day's pages, hours and
// company moves, and the cast's day-out-of-days. Built by a deterministic local search over the
// order of strips, within the budget's page rates and the night-turnaround rule. A scene longer
// than a day at its rate continues over the next days, each part at most a day's work.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/common/enum_json.hpp"
#include "core/common/json.hpp"

namespace orvex::core {

struct Budget;
struct RateCard;

// Practical days shoot on location or set; wall days on the LED volume (VOLUME and HYBRID).
enum class ShootDayKind { Practical, Wall };
ORVEX_DECLARE_WIRE_ENUM(ShootDayKind)

// A scene longer than a day at its page rate is shot over consecutive days: the part of it one
// day shoots ("pt 2/3"), with that part's eighths.
struct ScenePart {
    std::string sceneId;
    int part = 1;
    int of = 1;
    int pageEighths = 0;
    bool operator==(const ScenePart&) const = default;
};

struct ShootDay {
    int number = 0;
    ShootDayKind kind = ShootDayKind::Practical;
    std::vector<std::string> sceneIds;  // in shooting order
    int pageEighths = 0;
    double hours = 0;        // one decimal
    int companyMoves = 0;    // location changes within the day and from the day before
    bool night = false;      // every scene of the day is a night scene
    bool afterRest = false;  // a rest day comes before it
    // The scenes of the day shot in parts (each also in sceneIds); empty when none is.
    std::vector<ScenePart> parts;
    bool operator==(const ShootDay&) const = default;
};

// One cast member's row: a code per shoot day ("SW", "W", "H", "WF", "SWF", or "" off the show).
struct DayOutOfDaysRow {
    int castNumber = 0;
    std::string name;
    std::vector<std::string> codes;
    int workDays = 0;
    int holdDays = 0;
    bool operator==(const DayOutOfDaysRow&) const = default;
};

struct ScheduleFigures {
    int days = 0;
    int companyMoves = 0;
    int holdDays = 0;
    bool operator==(const ScheduleFigures&) const = default;
};

struct ScheduleObjective {
    int days = 0;
    int companyMoves = 0;
    int holdDays = 0;
    ScheduleFigures baseline;    // location order, then time of day, packed day by day
    ScheduleFigures lowerBound;  // the budget's days and sites − 1 moves; no holds
    bool operator==(const ScheduleObjective&) const = default;
};

struct Schedule {
    std::vector<ShootDay> days;
    std::vector<DayOutOfDaysRow> dayOutOfDays;
    ScheduleObjective objective;
    int pricedPracticalDays = 0;
    int pricedWallDays = 0;
    int restDays = 0;
    // Says how many more days than the budget prices the schedule needs, and why; absent when
    // it fits.
    std::optional<std::string> shortfall;
    bool operator==(const Schedule&) const = default;
};

// What the scheduler reads: the breakdown, each scene's effective methodology, the budget's
// priced days and the page rates it prices them at.
struct ScheduleInput {
    const Breakdown* breakdown = nullptr;
    std::vector<Methodology> methods;  // per breakdown scene
    int pricedPracticalDays = 0;
    int pricedWallDays = 0;
    PagesPerDay rates = kPagesPerDay;
};

ScheduleInput scheduleInputFor(const Breakdown& breakdown, const MethodologyPlan& plan,
                               const Budget& budget, const RateCard& card);

// A strip the producer has pinned to a shoot day (numbered from 1).
struct LockedStrip {
    std::string sceneId;
    int day = 1;
    bool operator==(const LockedStrip&) const = default;
};

// How long the search may run: a fixed number of steps (so the same input gives the same
// schedule), and a stop asked between steps when time is up.
struct ScheduleSearchLimit {
    int steps = 150000;
    std::function<bool()> outOfTime;
};

// The optimised schedule, with locked strips on their days.
Schedule optimiseSchedule(const ScheduleInput& input, const std::vector<LockedStrip>& locks = {},
                          const ScheduleSearchLimit& limit = {});

// The greedy baseline: practical scenes in location order, then time of day, then the wall's
// environments; packed day by day.
Schedule baselineSchedule(const ScheduleInput& input);

// A schedule laid out as given (days of scene ids, in shooting order), with its figures. Scenes
// no longer in the breakdown are left out, days left empty disappear, and scenes the layout does
// not hold are placed by the optimiser around the laid-out ones.
Schedule arrangedSchedule(const ScheduleInput& input,
                          const std::vector<std::vector<std::string>>& layout,
                          const ScheduleSearchLimit& limit = {});

// The producer's work on the stripboard, kept with the project: her layout of days (absent until
// she first moves, locks or re-optimises), the strips she locked, and whether the budget prices
// this schedule's shoot days and company moves.
struct ScheduleEdits {
    std::optional<std::vector<std::vector<std::string>>> layout;
    std::vector<std::string> locked;
    bool priceFromSchedule = false;
    bool operator==(const ScheduleEdits&) const = default;
};

// The schedule the edits give: the layout with its figures when there is one, else the
// optimiser's schedule.
Schedule editedSchedule(const ScheduleInput& input, const ScheduleEdits& edits,
                        const ScheduleSearchLimit& limit = {});

// The layout after a strip moves to a day (from 1; one past the last day makes a new day) at a
// position in it, or the reason it cannot go there.
struct StripMove {
    std::vector<std::vector<std::string>> layout;
    std::optional<std::string> refusal;
};
StripMove moveStrip(const ScheduleInput& input, const Schedule& schedule,
                    const std::string& sceneId, int day, int position);

// Re-optimises around the locked strips, each kept on the day it stands on now.
Schedule reoptimisedSchedule(const ScheduleInput& input, const Schedule& schedule,
                             const std::vector<std::string>& locked,
                             const ScheduleSearchLimit& limit = {});

// Cast numbers by character name: the cast list's (Character.castNumber) where set, then the
// rest by most scenes, ties by first appearance.
std::map<std::string, int> castNumbersOf(const Breakdown& breakdown);

// A scene's share of a day at its methodology's page rate (complexity-weighted, as the budget
// prices it).
double dayShareOf(const Scene& scene, Methodology method, const PagesPerDay& rates);

bool isWallMethodology(Methodology m);
bool isNightScene(const Scene& scene);

// Field lists in wire order.
// clang-format off
#define ORVEX_FIELDS_ScenePart(F) F(sceneId) F(part) F(of) F(pageEighths)
#define ORVEX_FIELDS_ShootDay(F) \
    F(number) F(kind) F(sceneIds) F(pageEighths) F(hours) F(companyMoves) F(night) F(afterRest) \
    F(parts)
#define ORVEX_FIELDS_DayOutOfDaysRow(F) F(castNumber) F(name) F(codes) F(workDays) F(holdDays)
#define ORVEX_FIELDS_ScheduleFigures(F) F(days) F(companyMoves) F(holdDays)
#define ORVEX_FIELDS_ScheduleObjective(F) \
    F(days) F(companyMoves) F(holdDays) F(baseline) F(lowerBound)
#define ORVEX_FIELDS_Schedule(F) \
    F(days) F(dayOutOfDays) F(objective) F(pricedPracticalDays) F(pricedWallDays) F(restDays) \
    F(shortfall)
#define ORVEX_FIELDS_ScheduleEdits(F) F(layout) F(locked) F(priceFromSchedule)
// clang-format on

ORVEX_DECLARE_JSON(ScheduleEdits)
ORVEX_DECLARE_JSON(ScenePart)
ORVEX_DECLARE_JSON(ShootDay)
ORVEX_DECLARE_JSON(DayOutOfDaysRow)
ORVEX_DECLARE_JSON(ScheduleFigures)
ORVEX_DECLARE_JSON(ScheduleObjective)
ORVEX_DECLARE_JSON(Schedule)

}  // namespace orvex::core
