// The scheduler. A schedule is decoded from an order of strips (a practical scene, or a wall
// environment with all its scenes, so an environment is loaded once): strips fill a day until
// its page rate is reached or the kind of floor changes, locked strips seed their days first. A
// scene longer than a day starts a day of its own and continues at the start of the next days
// (passing over days whose locked strips leave no room), a day's work at a time; its last part
// leaves room for other scenes.
// A late-acceptance local search reorders the strips, judged lexicographically by days beyond
// the budget's, shoot days, company moves, cast hold days and rest days after nights.

#include "core/schedule/schedule.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <numeric>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "core/common/member_count.hpp"
#include "core/common/number_text.hpp"
#include "core/common/rounding.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/rate_card.hpp"

namespace orvex::core {

namespace {

// The wire names of ShootDayKind, in the order the enum functions declared with them further down
// read them.
constexpr std::array<std::string_view, 2> kShootDayKindNames{"practical", "wall"};

// scheduleOf turns a day's load into hours with this: a load of 0.75 with one move inside the day
// gives 0.75 × 12 + 1 = 10.0 hours.
constexpr double kShootDayHours = 12;  // a day at its page rate
constexpr double kMoveHours = 1;       // striking, travelling and setting up again
// Shares are summed in floating point, so a day whose shares add up to 1 plus rounding error still
// counts as full rather than overfull. The same tolerance decides whether a long scene's leftover
// is worth queuing.
constexpr double kFitSlack = 1e-9;
// Wall strips keep this site, so going between wall work and any location counts as a company
// move.
constexpr int kStage = 0;  // the wall's site; location groups are 1…
// The length of the late-acceptance history. A candidate is also accepted when it is no worse than
// the current cost recorded 64 steps earlier.
constexpr std::size_t kHistory = 64;
// A fixed seed makes the search repeat exactly, so the same input always gives the same schedule.
constexpr std::uint64_t kSeed = 0x5eed5c4ed01eULL;
// Each step of the search lays out the whole order again, so a step costs more the more strips
// there are, and the schedule is remade after every edit that changes the plan. Up to a feature's
// worth of strips the search takes every step; beyond, the steps fall with the cube of the strips,
// so that a script of thousands of scenes is scheduled in tens of milliseconds instead of minutes
// (with a rougher search). The count depends only on the input: the same script still gives the
// same schedule.
constexpr long long kFullSearchStrips = 200;
// This is the floor on the scaled step count, unless the caller's limit is lower still. With a
// limit of 100000 steps: 400 strips give (200/400)³ × 100000 = 12500 steps, and 4000 strips give
// 12 by the cube, raised to 100.
constexpr int kFewestSteps = 100;

struct Strip {
    // The share can exceed 1 for a scene longer than a day. decode then cuts it into parts of at
    // most one day each.
    double share = 0;  // of a day at its rate
    bool wall = false;
    bool night = false;
    // Only practical strips use a site; a wall strip stays at kStage and uses environment instead.
    int site = kStage;
    int environment = -1;
    // Indexes into Model::castNames. buildModel stores each one once, however often the scene
    // names the character.
    std::vector<int> cast;
};

struct Model {
    // The input, and the breakdown it points to, must outlive the model: sceneIndex keys view the
    // breakdown's scene ids.
    const ScheduleInput* input = nullptr;
    std::vector<Strip> strips;  // per breakdown scene
    std::vector<std::string> castNames;
    // Runs parallel to castNames. Both are filled in name order, because castNumbersOf returns an
    // ordered map.
    std::vector<int> castNumbers;
    // The count of site indexes in use: 0 is the stage, then one per location group, then one per
    // distinct loose location.
    int siteCount = 1;
    std::unordered_map<std::string_view, int> sceneIndex;
};

struct DayPlan {
    int kind = -1;  // -1 open, 0 practical, 1 wall
    // The sum of the shares below; each share is at most 1.
    double load = 0;
    std::vector<int> scenes;
    // Parallel to scenes. A scene shot across several days appears once in each of those days,
    // with that day's part.
    std::vector<double> shares;  // of a day, per scene: less than the strip's for a part
};

// Locked scenes per day (from 0) and the wall environments they anchor there.
struct LockPlan {
    // Day indexes start at 0 and may have gaps, left as empty days, when only later days are
    // locked.
    std::vector<std::vector<int>> scenesByDay;
    // Empty until unitsOf fills it; it must already have one entry per locked day.
    std::vector<std::vector<int>> anchoredUnitsByDay;
    std::vector<bool> locked;  // per scene
};

struct Cost {
    int daysBeyondBudget = 0;
    int days = 0;
    int moves = 0;
    int holds = 0;
    int rests = 0;
    // Costs compare field by field in this order. One day fewer beyond the budget outweighs any
    // number of moves, holds or rests.
    auto tie() const { return std::tie(daysBeyondBudget, days, moves, holds, rests); }
    bool operator<(const Cost& o) const { return tie() < o.tie(); }
    bool operator<=(const Cost& o) const { return tie() <= o.tie(); }
};

// splitmix64: a fixed, fully specified sequence.
struct Random {
    std::uint64_t state = kSeed;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Returns 0 for n == 0, so callers need not guard an empty range.
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }
};

double rateFor(Methodology m, const PagesPerDay& rates) {
    const double r = m == Methodology::Volume   ? rates.volume
                     : m == Methodology::Hybrid ? rates.hybrid
                                                : rates.practical;
    // A rate that is zero or negative falls back to one page a day, so dividing by the rate never
    // divides by zero or flips the sign.
    return r > 0 ? r : 1;
}

Model buildModel(const ScheduleInput& input) {
    Model m;
    m.input = &input;
    const Breakdown& b = *input.breakdown;
    std::unordered_map<std::string_view, int> siteOfScene;
    for (const LocationGroup& group : b.locations) {
        // siteCount starts at 1 for the stage, so the first location group becomes site 1, the
        // second site 2, and so on.
        ++m.siteCount;
        // emplace keeps the first group, so a scene listed in two groups belongs to the earlier
        // one.
        for (const std::string& id : group.sceneIds) siteOfScene.emplace(id, m.siteCount - 1);
    }
    // Characters missing from this map are not part of any strip's cast, and so never add hold
    // days.
    const std::map<std::string, int> numbers = castNumbersOf(b);
    std::unordered_map<std::string_view, int> castIndex;
    for (const auto& [name, number] : numbers) {
        castIndex.emplace(name, static_cast<int>(m.castNames.size()));
        m.castNames.push_back(name);
        m.castNumbers.push_back(number);
    }
    std::unordered_map<std::string_view, int> environments;
    std::unordered_map<std::string_view, int> looseSites;
    m.strips.reserve(b.scenes.size());
    for (std::size_t i = 0; i < b.scenes.size(); ++i) {
        const Scene& scene = b.scenes[i];
        // A methods list shorter than the scenes leaves the rest practical.
        const Methodology method =
            i < input.methods.size() ? input.methods[i] : Methodology::Practical;
        m.sceneIndex.emplace(scene.id, static_cast<int>(i));
        Strip s;
        s.share = dayShareOf(scene, method, input.rates);
        s.wall = isWallMethodology(method);
        // Wall scenes are never night, so they never cause a rest day.
        s.night = !s.wall && isNightScene(scene);
        if (s.wall) {
            // Environments are numbered by first appearance in script order, one number per
            // distinct environmentGroupId.
            const auto [it, added] = environments.emplace(scene.environmentGroupId,
                                                          static_cast<int>(environments.size()));
            s.environment = it->second;
        } else if (const auto it = siteOfScene.find(scene.id); it != siteOfScene.end()) {
            s.site = it->second;
        } else {
            // Scenes in no location group share a site when their location text is equal; each new
            // text takes the next free site index.
            const auto [loose, added] = looseSites.emplace(scene.location, m.siteCount);
            if (added) ++m.siteCount;
            s.site = loose->second;
        }
        // The character names are looked up in castIndex, and a repeated name is skipped, keeping
        // each cast index once per strip.
        for (const std::string& name : scene.characters) {
            const auto it = castIndex.find(name);
            if (it != castIndex.end() &&
                std::find(s.cast.begin(), s.cast.end(), it->second) == s.cast.end()) {
                s.cast.push_back(it->second);
            }
        }
        m.strips.push_back(std::move(s));
    }
    return m;
}

// The search's units: each unlocked practical scene, and each wall environment's unlocked
// scenes (in script order) unless a locked scene anchors the environment to a day.
struct Units {
    std::vector<std::vector<int>> scenes;
    std::vector<int> site;
};

// Locked scenes are left out of every unit. A practical scene is a unit of its own, and all
// unlocked scenes of one wall environment form a single unit. Anchoring fills
// locks.anchoredUnitsByDay, which must already have one entry per locked day.
Units unitsOf(const Model& m, LockPlan& locks) {
    Units u;
    std::map<int, int> environmentUnit;
    for (std::size_t i = 0; i < m.strips.size(); ++i) {
        if (locks.locked[i]) continue;
        const Strip& s = m.strips[i];
        if (!s.wall) {
            u.scenes.push_back({static_cast<int>(i)});
            u.site.push_back(s.site);
            continue;
        }
        // The unit's index is recorded when the environment is first seen; later scenes of that
        // environment are appended to the same unit, in script order.
        const auto [it, added] =
            environmentUnit.emplace(s.environment, static_cast<int>(u.scenes.size()));
        if (added) {
            u.scenes.emplace_back();
            u.site.push_back(kStage);
        }
        u.scenes[it->second].push_back(static_cast<int>(i));
    }
    // An environment with a locked scene is poured in on the first day it is locked to.
    std::vector<bool> anchored(u.scenes.size(), false);
    // Days are walked from the first, so an environment locked on days 2 and 5 is anchored to day
    // 2.
    for (std::size_t d = 0; d < locks.scenesByDay.size(); ++d) {
        for (int scene : locks.scenesByDay[d]) {
            const Strip& s = m.strips[scene];
            if (!s.wall) continue;
            const auto it = environmentUnit.find(s.environment);
            // An environment whose scenes are all locked has no unit and is skipped, as is one
            // already anchored to an earlier day.
            if (it == environmentUnit.end() || anchored[it->second]) continue;
            anchored[it->second] = true;
            locks.anchoredUnitsByDay[d].push_back(it->second);
        }
    }
    return u;
}

// Anchored units are left out of the order, because decode pours them in on their locked day. The
// result is the starting order for the search and the order of the baseline schedule.
std::vector<int> freeUnitOrder(const Units& u, const LockPlan& locks, const Model& m) {
    std::vector<bool> anchored(u.scenes.size(), false);
    for (const auto& day : locks.anchoredUnitsByDay) {
        for (int unit : day) anchored[unit] = true;
    }
    // Baseline order: practical units by site (first appearance), day before night, script
    // order; the wall's environments after them.
    std::vector<int> firstOfSite(static_cast<std::size_t>(m.siteCount), INT32_MAX);
    // Each site's first scene is the lowest scene index among its units. All wall units share
    // kStage, so they share one entry.
    for (std::size_t i = 0; i < u.scenes.size(); ++i) {
        int& first = firstOfSite[static_cast<std::size_t>(u.site[i])];
        first = std::min(first, u.scenes[i].front());
    }
    std::vector<int> order;
    for (std::size_t i = 0; i < u.scenes.size(); ++i) {
        if (!anchored[i]) order.push_back(static_cast<int>(i));
    }
    // The key puts practical before wall, then sites by first scene, then day before night, then
    // the unit's own first scene. Example: if site B's first scene is 1 and site A's is 3, all of
    // B's units come before A's.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Strip& sa = m.strips[u.scenes[a].front()];
        const Strip& sb = m.strips[u.scenes[b].front()];
        const auto key = [&](const Strip& s, int unit) {
            return std::make_tuple(s.wall, firstOfSite[u.site[unit]], s.night,
                                   u.scenes[unit].front());
        };
        return key(sa, a) < key(sb, b);
    });
    return order;
}

// Units are laid out in order, scene by scene: gi is the unit and si the scene within it. The
// scenes of anchored environments in priority are taken first. Day index d follows the locked
// days, and a day closes when the next scene does not fit.
std::vector<DayPlan> decode(const Model& m, const Units& u, const std::vector<int>& order,
                            const LockPlan& locks) {
    std::vector<DayPlan> days;
    // Scenes of anchored environments, appended as their day opens; pi is the next one to take.
    std::vector<int> priority;
    std::size_t pi = 0;
    std::size_t gi = 0;
    std::size_t si = 0;
    std::size_t d = 0;
    DayPlan cur;
    // What is left of scenes longer than a day, shot first on the next days.
    std::deque<std::pair<int, double>> rest;
    // A share above 1 is cut to a whole day and the remainder queued. With a share of 2.5: this
    // day takes 1.0 and queues 1.5 at the back, the next day takes 1.0 and puts 0.5 back at the
    // front, and the third day takes 0.5.
    const auto add = [&](int scene, double share, bool continued) {
        if (cur.kind < 0) cur.kind = m.strips[scene].wall ? 1 : 0;
        // Locked scenes also come through here without a fit check, so a long locked scene is cut
        // into parts too.
        const double part = std::min(share, 1.0);
        cur.load += part;
        cur.scenes.push_back(scene);
        cur.shares.push_back(part);
        // A remainder within the tolerance is dropped, not queued.
        if (share - part <= kFitSlack) return;
        // A continued scene goes to the front so that it stays next in line. A newly started long
        // scene waits behind remainders already queued.
        if (continued) {
            rest.emplace_front(scene, share - part);
        } else {
            rest.emplace_back(scene, share - part);
        }
    };
    // Opening a day puts the queued remainder first, then the scenes locked to that day, then
    // queues the scenes of environments anchored there.
    const auto open = [&] {
        cur = DayPlan{};
        // The rest of a longer scene goes first, unless the strips the producer locked to the day
        // are of the other floor or leave no room for it: it then waits for the next day.
        double lockedLoad = 0;
        int lockedKind = -1;
        if (d < locks.scenesByDay.size()) {
            for (int scene : locks.scenesByDay[d]) {
                lockedLoad += m.strips[scene].share;
                if (lockedKind < 0) lockedKind = m.strips[scene].wall ? 1 : 0;
            }
        }
        // A day with no locks always takes the remainder. Otherwise the remainder must be the same
        // floor as the first locked scene, and fit beside the locked load: a remainder of 0.5 next
        // to locked scenes worth 0.6 waits for the next day.
        const auto room = [&](const std::pair<int, double>& r) {
            return lockedKind < 0 || (lockedKind == (m.strips[r.first].wall ? 1 : 0) &&
                                      std::min(r.second, 1.0) + lockedLoad <= 1 + kFitSlack);
        };
        // Only one remainder starts each day. Any others stay queued in order.
        if (!rest.empty() && room(rest.front())) {
            const auto [scene, left] = rest.front();
            rest.pop_front();
            add(scene, left, true);
        }
        // Locked scenes are added without a fit check, so a locked day can hold more than a day's
        // pages.
        if (d < locks.scenesByDay.size()) {
            for (int scene : locks.scenesByDay[d]) add(scene, m.strips[scene].share, false);
            for (int unit : locks.anchoredUnitsByDay[d]) {
                priority.insert(priority.end(), u.scenes[unit].begin(), u.scenes[unit].end());
            }
        }
    };
    // Returns -1 once priority and order are both used up. Units whose scenes are all taken are
    // skipped on the way.
    const auto peek = [&]() -> int {
        if (pi < priority.size()) return priority[pi];
        // A unit with no scenes left is passed over here, and si starts again at 0 for the next
        // unit.
        while (gi < order.size() && si >= u.scenes[order[gi]].size()) {
            ++gi;
            si = 0;
        }
        return gi < order.size() ? u.scenes[order[gi]][si] : -1;
    };
    const auto pop = [&] {
        if (pi < priority.size()) {
            ++pi;
        } else {
            ++si;
        }
    };
    // An empty day is not kept. A locked-day gap that gets no scenes vanishes, and the later days
    // move up a number.
    const auto close = [&] {
        if (!cur.scenes.empty()) days.push_back(std::move(cur));
    };
    open();
    for (;;) {
        const int scene = peek();
        if (scene < 0) {
            // The loop keeps opening days while locked days lie ahead or a long scene still has
            // parts queued.
            if (d + 1 >= locks.scenesByDay.size() && rest.empty()) break;
            close();
            ++d;
            open();
            continue;
        }
        const Strip& s = m.strips[scene];
        const int kind = s.wall ? 1 : 0;
        // An empty day takes any scene of its floor however long, so a scene longer than a day
        // always starts on a day of its own.
        const bool fits = (cur.kind < 0 || cur.kind == kind) &&
                          (cur.scenes.empty() || cur.load + s.share <= 1 + kFitSlack);
        if (fits) {
            add(scene, s.share, false);
            pop();
            continue;
        }
        // The scene that did not fit is not popped. It is tried again on the fresh day.
        close();
        ++d;
        open();
    }
    close();
    return days;
}

// Only a practical day is a night day, and only when all of its scenes are night scenes.
bool nightDay(const Model& m, const DayPlan& day) {
    return day.kind == 0 && std::all_of(day.scenes.begin(), day.scenes.end(),
                                        [&](int s) { return m.strips[s].night; });
}

// Any one night scene makes the day night work, whatever its floor.
bool anyNight(const Model& m, const DayPlan& day) {
    return std::any_of(day.scenes.begin(), day.scenes.end(),
                       [&](int s) { return m.strips[s].night; });
}

// A night shoot day is followed by nights, a split day (day and night work), or a rest.
bool restBefore(const Model& m, const std::vector<DayPlan>& days, std::size_t k) {
    // A rest is counted when a night day is followed by a day with no night scene at all.
    return k > 0 && nightDay(m, days[k - 1]) && !anyNight(m, days[k]);
}

struct DayCounts {
    int practical = 0;
    int wall = 0;
};

// Decoded days are never empty, so kind is 0 or 1 here.
DayCounts countDays(const std::vector<DayPlan>& days) {
    DayCounts c;
    for (const DayPlan& day : days) (day.kind == 1 ? c.wall : c.practical) += 1;
    return c;
}

// Hold days are the days between a cast member's first and last working day that they do not work.
// Working days 2, 3 and 6 give 6 − 2 + 1 − 3 = 2 holds. When perCast is given, it receives each
// member's first day, last day and days worked, with −1 for a member who never works.
int holdDaysOf(const Model& m, const std::vector<DayPlan>& days,
               std::vector<std::array<int, 3>>* perCast = nullptr) {
    // first day, last day, days worked
    std::vector<std::array<int, 3>> span(m.castNames.size(), {-1, -1, 0});
    for (std::size_t d = 0; d < days.size(); ++d) {
        const int day = static_cast<int>(d);
        for (int scene : days[d].scenes) {
            for (int c : m.strips[scene].cast) {
                auto& [first, last, worked] = span[c];
                // A cast member in several scenes on one day counts that day once.
                if (last == day) continue;
                if (first < 0) first = day;
                last = day;
                ++worked;
            }
        }
    }
    int holds = 0;
    for (const auto& [first, last, worked] : span) {
        // Members who never work add nothing.
        if (first >= 0) holds += last - first + 1 - worked;
    }
    if (perCast) *perCast = std::move(span);
    return holds;
}

// Every change of site between consecutive scenes counts, across day boundaries as well as within
// a day.
int companyMovesOf(const Model& m, const std::vector<DayPlan>& days) {
    int moves = 0;
    int site = -1;
    for (const DayPlan& day : days) {
        for (int scene : day.scenes) {
            const int here = m.strips[scene].site;
            // The first scene of the schedule starts at no site, so it never counts as a move.
            if (site >= 0 && here != site) ++moves;
            site = here;
        }
    }
    return moves;
}

// Build the full search cost for a day plan from the day, move, hold and rest counts below.
Cost costOf(const Model& m, const std::vector<DayPlan>& days) {
    Cost c;
    const DayCounts n = countDays(days);
    // Each floor's excess is counted apart: 12 practical days against 10 priced plus 3 wall days
    // against 5 priced gives 2.
    c.daysBeyondBudget = std::max(0, n.practical - m.input->pricedPracticalDays) +
                         std::max(0, n.wall - m.input->pricedWallDays);
    c.days = static_cast<int>(days.size());
    c.moves = companyMovesOf(m, days);
    c.holds = holdDaysOf(m, days);
    // Day 0 cannot follow a night, so counting starts at 1.
    for (std::size_t k = 1; k < days.size(); ++k) c.rests += restBefore(m, days, k) ? 1 : 0;
    return c;
}

// Moves one unit, a run of units at one site, or a unit to beside another at its site; or
// swaps two units.
void mutate(std::vector<int>& order, const Units& u, Random& rng) {
    // With fewer than two units there is nothing to reorder.
    const std::size_t n = order.size();
    if (n < 2) return;
    // Kind 0 moves one unit anywhere. Kind 1 moves the run of consecutive same-site units that
    // starts at i. Kind 2 moves one unit beside a unit at its site. Kind 3 swaps two units, which
    // may be the same unit and then changes nothing.
    const std::size_t kind = rng.below(4);
    const std::size_t i = rng.below(n);
    if (kind == 3) {
        std::swap(order[i], order[rng.below(n)]);
        return;
    }
    // Only kind 1 widens the moved range past i.
    std::size_t end = i + 1;
    if (kind == 1) {
        while (end < n && u.site[order[end]] == u.site[order[i]]) ++end;
    }
    std::vector<int> moved(order.begin() + static_cast<std::ptrdiff_t>(i),
                           order.begin() + static_cast<std::ptrdiff_t>(end));
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(i),
                order.begin() + static_cast<std::ptrdiff_t>(end));
    // The insertion point is chosen after the erase, so it lies within 0..size of the shortened
    // order.
    std::size_t at = rng.below(order.size() + 1);
    if (kind == 2) {
        // Beside a unit at the same site, when there is one.
        const int site = u.site[moved.front()];
        std::vector<std::size_t> same;
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (u.site[order[k]] == site) same.push_back(k);
        }
        // Adding 0 or 1 places the moved units before or after the chosen same-site unit.
        if (!same.empty()) at = same[rng.below(same.size())] + rng.below(2);
    }
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), moved.begin(), moved.end());
}

// A late-acceptance search. Each step mutates a copy of the order, decodes it and scores it. The
// copy becomes the current order when it is no worse than the current cost or than the history
// entry for this step, and the best plan changes only on a strict improvement.
std::vector<DayPlan> search(const Model& m, const Units& u, std::vector<int> order,
                            const LockPlan& locks, const ScheduleSearchLimit& limit) {
    std::vector<DayPlan> best = decode(m, u, order, locks);
    Cost bestCost = costOf(m, best);
    // A single unit cannot be reordered, so the decoded start is the answer.
    if (order.size() < 2) return best;
    Cost currentCost = bestCost;
    std::vector<Cost> history(kHistory, currentCost);
    Random rng;
    std::vector<int> candidate;
    const long long strips = static_cast<long long>(order.size());
    long long steps = limit.steps;
    // Above 200 units the step count is scaled by the cube of 200 divided by the unit count, and
    // never goes below 100 or the caller's own limit if that is smaller.
    if (strips > kFullSearchStrips) {
        const double scale = static_cast<double>(kFullSearchStrips) / static_cast<double>(strips);
        steps = std::max<long long>(
            std::min<long long>(kFewestSteps, steps),
            static_cast<long long>(static_cast<double>(steps) * scale * scale * scale));
    }
    for (int step = 0; step < steps; ++step) {
        // The clock is asked only every 256 steps, so a time limit can be passed by up to that
        // many decodes.
        if (step % 256 == 0 && limit.outOfTime && limit.outOfTime()) break;
        candidate = order;
        mutate(candidate, u, rng);
        std::vector<DayPlan> days = decode(m, u, candidate, locks);
        const Cost cost = costOf(m, days);
        Cost& past = history[static_cast<std::size_t>(step) % kHistory];
        // Accepting a candidate that is merely no worse than a past cost lets the search cross
        // flat or slightly worse stretches.
        if (cost <= currentCost || cost <= past) {
            order.swap(candidate);
            currentCost = cost;
            if (cost < bestCost) {
                bestCost = cost;
                best = std::move(days);
            }
        }
        // The history slot records the current cost whether or not the candidate was taken.
        past = currentCost;
    }
    return best;
}

// The locked-day layout is copied as given. Each scene in it is flagged, and one empty anchor list
// per day is ready for unitsOf.
LockPlan lockPlanOf(const Model& m, const std::vector<std::vector<int>>& lockedDays) {
    LockPlan p;
    p.locked.assign(m.strips.size(), false);
    p.scenesByDay = lockedDays;
    p.anchoredUnitsByDay.assign(lockedDays.size(), {});
    for (const auto& day : lockedDays) {
        for (int scene : day) p.locked[scene] = true;
    }
    return p;
}

// Unknown scene ids are ignored, and so are later locks of a scene already placed, so the first
// lock wins. Day numbers start at 1 and values below 1 count as day 1. A lock on day 3 alone gives
// two empty days before it.
std::vector<std::vector<int>> lockedDaysOf(const Model& m, const std::vector<LockedStrip>& locks) {
    std::vector<std::vector<int>> days;
    std::unordered_set<int> seen;
    for (const LockedStrip& lock : locks) {
        const auto it = m.sceneIndex.find(lock.sceneId);
        if (it == m.sceneIndex.end() || !seen.insert(it->second).second) continue;
        const std::size_t d = static_cast<std::size_t>(std::max(1, lock.day) - 1);
        if (days.size() <= d) days.resize(d + 1);
        days[d].push_back(it->second);
    }
    return days;
}

ScheduleFigures figuresOf(const Model& m, const std::vector<DayPlan>& days) {
    return {.days = static_cast<int>(days.size()),
            .companyMoves = companyMovesOf(m, days),
            .holdDays = holdDaysOf(m, days)};
}

// The baseline is the heuristic order decoded with no locks and no search, and serves as a point
// of comparison.
std::vector<DayPlan> baselineDays(const Model& m) {
    LockPlan none = lockPlanOf(m, {});
    const Units u = unitsOf(m, none);
    return decode(m, u, freeUnitOrder(u, none, m), none);
}

// Each floor needs at least its total pages at its rate, rounded up. Practical shares of 4.2 need
// 5 days, and the tolerance keeps 2.0000000001 at 2. Moves are at least the number of distinct
// sites minus one, counting the stage as a site.
ScheduleFigures lowerBoundOf(const Model& m) {
    double practical = 0;
    double wall = 0;
    std::unordered_set<int> sites;
    for (const Strip& s : m.strips) {
        (s.wall ? wall : practical) += s.share;
        sites.insert(s.site);
    }
    // Subtracting the tolerance before rounding up keeps a total just over a whole number from
    // costing an extra day.
    const auto whole = [](double x) { return static_cast<int>(std::ceil(x - kFitSlack)); };
    return {.days = whole(practical) + whole(wall),
            .companyMoves = std::max(0, static_cast<int>(sites.size()) - 1),
            .holdDays = 0};
}

std::string plural(int n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// Returns nullopt when neither floor goes beyond its priced days. Otherwise the message names each
// excess and totals the unfilled part of every day.
std::optional<std::string> shortfallOf(const Model& m, const std::vector<DayPlan>& days) {
    const DayCounts n = countDays(days);
    const int morePractical = n.practical - m.input->pricedPracticalDays;
    const int moreWall = n.wall - m.input->pricedWallDays;
    if (morePractical <= 0 && moreWall <= 0) return std::nullopt;
    std::string text = "The schedule needs ";
    if (morePractical > 0) {
        text += plural(morePractical, "more practical day", "more practical days") + " than the " +
                std::to_string(m.input->pricedPracticalDays) + " the budget prices";
    }
    if (moreWall > 0) {
        if (morePractical > 0) text += ", and ";
        text += plural(moreWall, "more wall day", "more wall days") + " than the " +
                std::to_string(m.input->pricedWallDays) + " it prices";
    }
    double unused = 0;
    // A day over full counts as 0 unused, not negative.
    for (const DayPlan& day : days) unused += std::max(0.0, 1 - day.load);
    text += ": a scene that does not fit in what is left of a day starts the next, so " +
            fixedOneDecimal(unused) + " days' worth of pages go unused where a day ends.";
    return text;
}

// The day plans become the published schedule. The site carries across days: a change at a day's
// first scene counts toward that day's moves, but only moves between scenes of one day add travel
// hours. A scene shot in parts has its page eighths spread over its days.
Schedule scheduleOf(const Model& m, const std::vector<DayPlan>& days) {
    Schedule out;
    const Breakdown& b = *m.input->breakdown;
    out.pricedPracticalDays = m.input->pricedPracticalDays;
    out.pricedWallDays = m.input->pricedWallDays;
    int site = -1;
    // Scenes shot in parts: how many, and how much of each is shot by the day being laid out.
    std::vector<int> partsOf(m.strips.size(), 0);
    // The number of days a scene appears on is its number of parts.
    for (const DayPlan& plan : days)
        for (int scene : plan.scenes) ++partsOf[scene];
    std::vector<int> partsDone(m.strips.size(), 0);
    std::vector<double> shareDone(m.strips.size(), 0);
    std::vector<int> eighthsDone(m.strips.size(), 0);
    for (std::size_t k = 0; k < days.size(); ++k) {
        const DayPlan& plan = days[k];
        ShootDay day;
        day.number = static_cast<int>(k) + 1;
        day.kind = plan.kind == 1 ? ShootDayKind::Wall : ShootDayKind::Practical;
        int within = 0;
        for (std::size_t i = 0; i < plan.scenes.size(); ++i) {
            const Scene& scene = b.scenes[plan.scenes[i]];
            const int here = m.strips[plan.scenes[i]].site;
            // Moves counted here are summed over the whole schedule; added up across all days,
            // they equal companyMovesOf's total.
            if (site >= 0 && here != site) {
                ++day.companyMoves;
                // A move before the first scene of a day happens before the day starts, so it adds
                // no hours.
                if (i > 0) ++within;
            }
            site = here;
            day.sceneIds.push_back(scene.id);
            const int s = plan.scenes[i];
            const int eighths = std::max(0, scene.pageEighths);
            // A scene shot on one day takes all its eighths, with no part entry.
            if (partsOf[s] < 2) {
                day.pageEighths += eighths;
                continue;
            }
            // A part's eighths follow its share of the scene; the last part takes the rest.
            ++partsDone[s];
            shareDone[s] += plan.shares[i];
            // The eighths shot so far follow the share shot so far, rounded, and the last part
            // takes exactly the total so the parts add up. Example: 20 eighths at a share of 2.5
            // with parts 1.0, 1.0 and 0.5 give 8, 16 and then 20, so the parts are 8, 8 and 4.
            const int through =
                partsDone[s] == partsOf[s]
                    ? eighths
                    : std::min(eighths, roundHalfUpInt(eighths * shareDone[s] / m.strips[s].share));
            const int part = through - eighthsDone[s];
            eighthsDone[s] = through;
            day.pageEighths += part;
            day.parts.push_back({scene.id, partsDone[s], partsOf[s], part});
        }
        // Rounded to a tenth: a load of 0.8 with one move inside the day gives 9.6 + 1 = 10.6
        // hours.
        day.hours = roundHalfUp((plan.load * kShootDayHours + within * kMoveHours) * 10) / 10;
        day.night = nightDay(m, plan);
        day.afterRest = restBefore(m, days, k);
        out.restDays += day.afterRest ? 1 : 0;
        out.days.push_back(std::move(day));
    }
    std::vector<std::array<int, 3>> spans;
    holdDaysOf(m, days, &spans);
    // Per cast member and day, whether they work, for telling work days from hold days between
    // first and last.
    std::vector<std::vector<bool>> works(m.castNames.size(), std::vector<bool>(days.size()));
    for (std::size_t d = 0; d < days.size(); ++d) {
        for (int scene : days[d].scenes) {
            for (int c : m.strips[scene].cast) works[c][d] = true;
        }
    }
    for (std::size_t c = 0; c < m.castNames.size(); ++c) {
        const auto& [first, last, worked] = spans[c];
        if (first < 0) continue;
        DayOutOfDaysRow row;
        row.castNumber = m.castNumbers[c];
        row.name = m.castNames[c];
        row.workDays = worked;
        row.holdDays = last - first + 1 - worked;
        // The first day gets SW, the last WF, both on one day SWF; days between get W or H; days
        // outside the span stay empty.
        for (int d = 0; d < static_cast<int>(days.size()); ++d) {
            std::string code;
            if (d == first && d == last) {
                code = "SWF";
            } else if (d == first) {
                code = "SW";
            } else if (d == last) {
                code = "WF";
            } else if (d > first && d < last) {
                code = works[c][d] ? "W" : "H";
            }
            row.codes.push_back(std::move(code));
        }
        out.dayOutOfDays.push_back(std::move(row));
    }
    // Rows were built in name order; they are listed by cast number.
    std::sort(out.dayOutOfDays.begin(), out.dayOutOfDays.end(),
              [](const auto& a, const auto& b) { return a.castNumber < b.castNumber; });
    const ScheduleFigures own = figuresOf(m, days);
    out.objective.days = own.days;
    out.objective.companyMoves = own.companyMoves;
    out.objective.holdDays = own.holdDays;
    // The baseline is decoded afresh from the model, whatever locks or search produced this
    // schedule.
    out.objective.baseline = figuresOf(m, baselineDays(m));
    out.objective.lowerBound = lowerBoundOf(m);
    out.shortfall = shortfallOf(m, days);
    return out;
}

// Locks are set up, the free units are searched from the heuristic order, and the best plan
// becomes the schedule.
Schedule scheduleWithLocks(const Model& m, const std::vector<std::vector<int>>& lockedDays,
                           const ScheduleSearchLimit& limit) {
    LockPlan locks = lockPlanOf(m, lockedDays);
    const Units u = unitsOf(m, locks);
    return scheduleOf(m, search(m, u, freeUnitOrder(u, locks, m), locks, limit));
}

}  // namespace

ORVEX_WIRE_ENUM_FUNCTIONS(ShootDayKind, kShootDayKindNames, "shoot day kind")

ORVEX_CHECK_FIELDS(ScenePart, ORVEX_FIELDS_ScenePart);
ORVEX_RECORD_JSON(ScenePart, ORVEX_FIELDS_ScenePart)
ORVEX_CHECK_FIELDS(ShootDay, ORVEX_FIELDS_ShootDay);
ORVEX_RECORD_JSON(ShootDay, ORVEX_FIELDS_ShootDay)
ORVEX_CHECK_FIELDS(DayOutOfDaysRow, ORVEX_FIELDS_DayOutOfDaysRow);
ORVEX_RECORD_JSON(DayOutOfDaysRow, ORVEX_FIELDS_DayOutOfDaysRow)
ORVEX_CHECK_FIELDS(ScheduleFigures, ORVEX_FIELDS_ScheduleFigures);
ORVEX_RECORD_JSON(ScheduleFigures, ORVEX_FIELDS_ScheduleFigures)
ORVEX_CHECK_FIELDS(ScheduleObjective, ORVEX_FIELDS_ScheduleObjective);
ORVEX_RECORD_JSON(ScheduleObjective, ORVEX_FIELDS_ScheduleObjective)
ORVEX_CHECK_FIELDS(Schedule, ORVEX_FIELDS_Schedule);
ORVEX_RECORD_JSON(Schedule, ORVEX_FIELDS_Schedule)
ORVEX_CHECK_FIELDS(ScheduleEdits, ORVEX_FIELDS_ScheduleEdits);
ORVEX_RECORD_JSON(ScheduleEdits, ORVEX_FIELDS_ScheduleEdits)

bool isWallMethodology(Methodology m) {
    // Volume and Hybrid are shot on the wall; every other methodology is practical.
    return m == Methodology::Volume || m == Methodology::Hybrid;
}

bool isNightScene(const Scene& scene) {
    return scene.timeOfDay == TimeOfDay::Night;
}

// Eighths are turned into pages, weighted by complexity, and divided by the rate. 12 eighths at
// factor 1 and 3 pages a day is 0.5 of a day. Negative eighths count as none.
double dayShareOf(const Scene& scene, Methodology method, const PagesPerDay& rates) {
    return std::max(0, scene.pageEighths) * sceneComplexityFactor(scene) / 8 /
           rateFor(method, rates);
}

std::map<std::string, int> castNumbersOf(const Breakdown& breakdown) {
    // The cast list's numbers where the breakdown carries them (the project keeps them stable
    // across runs); anyone else after them.
    std::map<std::string, int> numbers;
    // The highest stored number; unnumbered characters are numbered after it.
    int highest = 0;
    std::vector<const Character*> cast;
    for (const Character& c : breakdown.characters) {
        // Characters in no scene get no number and so never appear in the schedule's cast.
        if (c.sceneCount <= 0) continue;
        if (c.castNumber) {
            numbers.emplace(c.name, *c.castNumber);
            highest = std::max(highest, *c.castNumber);
        } else {
            cast.push_back(&c);
        }
    }
    // The most-used characters come first, with ties going to whoever appears first in the script.
    std::stable_sort(cast.begin(), cast.end(), [](const Character* a, const Character* b) {
        if (a->sceneCount != b->sceneCount) return a->sceneCount > b->sceneCount;
        return a->firstSceneIndex < b->firstSceneIndex;
    });
    // With stored numbers 1, 2 and 5, the others become 6, 7 and so on. emplace keeps the first
    // number for a repeated name.
    for (const Character* c : cast) numbers.emplace(c->name, ++highest);
    return numbers;
}

ScheduleInput scheduleInputFor(const Breakdown& breakdown, const MethodologyPlan& plan,
                               const Budget& budget, const RateCard& card) {
    ScheduleInput in;
    in.breakdown = &breakdown;
    std::unordered_map<std::string_view, Methodology> byScene;
    for (const ScenePlan& sp : plan.scenes) byScene.emplace(sp.sceneId, effectiveMethodology(sp));
    for (const Scene& scene : breakdown.scenes) {
        const auto it = byScene.find(scene.id);
        // One method per breakdown scene, in breakdown order; a scene the plan does not mention is
        // practical.
        in.methods.push_back(it == byScene.end() ? Methodology::Practical : it->second);
    }
    // The priced days come from the budget's hybrid schedule figures.
    in.pricedPracticalDays = budget.schedule.hybridPracticalDays;
    in.pricedWallDays = budget.schedule.hybridVolumeDays;
    in.rates = card.pagesPerDay;
    return in;
}

// Locks, when given, pin their scenes to their days, and the search places the rest.
Schedule optimiseSchedule(const ScheduleInput& input, const std::vector<LockedStrip>& locks,
                          const ScheduleSearchLimit& limit) {
    const Model m = buildModel(input);
    return scheduleWithLocks(m, lockedDaysOf(m, locks), limit);
}

// The heuristic order with no locks and no search, as a schedule.
Schedule baselineSchedule(const ScheduleInput& input) {
    const Model m = buildModel(input);
    return scheduleOf(m, baselineDays(m));
}

// Every scene the layout names becomes locked to its day, so the search only places scenes the
// layout leaves out. Unknown ids are dropped.
Schedule arrangedSchedule(const ScheduleInput& input,
                          const std::vector<std::vector<std::string>>& layout,
                          const ScheduleSearchLimit& limit) {
    const Model m = buildModel(input);
    std::vector<std::vector<int>> days;
    std::unordered_set<int> seen;
    for (const auto& day : layout) {
        // A scene shot in parts is laid out on its first day; the days of its later parts stay,
        // for the parts to continue on.
        std::vector<int> scenes;
        // A day counts as held when it names any known scene, even one already placed earlier.
        bool held = false;
        for (const std::string& id : day) {
            const auto it = m.sceneIndex.find(id);
            if (it == m.sceneIndex.end()) continue;
            held = true;
            // A scene listed again on a later day, as its later parts are, stays only on its first
            // day.
            if (seen.insert(it->second).second) scenes.push_back(it->second);
        }
        // A held day is kept even when empty, so that a long scene's remainder has a day to
        // continue on. A day naming only unknown ids vanishes, and the later days move up.
        if (held) days.push_back(std::move(scenes));
    }
    return scheduleWithLocks(m, days, limit);
}

Schedule editedSchedule(const ScheduleInput& input, const ScheduleEdits& edits,
                        const ScheduleSearchLimit& limit) {
    // With no layout, the schedule is searched again without locks.
    return edits.layout ? arrangedSchedule(input, *edits.layout, limit)
                        : optimiseSchedule(input, {}, limit);
}

// The result is a new layout, or a refusal with the layout so far. The scene is taken out of every
// day, then put in day `day` (counted from 1) at `position`. `days + 1` means a new last day.
StripMove moveStrip(const ScheduleInput& input, const Schedule& schedule,
                    const std::string& sceneId, int day, int position) {
    StripMove out;
    const Model m = buildModel(input);
    const auto scene = m.sceneIndex.find(sceneId);
    if (scene == m.sceneIndex.end()) {
        out.refusal = "There is no scene " + sceneId + " on the schedule.";
        return out;
    }
    // Removing the scene from every day also removes the days of its later parts; empty days are
    // dropped at the end.
    for (const ShootDay& d : schedule.days) {
        out.layout.push_back(d.sceneIds);
        std::erase(out.layout.back(), sceneId);
    }
    const int days = static_cast<int>(schedule.days.size());
    // Only existing days or one past the last are accepted.
    if (day < 1 || day > days + 1) {
        out.refusal = "There is no shoot day " + std::to_string(day) + ".";
        return out;
    }
    const Strip& strip = m.strips[scene->second];
    if (day <= days) {
        const ShootDay& target = schedule.days[static_cast<std::size_t>(day - 1)];
        const bool wallDay = target.kind == ShootDayKind::Wall;
        if (strip.wall != wallDay) {
            out.refusal = strip.wall ? "A wall scene is shot on a wall day."
                                     : "A practical scene is shot on a practical day.";
            return out;
        }
        auto& scenes = out.layout[static_cast<std::size_t>(day - 1)];
        // A part of a longer scene weighs what the day shoots of it.
        double load = strip.share;
        // The moved scene counts its whole share. A scene the target day shoots only part of
        // weighs that part: of a scene with 16 eighths and share 2.0, 8 eighths on this day weigh
        // 1.0.
        for (const std::string& id : scenes) {
            const int other = m.sceneIndex.at(id);
            double share = m.strips[other].share;
            for (const ScenePart& p : target.parts) {
                const int eighths = input.breakdown->scenes[other].pageEighths;
                if (p.sceneId == id && eighths > 0)
                    share *= static_cast<double>(p.pageEighths) / eighths;
            }
            load += share;
        }
        // A day left empty by the removal takes the scene however long it is.
        if (!scenes.empty() && load > 1 + kFitSlack) {
            out.refusal =
                "Day " + std::to_string(day) + " has no room for this scene at its page rate.";
            return out;
        }
        // Out-of-range positions are clamped: negative goes first, past the end goes last.
        const auto at =
            static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(scenes.size())));
        scenes.insert(scenes.begin() + static_cast<std::ptrdiff_t>(at), sceneId);
    } else {
        out.layout.push_back({sceneId});
    }
    // Dropping empty days renumbers the days after them.
    std::erase_if(out.layout, [](const auto& d) { return d.empty(); });
    return out;
}

// The listed scenes are locked to the day numbers they have now, and everything else is searched
// again.
Schedule reoptimisedSchedule(const ScheduleInput& input, const Schedule& schedule,
                             const std::vector<std::string>& locked,
                             const ScheduleSearchLimit& limit) {
    std::vector<LockedStrip> locks;
    for (const ShootDay& day : schedule.days) {
        for (const std::string& id : day.sceneIds) {
            // A scene shot in parts appears on several days. Each day gives a lock, and
            // lockedDaysOf keeps the first.
            if (std::find(locked.begin(), locked.end(), id) != locked.end())
                locks.push_back({id, day.number});
        }
    }
    // Rebuild the schedule through the same path as optimiseSchedule, with the locks collected
    // above.
    return optimiseSchedule(input, locks, limit);
}

}  // namespace orvex::core
