// The scheduler's hard rules, checked by a rule reader of the test's own on hand-made cases and
// on generated scripts; its goals against the greedy baseline; layouts the producer edited.

#include "core/schedule/schedule.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "core/common/clock.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/rate_card.hpp"

namespace orvex::core {
namespace {

// Test description of one scene. It defaults to one page (8 eighths), practical, at HOUSE, by day,
// with no cast. An empty environment falls back to the location name.
struct SceneSpec {
    int eighths = 8;
    Methodology method = Methodology::Practical;
    std::string location = "HOUSE";
    bool night = false;
    std::vector<std::string> cast;
    std::string environment;
};

// A practical scene at a named location; its environment stays empty, so the location name is
// used.
SceneSpec onLocation(int eighths, std::string location, std::vector<std::string> cast = {},
                     bool night = false) {
    SceneSpec s;
    s.eighths = eighths;
    s.location = std::move(location);
    s.cast = std::move(cast);
    s.night = night;
    return s;
}

// A wall scene in a named environment; its location stays the default HOUSE.
SceneSpec onWall(int eighths, Methodology method, std::string environment) {
    SceneSpec s;
    s.eighths = eighths;
    s.method = method;
    s.environment = std::move(environment);
    return s;
}

// A breakdown and the scheduler's input for it; location groups by location name.
struct Script {
    // Scenes with ids sc_1, sc_2… in list order, location groups, and characters.
    Breakdown breakdown;
    // Scheduler input; its breakdown pointer is left unset here. Each test sets it after the
    // Script is in its final place, because a copied Script would otherwise still point at the
    // source's breakdown.
    ScheduleInput input;
};

Script scriptOf(const std::vector<SceneSpec>& specs, int pricedPractical, int pricedWall) {
    Script s;
    // Location name mapped to its group index; groups are numbered loc_1, loc_2… in the order
    // their names first appear.
    std::map<std::string, int> groupOf;
    std::map<std::string, Character> cast;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const SceneSpec& spec = specs[i];
        Scene scene;
        scene.index = static_cast<int>(i);
        scene.id = "sc_" + std::to_string(i + 1);
        scene.location = spec.location;
        scene.heading = "INT. " + spec.location;
        scene.pageEighths = spec.eighths;
        scene.timeOfDay = spec.night ? TimeOfDay::Night : TimeOfDay::Day;
        scene.characters = spec.cast;
        scene.environmentGroupId = spec.environment.empty() ? spec.location : spec.environment;
        // emplace returns the existing index for a repeated location, so `added` is true only for
        // the first scene at each place.
        const auto [it, added] =
            groupOf.emplace(spec.location, static_cast<int>(s.breakdown.locations.size()));
        if (added) {
            LocationGroup g;
            g.id = "loc_" + std::to_string(it->second + 1);
            g.name = spec.location;
            s.breakdown.locations.push_back(g);
        }
        s.breakdown.locations[it->second].sceneIds.push_back(scene.id);
        for (const std::string& name : spec.cast) {
            Character& c = cast[name];
            // firstSceneIndex is set from the character's first scene in list order; sceneCount
            // counts scenes, not lines.
            if (c.sceneCount == 0) c.firstSceneIndex = scene.index;
            c.name = name;
            ++c.sceneCount;
        }
        s.breakdown.scenes.push_back(scene);
        // methods is indexed in step with breakdown.scenes; ruleBreaks relies on this pairing.
        s.input.methods.push_back(spec.method);
    }
    // Characters are added in std::map order, which is alphabetical by name rather than by first
    // appearance.
    for (auto& [name, c] : cast) s.breakdown.characters.push_back(c);
    s.input.pricedPracticalDays = pricedPractical;
    s.input.pricedWallDays = pricedWall;
    return s;
}

// Every hard rule the schedule breaks, in words.
std::vector<std::string> ruleBreaks(const Script& s, const Schedule& schedule,
                                    const std::vector<LockedStrip>& locks = {}) {
    std::vector<std::string> breaks;
    // Scene id mapped to its index in breakdown.scenes and input.methods.
    std::map<std::string, std::size_t> at;
    for (std::size_t i = 0; i < s.breakdown.scenes.size(); ++i) {
        at[s.breakdown.scenes[i].id] = i;
    }
    std::map<std::string, int> dayOf;  // the first day a scene is shot on
    std::map<std::string, std::vector<ScenePart>> partsOf;
    std::map<std::string, std::vector<int>> partDays;
    std::vector<std::string> wallEnvironments;  // in shooting order
    // The fraction of a shoot day a whole scene needs: its pages divided by its method's rate. For
    // example, at a rate of 4 pages a day, a 12-eighth scene needs 1.5 / 4 = 0.375 of a day.
    // AiAssist and Practical both use the practical rate.
    const auto shareOf = [&](std::size_t i) {
        const Methodology m = s.input.methods[i];
        return s.breakdown.scenes[i].pageEighths / 8.0 /
               (m == Methodology::Volume   ? s.input.rates.volume
                : m == Methodology::Hybrid ? s.input.rates.hybrid
                                           : s.input.rates.practical);
    };
    for (std::size_t k = 0; k < schedule.days.size(); ++k) {
        const ShootDay& day = schedule.days[k];
        const std::string where = "day " + std::to_string(day.number);
        // Days must be numbered 1, 2, 3… in vector order.
        if (day.number != static_cast<int>(k) + 1) breaks.push_back(where + " misnumbered");
        double share = 0;
        // Starts as a floating-point tolerance, and grows by one eighth's share for each part on
        // the day, because a part's eighths may be rounded.
        double slack = 1e-9;
        bool hasNight = false;
        bool allNight = true;
        int eighths = 0;
        for (const std::string& id : day.sceneIds) {
            const std::size_t i = at.at(id);
            const Scene& scene = s.breakdown.scenes[i];
            const Methodology m = s.input.methods[i];
            const bool wall = m == Methodology::Volume || m == Methodology::Hybrid;
            // Volume and Hybrid scenes belong only on Wall days, and every other method only on
            // non-wall days.
            if (wall != (day.kind == ShootDayKind::Wall)) breaks.push_back(where + " kind " + id);
            // A part weighs its eighths' share of the scene, to within one eighth.
            const auto part = std::find_if(day.parts.begin(), day.parts.end(),
                                           [&](const ScenePart& p) { return p.sceneId == id; });
            if (part == day.parts.end()) {
                share += shareOf(i);
                eighths += scene.pageEighths;
                // A whole scene appearing on two days is a duplicate; a scene in parts appears
                // once per part, and only its first day is kept in dayOf.
                if (!dayOf.emplace(id, day.number).second) breaks.push_back(id + " twice");
            } else {
                share += shareOf(i) * part->pageEighths / scene.pageEighths;
                slack += shareOf(i) / scene.pageEighths;
                eighths += part->pageEighths;
                dayOf.emplace(id, day.number);
                partsOf[id].push_back(*part);
                partDays[id].push_back(day.number);
            }
            if (wall) {
                // Adds an entry each time the environment changes along the shooting order, so a
                // name that shows up twice in the list was loaded, unloaded and loaded again.
                if (wallEnvironments.empty() || wallEnvironments.back() != scene.environmentGroupId)
                    wallEnvironments.push_back(scene.environmentGroupId);
            }
            // Only practical night scenes count. A day is all-night only if every scene on it is a
            // practical night scene, and a wall scene clears the flag.
            hasNight = hasNight || (!wall && scene.timeOfDay == TimeOfDay::Night);
            allNight = allNight && !wall && scene.timeOfDay == TimeOfDay::Night;
        }
        // A day holding just one whole scene may exceed the rate. A day with several scenes, or
        // with any part on it, may not.
        if (share > 1 + slack && day.sceneIds.size() > 1) breaks.push_back(where + " over rate");
        if (share > 1 + slack && !day.parts.empty()) breaks.push_back(where + " part over rate");
        if (eighths != day.pageEighths) breaks.push_back(where + " pages");
        // The night flag must match exactly: set for a non-empty day of only practical night
        // scenes, and clear otherwise.
        if (day.night != (allNight && !day.sceneIds.empty()))
            breaks.push_back(where + " night flag");
        // After a night day, the next day must contain a practical night scene itself, or be
        // marked as coming after rest.
        if (k > 0 && schedule.days[k - 1].night && !hasNight && !day.afterRest)
            breaks.push_back(where + " follows a night without rest");
    }
    // A scene in parts is longer than a day, in no more parts than it needs, numbered 1… on
    // consecutive days (passing over days with locked strips), its parts' eighths adding up to
    // the scene's.
    for (const auto& [id, parts] : partsOf) {
        const std::size_t i = at.at(id);
        // The fewest parts the scene could need. A share of 2.5 gives 3. The epsilon keeps an
        // exact 2.0 that came out as 2.0000000001 from rounding up to 3.
        const int needed = static_cast<int>(std::ceil(shareOf(i) - 1e-9));
        int eighths = 0;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            eighths += parts[p].pageEighths;
            // Parts must be numbered 1..n of n in shooting order.
            if (parts[p].part != static_cast<int>(p) + 1 ||
                parts[p].of != static_cast<int>(parts.size()))
                breaks.push_back(id + " part numbers");
            // Consecutive days, but for days the producer locked other strips to.
            for (int between = p > 0 ? partDays[id][p - 1] + 1 : 0;
                 p > 0 && between < partDays[id][p]; ++between) {
                const auto& ids = schedule.days[static_cast<std::size_t>(between - 1)].sceneIds;
                const bool lockedThere = std::any_of(ids.begin(), ids.end(), [&](const auto& x) {
                    return std::any_of(locks.begin(), locks.end(),
                                       [&](const LockedStrip& l) { return l.sceneId == x; });
                });
                if (!lockedThere) breaks.push_back(id + " parts not on consecutive days");
            }
        }
        // A scene in parts needs at least two of them, and no more than `needed`.
        if (parts.size() < 2 || static_cast<int>(parts.size()) > needed)
            breaks.push_back(id + " in " + std::to_string(parts.size()) + " parts");
        if (eighths != s.breakdown.scenes[i].pageEighths) breaks.push_back(id + " part pages");
    }
    // Each scene must be shot at least once; duplicates are caught above.
    if (dayOf.size() != s.breakdown.scenes.size()) breaks.push_back("scenes missing");
    // The load-once rule for environments is checked only when no strips are locked.
    if (locks.empty() && std::set(wallEnvironments.begin(), wallEnvironments.end()).size() !=
                             wallEnvironments.size())
        breaks.push_back("an environment is loaded twice");
    // A locked strip stays on its day. It comes forward only when the free strips run out
    // before its day: every later scene is then locked, or a wall scene of an environment a
    // locked strip holds to its day; locked strips keep their order.
    std::set<std::string> held;
    // Environments of locked wall scenes; other wall scenes in the same environment are treated as
    // held with the lock.
    std::set<std::string> anchored;
    for (const LockedStrip& lock : locks) {
        held.insert(lock.sceneId);
        const std::size_t i = at.at(lock.sceneId);
        if (isWallMethodology(s.input.methods[i]))
            anchored.insert(s.breakdown.scenes[i].environmentGroupId);
    }
    // True for scenes that may sit after a lock that came forward: a locked scene, or a wall scene
    // in an anchored environment.
    const auto heldThere = [&](const std::string& id) {
        const std::size_t i = at.at(id);
        return held.contains(id) || (isWallMethodology(s.input.methods[i]) &&
                                     anchored.contains(s.breakdown.scenes[i].environmentGroupId));
    };
    for (const LockedStrip& lock : locks) {
        // The day the locked strip actually landed on, compared with the day it was locked to.
        const int day = dayOf[lock.sceneId];
        if (day > lock.day) breaks.push_back(lock.sceneId + " went later");
        // If a lock landed early, every scene on every later day must be held. For example, a
        // strip locked to day 4 but shot on day 2 needs every scene on days 3 through the end to
        // be held.
        for (int later = day + 1; day < lock.day && later <= static_cast<int>(schedule.days.size());
             ++later) {
            for (const std::string& id : schedule.days[later - 1].sceneIds) {
                if (!heldThere(id)) breaks.push_back(lock.sceneId + " came forward before " + id);
            }
        }
        // Locks keep their order: a strip locked to a later day must land strictly after this
        // one's actual day.
        for (const LockedStrip& other : locks) {
            if (other.day > lock.day && dayOf[other.sceneId] <= day)
                breaks.push_back(lock.sceneId + " passed " + other.sceneId);
        }
    }
    return breaks;
}

// n copies of the same spec; they get distinct ids only when passed through scriptOf.
std::vector<SceneSpec> repeat(int n, SceneSpec spec) {
    return std::vector<SceneSpec>(static_cast<std::size_t>(n), spec);
}

// Concatenates the groups in order, so scene ids follow the written sequence.
std::vector<SceneSpec> join(std::vector<std::vector<SceneSpec>> parts) {
    std::vector<SceneSpec> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A parameterised rule case; each lock is a scene id and the day it is held to.
struct RuleCase {
    const char* name;
    std::vector<SceneSpec> scenes;
    std::vector<LockedStrip> locks;
    int pricedPractical = 0;
    int pricedWall = 0;
};

// Presets: 2-page Volume scenes in DESERT, 1.5-page Hybrid scenes on SHIP, and 1.5-page practical
// scenes for ANNA by day at HOUSE and by night at STREET.
const SceneSpec kVolume = onWall(16, Methodology::Volume, "DESERT");
const SceneSpec kHybrid = onWall(12, Methodology::Hybrid, "SHIP");
const SceneSpec kDay = onLocation(12, "HOUSE", {"ANNA"});
const SceneSpec kNight = onLocation(12, "STREET", {"ANNA"}, true);

class ScheduleRules : public ::testing::TestWithParam<RuleCase> {};

// Runs the optimiser on each case, expects no rule breaks, and calls it a second time to check
// that the same input gives an equal schedule.
TEST_P(ScheduleRules, EveryHardRuleHolds) {
    const RuleCase& c = GetParam();
    const Script s = scriptOf(c.scenes, c.pricedPractical, c.pricedWall);
    // Copied before the breakdown pointer is set, so the pointer refers to the copy that outlives
    // the optimiser call.
    Script bound = s;
    bound.input.breakdown = &bound.breakdown;
    const Schedule schedule = optimiseSchedule(bound.input, c.locks);
    EXPECT_EQ(ruleBreaks(bound, schedule, c.locks), std::vector<std::string>{});
    EXPECT_EQ(schedule, optimiseSchedule(bound.input, c.locks)) << "same input, same schedule";
}

// Five cases: mixed wall and practical scenes, a day pushed over its page rate, night blocks
// followed by day work, locked strips spread across day, wall and night scenes, and a 60-eighth
// scene that needs parts.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleRules,
    ::testing::Values(
        RuleCase{"wall scenes never on practical days",
                 join({repeat(3, kDay), repeat(2, kVolume), repeat(2, kDay), repeat(3, kHybrid)}),
                 {},
                 3,
                 3},
        RuleCase{
            "no day over its page rate", join({repeat(9, kDay), repeat(5, kHybrid)}), {}, 3, 2},
        RuleCase{"a night block never runs straight into a day shoot",
                 join({repeat(2, kDay), repeat(4, kNight), repeat(3, kDay), repeat(2, kNight),
                       repeat(2, kVolume)}),
                 {},
                 4,
                 1},
        RuleCase{"locked strips stay on their days",
                 join({repeat(6, kDay), repeat(3, kVolume), repeat(4, kNight)}),
                 {{"sc_2", 4}, {"sc_8", 1}, {"sc_12", 2}},
                 5,
                 2},
        RuleCase{"a scene longer than a day continues over the next days",
                 join({repeat(2, kDay), {onLocation(60, "CAVE")}, repeat(2, kDay)}),
                 {},
                 2,
                 0}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test parameter names may contain only letters, digits and underscores, so every other
        // character in the case name becomes '_'.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// An 80-eighth scene at the practical rate is two and a half days' work: it is shot in parts on
// consecutive days, the last part sharing its day, and the cast works every one of them.
TEST(Schedule, ALongSceneIsShotInPartsOverConsecutiveDays) {
    // Two 12-eighth day scenes, then an 80-eighth (10-page) cave scene with BEN as sc_3; 4
    // practical days are priced.
    const Script s = scriptOf(join({repeat(2, kDay), {onLocation(80, "CAVE", {"BEN"})}}), 4, 0);
    Script bound = s;
    bound.input.breakdown = &bound.breakdown;
    const Schedule schedule = optimiseSchedule(bound.input);
    ASSERT_EQ(ruleBreaks(bound, schedule), std::vector<std::string>{});
    // The assertion that follows confirms the share exceeds two days, so the cave scene must be
    // split into at least three parts.
    const double share = 80 / 8.0 / bound.input.rates.practical;
    ASSERT_GT(share, 2);
    std::vector<int> caveDays;
    for (const ShootDay& day : schedule.days)
        for (const ScenePart& p : day.parts)
            if (p.sceneId == "sc_3") caveDays.push_back(day.number);
    // The scene is shot in the fewest possible parts, one per day.
    EXPECT_EQ(static_cast<int>(caveDays.size()), static_cast<int>(std::ceil(share)));
    // Nothing but the scene on the days it fills; the day count meets the lower bound.
    for (std::size_t p = 0; p + 1 < caveDays.size(); ++p)
        EXPECT_EQ(schedule.days[caveDays[p] - 1].sceneIds.size(), 1u);
    // The day count equals the lower bound the optimiser reports, so splitting the scene wastes no
    // day.
    EXPECT_EQ(schedule.objective.days, schedule.objective.lowerBound.days);
    for (const ShootDay& day : schedule.days) EXPECT_LE(day.hours, 12.0) << day.number;
    const auto ben = std::find_if(schedule.dayOutOfDays.begin(), schedule.dayOutOfDays.end(),
                                  [](const DayOutOfDaysRow& r) { return r.name == "BEN"; });
    ASSERT_NE(ben, schedule.dayOutOfDays.end());
    // BEN works exactly the part days, and has no holds because those days are consecutive.
    EXPECT_EQ(ben->workDays, static_cast<int>(caveDays.size()));
    EXPECT_EQ(ben->holdDays, 0);
}

// The producer's layout lists a scene in parts on each of its days: laid out again, and with a
// strip locked, the days come back as they were.
TEST(Schedule, ALayoutWithPartsGivesBackItsDays) {
    Script s =
        scriptOf(join({repeat(3, kDay), {onLocation(80, "CAVE", {"BEN"})}, repeat(3, kDay)}), 5, 0);
    s.input.breakdown = &s.breakdown;
    const Schedule schedule = optimiseSchedule(s.input);
    // Layout in the producer's form: the scene ids of each day, with a scene in parts listed on
    // every one of its days.
    std::vector<std::vector<std::string>> layout;
    bool parts = false;
    for (const ShootDay& day : schedule.days) {
        layout.push_back(day.sceneIds);
        parts = parts || !day.parts.empty();
    }
    ASSERT_TRUE(parts);
    // Re-laying out the same id lists must rebuild the same days, parts included.
    EXPECT_EQ(arrangedSchedule(s.input, layout).days, schedule.days);
    // The same layout with the parted scene locked and pricing left to the budget must also give
    // the same days back.
    const ScheduleEdits edits{.layout = layout, .locked = {"sc_4"}, .priceFromSchedule = false};
    EXPECT_EQ(editedSchedule(s.input, edits).days, schedule.days);
}

TEST(Schedule, NightBlockEndsWithRestBeforeADayShoot) {
    // Only one night location and a day location after it: the day after the night block
    // carries a rest, and the night days sit together.
    Script s = scriptOf(join({repeat(8, kNight), repeat(4, kDay)}), 3, 0);
    s.input.breakdown = &s.breakdown;
    const Schedule schedule = optimiseSchedule(s.input);
    int nightBlocks = 0;
    for (std::size_t k = 0; k < schedule.days.size(); ++k) {
        // A night block starts on a night day that is either the first day or follows a day shoot.
        const bool starts = schedule.days[k].night && (k == 0 || !schedule.days[k - 1].night);
        nightBlocks += starts ? 1 : 0;
        // Each switch from a night day to a day shoot must carry afterRest.
        if (k > 0 && schedule.days[k - 1].night && !schedule.days[k].night) {
            EXPECT_TRUE(schedule.days[k].afterRest) << "day " << k + 1;
        }
    }
    EXPECT_EQ(nightBlocks, 1);
}

TEST(Schedule, WallEnvironmentIsLoadedOnce) {
    std::vector<SceneSpec> specs;
    // In script order the wall scenes rotate through DESERT, SHIP and MOON, with a day scene after
    // each, so keeping each environment to one run means reordering.
    for (int i = 0; i < 12; ++i) {
        SceneSpec v = kVolume;
        v.environment = i % 3 == 0 ? "DESERT" : i % 3 == 1 ? "SHIP" : "MOON";
        v.eighths = 10;
        specs.push_back(v);
        specs.push_back(kDay);
    }
    Script s = scriptOf(specs, 6, 6);
    s.input.breakdown = &s.breakdown;
    const Schedule schedule = optimiseSchedule(s.input);
    // A clean ruleBreaks result includes the check that no environment appears in two separate
    // runs.
    EXPECT_EQ(ruleBreaks(s, schedule), std::vector<std::string>{});
    int wallDays = 0;
    for (const ShootDay& d : schedule.days) wallDays += d.kind == ShootDayKind::Wall ? 1 : 0;
    EXPECT_GT(wallDays, 0);
}

TEST(Schedule, DayOutOfDaysCodesFollowTheWorkDays) {
    // ANNA works days 1 and 3 with day 2 between (a hold); BEN works one day.
    const SceneSpec anna = onLocation(32, "A", {"ANNA"});
    const SceneSpec ben = onLocation(32, "B", {"BEN"});
    Script s = scriptOf({anna, ben, anna}, 3, 0);
    s.input.breakdown = &s.breakdown;
    // Fixed to one scene a day, with no optimisation, so the day-out-of-days is predictable.
    const Schedule schedule = arrangedSchedule(s.input, {{"sc_1"}, {"sc_2"}, {"sc_3"}});
    ASSERT_EQ(schedule.dayOutOfDays.size(), 2u);
    EXPECT_EQ(schedule.dayOutOfDays[0].name, "ANNA");
    EXPECT_EQ(schedule.dayOutOfDays[0].castNumber, 1);
    EXPECT_EQ(schedule.dayOutOfDays[0].codes, (std::vector<std::string>{"SW", "H", "WF"}));
    EXPECT_EQ(schedule.dayOutOfDays[0].holdDays, 1);
    EXPECT_EQ(schedule.dayOutOfDays[1].codes, (std::vector<std::string>{"", "SWF", ""}));
    EXPECT_EQ(schedule.objective.holdDays, 1);
    // Two company moves, A to B and B back to A; the second day carries one of them.
    EXPECT_EQ(schedule.objective.companyMoves, 2);
    EXPECT_EQ(schedule.days[1].companyMoves, 1);
}

TEST(Schedule, DayOutOfDaysUsesTheCastListsNumbers) {
    // The cast list numbered BEN 1 (kept from an earlier run); ANNA, unnumbered, comes after.
    Script s = scriptOf({onLocation(32, "A", {"ANNA"}), onLocation(32, "B", {"BEN"}),
                         onLocation(32, "A", {"ANNA"})},
                        3, 0);
    // BEN is given cast number 4 in advance; ANNA, left unnumbered, is expected to get 5, the
    // number after BEN's.
    for (Character& c : s.breakdown.characters)
        if (c.name == "BEN") c.castNumber = 4;
    EXPECT_EQ(castNumbersOf(s.breakdown), (std::map<std::string, int>{{"ANNA", 5}, {"BEN", 4}}));
}

TEST(Schedule, TooFewPricedDaysIsSaidWithTheCount) {
    // Six 20-eighth scenes at one location, with only 2 practical days priced.
    Script s = scriptOf(repeat(6, onLocation(20, "A")), 2, 0);
    s.input.breakdown = &s.breakdown;
    const Schedule schedule = optimiseSchedule(s.input);
    // 2.5 pages a scene, one scene a day at four pages a day: six days for two priced.
    EXPECT_EQ(schedule.objective.days, 6);
    ASSERT_TRUE(schedule.shortfall.has_value());
    EXPECT_NE(schedule.shortfall->find("needs 4 more practical days than the 2 the budget prices"),
              std::string::npos)
        << *schedule.shortfall;
    // Once all six days are priced, no shortfall is reported.
    s.input.pricedPracticalDays = 6;
    EXPECT_FALSE(optimiseSchedule(s.input).shortfall.has_value());
}

TEST(Schedule, BeatsTheBaselineOnHoldsWhereLocationOrderScattersTheCast) {
    // ANNA plays at the first and the last location in script order, BEN at the middle one:
    // location order holds ANNA over BEN's two days; the optimiser shoots ANNA's locations
    // back to back for the same moves.
    std::vector<SceneSpec> specs;
    for (const auto& [place, guest] : std::vector<std::pair<std::string, std::string>>{
             {"A", "ANNA"}, {"B", "BEN"}, {"C", "ANNA"}}) {
        // Twelve 2-page scenes: four each at A, B and C, with LEAD in all of them and a guest at
        // each place.
        for (int i = 0; i < 4; ++i) specs.push_back(onLocation(16, place, {"LEAD", guest}));
    }
    Script s = scriptOf(specs, 6, 0);
    s.input.breakdown = &s.breakdown;
    const Schedule schedule = optimiseSchedule(s.input);
    EXPECT_EQ(ruleBreaks(s, schedule), std::vector<std::string>{});
    const ScheduleObjective& o = schedule.objective;
    // No worse than the baseline in days or moves, and strictly fewer holds; moves can never fall
    // below the lower bound.
    EXPECT_LE(o.days, o.baseline.days);
    EXPECT_LE(o.companyMoves, o.baseline.companyMoves);
    EXPECT_LT(o.holdDays, o.baseline.holdDays);
    EXPECT_GE(o.companyMoves, o.lowerBound.companyMoves);
}

TEST(Schedule, LayoutKeepsItsOrderDropsLostScenesAndPlacesNewOnes) {
    // Four day scenes (sc_1–sc_4) and two Volume scenes in DESERT (sc_5, sc_6); 4 practical and 2
    // wall days are priced.
    Script s = scriptOf(join({repeat(4, kDay), repeat(2, kVolume)}), 4, 2);
    s.input.breakdown = &s.breakdown;
    // sc_9 no longer exists; sc_4 and sc_6 are new to the layout.
    const Schedule schedule =
        arrangedSchedule(s.input, {{"sc_3", "sc_9", "sc_1"}, {"sc_5"}, {}, {"sc_2"}});
    EXPECT_EQ(ruleBreaks(s, schedule), std::vector<std::string>{});
    ASSERT_GE(schedule.days.size(), 3u);
    // The first day keeps its listed order, with the unknown id dropped; sc_4 may follow the two
    // listed scenes.
    EXPECT_EQ(std::vector<std::string>(schedule.days[0].sceneIds.begin(),
                                       schedule.days[0].sceneIds.begin() + 2),
              (std::vector<std::string>{"sc_3", "sc_1"}));
    EXPECT_EQ(schedule.days[1].sceneIds.front(), "sc_5");
    // The new wall scene joins its environment's day.
    EXPECT_EQ(schedule.days[1].sceneIds, (std::vector<std::string>{"sc_5", "sc_6"}));
}

// One strip move to try; an empty refusal means the move is allowed.
struct MoveCase {
    const char* name;
    std::string sceneId;
    int day;
    std::optional<std::string> refusal;
};

TEST(Schedule, StripMovesKeepTheHardRules) {
    // Day 1: sc_1, sc_2 (three pages of four); day 2: sc_3 (wall); day 3: sc_4 (three pages).
    const SceneSpec three = onLocation(24, "HOUSE");
    const SceneSpec one = onLocation(8, "HOUSE");
    Script s = scriptOf(
        {onLocation(16, "HOUSE"), one, onWall(8, Methodology::Volume, "SHIP"), three}, 3, 1);
    s.input.breakdown = &s.breakdown;
    // A fixed board to move strips on; each case starts from this same board.
    const Schedule board = arrangedSchedule(s.input, {{"sc_1", "sc_2"}, {"sc_3"}, {"sc_4"}});
    // Cases: a wall scene onto a practical day, a practical scene onto a wall day, a move past day
    // 3's page rate, a day number that does not exist, a move that fits, and a move to day 4,
    // which the 3-day board does not have, ending with the move accepted as a new day.
    for (const MoveCase& c : std::vector<MoveCase>{
             {"wall scene to a practical day", "sc_3", 1, "A wall scene is shot on a wall day."},
             {"practical scene to a wall day", "sc_2", 2,
              "A practical scene is shot on a practical day."},
             {"past the day's page rate", "sc_1", 3,
              "Day 3 has no room for this scene at its page rate."},
             {"no such day", "sc_1", 9, "There is no shoot day 9."},
             {"fits", "sc_2", 3, std::nullopt},
             {"a new day at the end", "sc_2", 4, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        const StripMove move = moveStrip(s.input, board, c.sceneId, c.day, 0);
        EXPECT_EQ(move.refusal, c.refusal);
        if (c.refusal) continue;
        // An accepted move returns a layout; re-laid out, it must keep every rule and start the
        // target day with the moved scene.
        const Schedule moved = arrangedSchedule(s.input, move.layout);
        EXPECT_EQ(ruleBreaks(s, moved), std::vector<std::string>{});
        EXPECT_EQ(moved.days[static_cast<std::size_t>(c.day - 1)].sceneIds.front(), c.sceneId);
    }
}

TEST(Schedule, ReoptimisingKeepsLockedStripsOnTheirDays) {
    // Six day scenes, four night scenes and two Volume scenes, with 4 practical and 1 wall day
    // priced.
    Script s = scriptOf(join({repeat(6, kDay), repeat(4, kNight), repeat(2, kVolume)}), 4, 1);
    s.input.breakdown = &s.breakdown;
    // The producer's board: everything in script order, one scene a day.
    std::vector<std::vector<std::string>> layout;
    for (const Scene& scene : s.breakdown.scenes) layout.push_back({scene.id});
    const Schedule board = arrangedSchedule(s.input, layout);
    // With one scene a day, sc_5 and sc_9 sit on days 5 and 9 of the board, which are the lock
    // days checked below.
    const Schedule fresh = reoptimisedSchedule(s.input, board, {"sc_5", "sc_9"});
    EXPECT_EQ(ruleBreaks(s, fresh, {{"sc_5", 5}, {"sc_9", 9}}), std::vector<std::string>{});
    // Re-optimising must still pack the other scenes into fewer days than the one-a-day board.
    EXPECT_LT(fresh.days.size(), board.days.size());
}

// Generated scripts: random lengths, methods, nights, locations, cast and locks.
struct Lcg {
    // Generator state; the seed is stored directly, so each test seed gives its own fixed
    // sequence.
    std::uint64_t s;
    // 64-bit linear congruential step, then bits from 33 upward taken modulo n; n must be
    // positive.
    int below(int n) {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((s >> 33) % static_cast<std::uint64_t>(n));
    }
};

TEST(Schedule, EveryScheduleOfGeneratedScriptsKeepsEveryHardRule) {
    const std::vector<Methodology> methods{Methodology::Practical, Methodology::Practical,
                                           Methodology::AiAssist, Methodology::Volume,
                                           Methodology::Hybrid};
    // 120 seeds, each giving one generated script of 1 to 45 scenes.
    for (std::uint64_t seed = 1; seed <= 120; ++seed) {
        Lcg rng{seed};
        const int n = 1 + rng.below(45);
        std::vector<SceneSpec> specs;
        for (int i = 0; i < n; ++i) {
            SceneSpec spec;
            // About one scene in eight may run up to 60 eighths, which can force parts; the others
            // run up to 24. The minimum is always 1 eighth.
            spec.eighths = 1 + rng.below(rng.below(8) == 0 ? 60 : 24);
            // Practical is listed twice, so about two scenes in five are practical.
            spec.method = methods[static_cast<std::size_t>(rng.below(5))];
            // Locations are drawn from roughly a third as many names as scenes, so locations
            // repeat.
            spec.location = "LOC" + std::to_string(rng.below(1 + n / 3));
            spec.night = rng.below(3) == 0;
            spec.environment = "ENV" + std::to_string(rng.below(4));
            // One to four cast names from C0–C7; a scene may list the same name twice.
            for (int c = rng.below(4); c >= 0; --c)
                spec.cast.push_back("C" + std::to_string(rng.below(8)));
            specs.push_back(spec);
        }
        // Priced day counts are random and often too few, which leads to shortfalls; the hard
        // rules must hold regardless.
        Script s = scriptOf(specs, rng.below(n / 2 + 2), rng.below(n / 3 + 2));
        s.input.breakdown = &s.breakdown;
        // The step cap bounds search time per seed; the rules must hold however early the search
        // stops.
        const ScheduleSearchLimit limit{.steps = 1500, .outOfTime = {}};
        const Schedule free = optimiseSchedule(s.input, {}, limit);
        EXPECT_EQ(ruleBreaks(s, free), std::vector<std::string>{}) << "seed " << seed;
        // The greedy baseline must keep the same hard rules as the optimiser.
        EXPECT_EQ(ruleBreaks(s, baselineSchedule(s.input)), std::vector<std::string>{})
            << "baseline, seed " << seed;
        // Lock a few strips where the free schedule put them, then re-optimise.
        std::vector<LockedStrip> locks;
        for (const ShootDay& day : free.days) {
            const std::string& id = day.sceneIds.front();
            const bool already = std::any_of(locks.begin(), locks.end(),
                                             [&](const LockedStrip& l) { return l.sceneId == id; });
            // About one day in three locks its first scene to that day. A scene in parts can lead
            // several days, but is locked only once.
            if (rng.below(3) == 0 && !already) locks.push_back({id, day.number});
        }
        const Schedule locked = optimiseSchedule(s.input, locks, limit);
        EXPECT_EQ(ruleBreaks(s, locked, locks), std::vector<std::string>{})
            << "locked, seed " << seed;
    }
}

TEST(Schedule, DemoScreenplayDoesNoWorseThanTheBaseline) {
    // Reads the demo screenplay from the test data directory, which the build defines as
    // ORVEX_TEST_DATA_DIR.
    std::ifstream file(ORVEX_TEST_DATA_DIR "/ledger-of-the-sea.fountain");
    std::stringstream text;
    text << file.rdbuf();
    // A fixed clock keeps every timestamped result the same between runs.
    const FixedClock clock(1782907200000);
    Project project;
    project.id = "prj_sched";
    const Breakdown b = analyse(text.str(), ScriptFormat::Fountain, project.id, clock);
    const MethodologyPlan plan =
        planMethodology(b, project.preferences, planningContextFor(project), clock);
    const Budget budget = buildBudget(b, plan, kRateCard, project, clock);
    const Schedule schedule = optimiseSchedule(scheduleInputFor(b, plan, budget, kRateCard));
    const ScheduleObjective& o = schedule.objective;
    EXPECT_GT(o.days, 0);
    // The tuples compare in order: days first, then moves, then holds. Fewer days can outweigh
    // more moves, and moves can outweigh holds.
    EXPECT_LE(std::tie(o.days, o.companyMoves, o.holdDays),
              std::tie(o.baseline.days, o.baseline.companyMoves, o.baseline.holdDays));
    EXPECT_GE(o.companyMoves, o.lowerBound.companyMoves);
}

}  // namespace
}  // namespace orvex::core
