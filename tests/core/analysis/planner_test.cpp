/*
 * Exercises the methodology planner on breakdowns built by hand instead of parsed. A SceneSetup
 * describes one scene. makeScene copies it into a Scene with a sequential id, and makeBreakdown
 * assembles the scenes into location groups: it merges scenes that share a group key, raises each
 * group's environment class to its highest-ranked member and marks the groups that amortize. The
 * tests then work at three levels: scoreScene for factor traces and raw versus clamped scores; the
 * single-scene planScene, risk, advice and shot-override functions; and planMethodology or
 * summarizePlan for a whole plan. Expected figures and wording are exact, so any change to a
 * weight or a sentence shows up here.
 */
#include "core/analysis/planner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/analysis/demo_rescale.hpp"
#include "planner_expect.hpp"

namespace orvex::core {
namespace {

using M = Methodology;
using EC = EnvironmentClass;

// ---------------------------------------------------------------------------------------------
// Hand-built records

struct SceneSetup {
    // Trailing defaults let most setups give only heading through synopsis. Left out, a scene is
    // an ordinary interior with no flags, no characters, no dialogue and no shots, in a location
    // group of its own.
    SceneSetup(std::string heading_, IntExt intExt_, std::string location_, TimeOfDay time_,
               int eighths_, std::string synopsis_, EC cls_ = EC::OrdinaryInterior,
               std::vector<std::pair<FlagCode, double>> flags_ = {}, std::string group_ = "",
               std::vector<std::string> characters_ = {}, int dialogueLines_ = 0,
               std::vector<Shot> shots_ = {})
        : heading(std::move(heading_)),
          intExt(intExt_),
          location(std::move(location_)),
          time(time_),
          eighths(eighths_),
          synopsis(std::move(synopsis_)),
          cls(cls_),
          flags(std::move(flags_)),
          group(std::move(group_)),
          characters(std::move(characters_)),
          dialogueLines(dialogueLines_),
          shots(std::move(shots_)) {}

    std::string heading;
    IntExt intExt;
    std::string location;
    TimeOfDay time;
    int eighths;
    std::string synopsis;
    EC cls;
    // Each flag pairs a code with a detection confidence. The planner ignores flags whose
    // confidence is too low, as the weak fire case shows.
    std::vector<std::pair<FlagCode, double>> flags;
    std::string group;  // empty: a group of its own
    std::vector<std::string> characters;
    int dialogueLines;
    std::vector<Shot> shots;
};

// Keeps synopses at most 160 bytes: a longer one is cut to its first 159 bytes plus an ellipsis.
// Size counts bytes of the std::string, not characters.
std::string cutSynopsis(const std::string& s) {
    return s.size() > 160 ? s.substr(0, 159) + "…" : s;
}

// Ids come from sceneId on a 1-based index, so the first scene is scn_001. The water and risk
// tests rely on this when they lock scenes by id.
Scene makeScene(int index, const SceneSetup& setup) {
    Scene s;
    s.id = sceneId(index);
    s.index = index;
    s.heading = setup.heading;
    s.intExt = setup.intExt;
    s.location = setup.location;
    s.timeOfDay = setup.time;
    s.pageEighths = setup.eighths;
    s.synopsis = cutSynopsis(setup.synopsis);
    s.characters = setup.characters;
    s.dialogueLines = setup.dialogueLines;
    // The middle member of each flag is left default; only code and confidence matter to these
    // tests.
    for (const auto& [code, confidence] : setup.flags) s.flags.push_back({code, {}, confidence});
    s.environmentClass = setup.cls;
    s.environmentGroupId = setup.group;
    s.suggestedShots = setup.shots;
    // Scenes whose interior or exterior is unknown carry lower confidence (0.6) than resolved ones
    // (0.92).
    s.confidence = setup.intExt == IntExt::Unknown ? 0.6 : 0.92;
    return s;
}

// Scenes with an explicit group key share a location group; the others get one each.
Breakdown makeBreakdown(const std::vector<SceneSetup>& setups) {
    // Group ids, page totals and scene counts are all derived here, so tests only state group
    // keys. groupIds maps each key to the id of the group it created.
    Breakdown b;
    b.projectId = "prj_test";
    std::map<std::string, std::string> groupIds;
    for (size_t i = 0; i < setups.size(); ++i) {
        Scene s = makeScene(static_cast<int>(i) + 1, setups[i]);
        // An empty group falls back to the scene's own id, which no other scene shares, so
        // ungrouped scenes always get separate groups.
        const std::string key = setups[i].group.empty() ? s.id : setups[i].group;
        auto found = groupIds.find(key);
        if (found == groupIds.end()) {
            LocationGroup g;
            // Groups are numbered loc_1, loc_2 and so on in order of first appearance. Name and
            // interior or exterior come from the group's first scene.
            g.id = "loc_" + std::to_string(b.locations.size() + 1);
            g.name = s.location;
            g.intExt = s.intExt;
            g.environmentClass = s.environmentClass;
            b.locations.push_back(g);
            found = groupIds.emplace(key, g.id).first;
        }
        // The group is looked up by id after any push_back, so the reference points into the
        // vector in its final size for this step.
        auto& g = *std::find_if(b.locations.begin(), b.locations.end(),
                                [&](const LocationGroup& x) { return x.id == found->second; });
        g.sceneIds.push_back(s.id);
        g.totalPageEighths += s.pageEighths;
        // The group keeps the highest-ranked class among its scenes. A single exotic scene in an
        // otherwise ordinary group therefore makes the whole group exotic.
        if (environmentRank(s.environmentClass) > environmentRank(g.environmentClass))
            g.environmentClass = s.environmentClass;
        // Replaces the setup's group key with the real group id, which continuity advice and
        // linkedSceneIds compare against.
        s.environmentGroupId = g.id;
        b.stats.estimatedPageEighthsTotal += s.pageEighths;
        b.scenes.push_back(s);
    }
    // Decided only after every scene is placed, since it needs final totals. A group amortizes
    // with three or more scenes or at least 16 eighths (two pages): three 4-eighth car scenes
    // qualify by count, two 8-eighth scenes by pages.
    for (auto& g : b.locations)
        g.volumeAmortizes = g.sceneIds.size() >= 3 || g.totalPageEighths >= 16;
    // The scene total is set once at the end, while page eighths accumulate per scene above.
    b.stats.totalScenes = static_cast<int>(b.scenes.size());
    return b;
}

// The id doubles as the shot code. The lens stays empty unless given, and the moiré checks react
// to 85mm lenses.
Shot makeShot(const std::string& id, ShotSize size, std::string move = "static",
              std::optional<int> lens = std::nullopt) {
    Shot shot;
    shot.id = id;
    shot.code = id;
    shot.size = size;
    shot.move = std::move(move);
    shot.lensMm = lens;
    return shot;
}

PlanningContext defaultContext() {
    Project project;  // the make-new-project defaults
    return planningContextFor(project);
}

// Factor names in trace order, so tests can pin which factors fired and in what sequence.
std::vector<std::string> factorNames(const SceneScoring& scoring) {
    std::vector<std::string> names;
    for (const auto& f : scoring.trace) names.push_back(f.factor);
    return names;
}

// Baseline scene: one eighth of an ordinary day interior with no flags. It scores only the
// environment and preference-tilt factors.
const SceneSetup kPlainDayInterior{
    "INT. KITCHEN - DAY", IntExt::Int, "Kitchen",
    TimeOfDay::Day,       1,           "Ana pours coffee and reads the paper."};

// Hand-built copy of the demo's night deck scene, used alone and as the second demo scene. Its
// shots are a handheld 27mm master and a static 21mm wide.
const SceneSetup kDeckScene{
    "EXT. NORTH ATLANTIC - TRAWLER DECK - NIGHT",
    IntExt::Ext,
    "North Atlantic — Trawler Deck",
    TimeOfDay::Night,
    1,
    "A storm. Waves crash over the rail. Daniel fights across the deck, clipping his line. A crate tears loose and slams past him. He leaps clear -- barely.",
    EC::OrdinaryExterior,
    {{FlagCode::Stunt, 0.9},
     {FlagCode::Water, 0.85},
     {FlagCode::Weather, 0.85},
     {FlagCode::NightExterior, 0.95}},
    "",
    {},
    0,
    {makeShot("sht_scn_001_1", ShotSize::Master, "handheld", 27),
     makeShot("sht_scn_001_2", ShotSize::Wide, "static", 21)}};

// The demo screenplay's nine scenes with the flags, classes and groups scene analysis gives them.
std::vector<SceneSetup> demoScenes() {
    using F = FlagCode;
    // The three wheelhouse scenes share the key wheelhouse and the two chapel scenes share chapel.
    // Deck, wreck, cargo hold and festival each get their own group, giving six location groups;
    // the wheelhouse amortizes by its scene count.
    const std::string wheelhouse = "Fishing Trawler — Wheelhouse";
    return {
        {"INT. FISHING TRAWLER - WHEELHOUSE - NIGHT",
         IntExt::Int,
         wheelhouse,
         TimeOfDay::Night,
         1,
         "Rain hammers the glass. MIRA VOSS (38), salt-hardened, fights the wheel. Lightning reveals the mountainous sea beyond the windshield.",
         EC::OrdinaryInterior,
         {{F::Water, 0.85}, {F::Weather, 0.9}},
         "wheelhouse",
         {"MIRA", "DANIEL"},
         2},
        kDeckScene,
        {"INT. FISHING TRAWLER - WHEELHOUSE - NIGHT",
         IntExt::Int,
         wheelhouse,
         TimeOfDay::Night,
         1,
         "Mira watches him through the glass, knuckles white.",
         EC::OrdinaryInterior,
         {},
         "wheelhouse",
         {"MIRA"},
         1},
        {"INT. HARBOR CHAPEL - DAY",
         IntExt::Int,
         "Harbor Chapel",
         TimeOfDay::Day,
         1,
         "Weeks later. Quiet. Mira sits alone in a pew. Candles burn. FATHER OKAFOR (60s) sits beside her.",
         EC::OrdinaryInterior,
         {{F::Water, 0.85}, {F::Fire, 0.9}},
         "chapel",
         {"FATHER OKAFOR", "MIRA"},
         2},
        {"INT. FISHING TRAWLER - WHEELHOUSE - DAY",
         IntExt::Int,
         wheelhouse,
         TimeOfDay::Day,
         2,
         "Calm water. Mira and Daniel run the coast. Gulls. Daniel studies a chart, then his sister.",
         EC::OrdinaryInterior,
         {},
         "wheelhouse",
         {"DANIEL", "MIRA"},
         4},
        {"EXT. THE CASTELLAN WRECK - UNDERWATER - DAY",
         IntExt::Ext,
         "The Castellan Wreck — Underwater",
         TimeOfDay::Day,
         1,
         "Impossible blue. The great wreck looms out of the gloom, cathedral-scale, hull split, fish schooling through it like birds. Mira and Daniel descend in dive gear, dwarfed.",
         EC::ExoticLocation,
         {{F::Water, 0.85}}},
        {"INT. THE CASTELLAN - CARGO HOLD - UNDERWATER - CONTINUOUS",
         IntExt::Int,
         "The Castellan — Cargo Hold — Underwater",
         TimeOfDay::Continuous,
         1,
         "Their lights sweep the flooded hold. Sealed crates. Daniel pries one open. Gold coins spill in slow motion, catching the beams.",
         EC::ExoticLocation,
         {{F::Water, 0.9}}},
        {"EXT. HARBOR FESTIVAL - DUSK",
         IntExt::Ext,
         "Harbor Festival",
         TimeOfDay::Dusk,
         1,
         "The whole town. Hundreds of people, lanterns, music, a procession to the water. Mira moves through the crowd, watched by everyone, carrying something wrapped in oilcloth.",
         EC::OrdinaryExterior,
         {{F::Water, 0.85}, {F::Crowd, 0.9}, {F::NightExterior, 0.95}}},
        {"INT. HARBOR CHAPEL - NIGHT",
         IntExt::Int,
         "Harbor Chapel",
         TimeOfDay::Night,
         1,
         "Candles. Mira unwraps the oilcloth before Father Okafor: a ship's bell, green with the sea.",
         EC::OrdinaryInterior,
         {{F::Water, 0.9}},
         "chapel",
         {"MIRA"},
         1},
    };
}

// Same instant as the demo test's clock, so generatedAt is identical in both files.
const FixedClock kClock(1782907200000);  // 2026-07-01T12:00:00.000Z

// ---------------------------------------------------------------------------------------------
// Hand-derived figures

TEST(PlannerFigures, PlainDayInteriorIsDecisivelyPractical) {
    // A single scene in its own group, so nothing recurs and no continuity advice is expected.
    const Breakdown b = makeBreakdown({kPlainDayInterior});
    const auto planned = planScene(b.scenes[0], b, ProjectPreferences{}, defaultContext());

    // Fields run practical, volume, hybrid, AI-assist. Practical 59 minus hybrid 39 gives the gap
    // of 20 checked below, which is already decisive.
    EXPECT_EQ(planned.scoring.raw, (PerMethodology<int>{59, 31, 39, 12}));
    EXPECT_EQ(factorNames(planned.scoring),
              (std::vector<std::string>{"environment", "preference-tilt"}));
    const ScenePlan& p = planned.plan;
    expectChoice(p, M::Practical, M::Hybrid, 20, "decisive", 0.97);
    EXPECT_EQ(
        p.runnerUp.tradeoff,
        "hybrid (practical foreground + Unreal extension) trails by 20 pts: not competitive on current inputs — revisit only if the script changes.");
    EXPECT_EQ(
        p.costRationale,
        "Ordinary interiors are the cheapest thing in cinema to photograph practically. Watch-out: workspace preference leans virtual.");
    EXPECT_EQ(
        p.creativeRationale,
        "No strong creative driver — default economics carry this path. Watch-out: workspace preference leans virtual.");
    // An ordinary day interior planned practical raises no risks and needs no performance,
    // lighting or continuity advice.
    EXPECT_TRUE(p.risks.empty());
    EXPECT_FALSE(p.flags.performanceSpace);
    EXPECT_FALSE(p.flags.lighting);
    EXPECT_FALSE(p.flags.continuity);
}

TEST(PlannerFigures, DemoNightDeckSceneGoesHybrid) {
    const Breakdown b = makeBreakdown({kDeckScene});
    const auto planned = planScene(b.scenes[0], b, ProjectPreferences{}, defaultContext());

    // Expected trace in emission order; insurance-safety is emitted twice. Summed, the deltas come
    // to +13 practical, +1 volume, +41 hybrid and 0 AI-assist.
    const std::vector<std::pair<std::string, PerMethodology<int>>> expected{
        {"environment", {14, -6, 0, 0}},      {"night-turnaround", {-14, 20, 14, 0}},
        {"insurance-safety", {4, -8, 14, 0}}, {"insurance-safety", {16, -16, 4, 0}},
        {"weather-risk", {-6, 10, 8, 0}},     {"preference-tilt", {-1, 1, 1, 0}}};
    // The size is asserted first so the indexed loop cannot read past the trace.
    ASSERT_EQ(planned.scoring.trace.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(planned.scoring.trace[i].factor, expected[i].first) << i;
        EXPECT_EQ(planned.scoring.trace[i].d, expected[i].second) << i;
    }
    // Hybrid 79 leads practical 63 by 16, a clear gap. Scores equal raw here because every value
    // already lies inside the clamp range.
    EXPECT_EQ(planned.scoring.raw, (PerMethodology<int>{63, 31, 79, 12}));

    const ScenePlan& p = planned.plan;
    EXPECT_EQ(p.scores, (PerMethodology<int>{63, 31, 79, 12}));
    expectChoice(p, M::Hybrid, M::Practical, 16, "clear", 0.97);
    EXPECT_EQ(
        p.runnerUp.tradeoff,
        "full practical trails by 16 pts: viable if circumstances change (stage availability, cast schedule, a rate move).");

    // Creative: water (14), action (4), preference (1).
    EXPECT_EQ(
        p.creativeRationale,
        "Water the actors touch must be real, but splash within panel clearance voids most stage agreements — the classic split is a practical tank/wet zone downstage with the Unreal horizon behind glass-line separation. Further: stunt and crowd work needs run-up room, crash-pad zones, and the stunt coordinator’s clearance envelope that LED floors constrain — and stage riders put wall-strike liability on the production. Further: workspace preference leans virtual.");
    // Cost: night (14, added first), water (14), weather (8).
    EXPECT_EQ(
        p.costRationale,
        "Night exteriors under SAG-MODIFIED-LB mean ~30% crew premiums plus 10–12-hr turnaround math that eats the next day’s call; the wall shoots this night at 10am on straight time with no forced calls. Further: water the actors touch must be real, but splash within panel clearance voids most stage agreements — the classic split is a practical tank/wet zone downstage with the Unreal horizon behind glass-line separation. Further: scripted weather on location is a bond conversation (cover sets, float days, wrap exposure); on the wall it’s a parameter — the completion guarantor reads that difference directly into the risk letter.");

    // Only the stunt and water clearance risks are expected, in that order.
    ASSERT_EQ(p.risks.size(), 2u);
    EXPECT_EQ(p.risks[0].code, "STUNT_CLEARANCE");
    EXPECT_EQ(p.risks[1].code, "WATER_CLEARANCE");
    EXPECT_TRUE(p.shotOverrides.empty());  // hybrid wides of an exterior follow the scene

    ASSERT_TRUE(p.flags.performanceSpace);
    // The deck scene gets a 10 × 8 m protected floor, larger than the 7 × 5 m a three-character
    // dialogue scene gets in the advice test.
    EXPECT_EQ(p.flags.performanceSpace->minFloorM, (FloorSize{10, 8}));
    EXPECT_EQ(
        p.flags.performanceSpace->protectedNote,
        "PROTECTED: minimum 10m × 8m practical acting floor inside the volume; blocking rehearsal on the stage floor before wall content locks.");
    EXPECT_EQ(p.flags.performanceSpace->interactiveProps,
              std::vector<std::string>{
                  "Every touched/handled element built practical in the foreground zone"});
    ASSERT_TRUE(p.flags.lighting);
    // For this night exterior the wall serves as a light source, unlike the day interior in the
    // advice test.
    EXPECT_TRUE(p.flags.lighting->wallAsSource);
    EXPECT_EQ(p.flags.lighting->moireRisk, "low");
    EXPECT_FALSE(p.flags.continuity);
}

// ---------------------------------------------------------------------------------------------
// Choosing: ties, locks, decisiveness, trade-off wording

TEST(PlannerChoice, RankingKeepsTieBreakOrderOnEqualScores) {
    // All four equal: the ranking falls back to the fixed tie order Practical, Hybrid, Volume,
    // AI-assist.
    EXPECT_EQ(rankMethodologies({40, 40, 40, 40}),
              (std::array<M, 4>{M::Practical, M::Hybrid, M::Volume, M::AiAssist}));
    // The highest score leads and the lowest trails. The two 50s rank Hybrid before Volume by the
    // same tie order.
    EXPECT_EQ(rankMethodologies({10, 50, 50, 60}),
              (std::array<M, 4>{M::AiAssist, M::Hybrid, M::Volume, M::Practical}));
}

TEST(PlannerChoice, TiedScenePicksPracticalAsCoinFlip) {
    // A water flag on the plain interior plus a raised appetite is tuned so that practical and
    // hybrid land on exactly the same raw score.
    SceneSetup setup = kPlainDayInterior;
    setup.flags = {{FlagCode::Water, 0.85}};
    ProjectPreferences prefs;
    prefs.virtualAppetite = 79;  // tilt 7: PRACTICAL 64 - 7 = 57, HYBRID 52 + 5 = 57
    const Breakdown b = makeBreakdown({setup});
    const auto planned = planScene(b.scenes[0], b, prefs, defaultContext());
    EXPECT_EQ(planned.scoring.raw.practical, 57);
    EXPECT_EQ(planned.scoring.raw.hybrid, 57);
    // With the scores level, the tie order puts Practical ahead of Hybrid. A zero gap reads as
    // coin-flip with 0.59 confidence.
    expectChoice(planned.plan, M::Practical, M::Hybrid, 0, "coin-flip", 0.59);
}

TEST(PlannerChoice, LocksOverrideTheRankingWithGapZero) {
    SceneSetup impossible{"EXT. ALIEN PLAIN - DAY",
                          IntExt::Ext,
                          "Alien Plain",
                          TimeOfDay::Day,
                          1,
                          "",
                          EC::Impossible};
    const Breakdown b = makeBreakdown({impossible});
    // The lock lists hold scene ids, so the generated id is read back rather than spelled out.
    const std::string id = b.scenes[0].id;

    ProjectPreferences practicalLock;
    practicalLock.practicalLockedSceneIds = {id};
    const auto locked = planScene(b.scenes[0], b, practicalLock, defaultContext());
    // Unlocked, the impossible world ranks Volume first. The practical lock still recommends
    // Practical and names Volume, the natural leader, as runner-up with gap 0.
    EXPECT_EQ(rankMethodologies(locked.scoring.raw).front(), M::Volume);
    expectChoice(locked.plan, M::Practical, M::Volume, 0, "coin-flip", 0.59);

    ProjectPreferences bothLocks = practicalLock;
    bothLocks.volumeLockedSceneIds = {id};
    const auto both = planScene(b.scenes[0], b, bothLocks, defaultContext());
    // With both locks on one scene the volume lock prevails, and the runner-up becomes Hybrid.
    EXPECT_EQ(both.plan.recommended, M::Volume);
    EXPECT_EQ(both.plan.runnerUp.methodology, M::Hybrid);
}

TEST(PlannerChoice, DecisivenessBandsAndPointWording) {
    // Bands as pinned: 0 to 2 is coin-flip, 4 close, 10 and 19 clear, 20 decisive. Gap 1 shows the
    // singular pt.
    const std::vector<std::tuple<int, std::string, std::string>> cases{
        {0, "coin-flip",
         "targeted AI elements trails by 0 pts: statistically tied — this is a director/DP conversation, not an engine verdict; schedule a test-day decision."},
        {1, "coin-flip",
         "targeted AI elements trails by 1 pt: statistically tied — this is a director/DP conversation, not an engine verdict; schedule a test-day decision."},
        {2, "coin-flip",
         "targeted AI elements trails by 2 pts: statistically tied — this is a director/DP conversation, not an engine verdict; schedule a test-day decision."},
        {4, "close",
         "targeted AI elements trails by 4 pts: a genuine alternative — one factor flipping (a cheaper stage, a location falling through) flips the call."},
        {10, "clear", ""},
        {19, "clear", ""},
        {20, "decisive", ""},
    };
    // Clear and decisive rows leave the trade-off empty, so only their band is checked.
    for (const auto& [gap, band, tradeoff] : cases) {
        EXPECT_EQ(decisivenessFor(gap), band) << gap;
        if (!tradeoff.empty()) {
            EXPECT_EQ(runnerUpTradeoff(M::AiAssist, gap, band), tradeoff);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Scoring rules

TEST(PlannerScoring, EachConditionRaisesItsFactorLeaningTheRightWay) {
    using F = FlagCode;
    // One row per condition: the scene, preferences and context to score; the factor name and
    // reason prefix that pick out the trace entry; and which methodology the entry should lift
    // most and which it should push down most.
    struct Case {
        std::string name;
        SceneSetup setup;
        ProjectPreferences prefs;
        std::optional<PlanningContext> context;
        std::string factor;
        std::optional<Methodology> favours;  // the one methodology the factor raises most
        std::optional<Methodology> against;  // the one it lowers most
        std::string reasonStart;
    };
    ProjectPreferences nonUnion;
    nonUnion.unionStatus = "non-union";
    ProjectPreferences noAi;
    noAi.allowAiAssist = false;
    ProjectPreferences leansPractical;
    leansPractical.virtualAppetite = 0;
    PlanningContext nameCast = defaultContext();
    nameCast.castTier = CastTier::NameLead;
    // Only two stage regions, neither being the us-south region that the default context's
    // incentive reason names, so the incentive factor turns against Volume.
    const PlanningContext noIncentive{{"us-west", "us-midwest"}, std::nullopt};

    SceneSetup nightExt{"EXT. ROAD - NIGHT",
                        IntExt::Ext,
                        "Road",
                        TimeOfDay::Night,
                        1,
                        "",
                        EC::OrdinaryExterior,
                        {{F::NightExterior, 0.95}}};
    SceneSetup period{"INT. PALACE - DAY", IntExt::Int, "Palace", TimeOfDay::Day, 1, "",
                      EC::PeriodBuild};
    // The night road plus a minor flag at 0.6. That is enough for the minor rule to fire, and it
    // makes a harsher case than the daytime minor.
    SceneSetup minorNight = nightExt;
    minorNight.flags.push_back({F::MinorOnSet, 0.6});
    SceneSetup minorDay = kPlainDayInterior;
    minorDay.flags = {{F::MinorOnSet, 0.6}};
    SceneSetup intimacy = kPlainDayInterior;
    intimacy.flags = {{F::Intimacy, 0.75}};
    SceneSetup animal = kPlainDayInterior;
    animal.flags = {{F::Animal, 0.75}};
    // A full page of night vehicle work, shared by the schedule and incentive cases.
    SceneSetup longVehicle{"INT. CAR - NIGHT", IntExt::Int, "Car", TimeOfDay::Night, 8, "",
                           EC::Vehicle};
    SceneSetup exotic{"EXT. DESERT - DAY", IntExt::Ext, "Desert", TimeOfDay::Day, 1, "",
                      EC::ExoticLocation};
    SceneSetup greenery{"EXT. FOREST - DAY",
                        IntExt::Ext,
                        "Forest",
                        TimeOfDay::Day,
                        1,
                        "",
                        EC::OrdinaryExterior,
                        {{F::GreeneryExterior, 0.8}}};
    // Eight dialogue lines on the plain interior bring in the dialogue coverage factor.
    SceneSetup talky = kPlainDayInterior;
    talky.dialogueLines = 8;
    SceneSetup crowd{"EXT. SQUARE - DAY",  IntExt::Ext,      "Square", TimeOfDay::Day, 1, "",
                     EC::OrdinaryExterior, {{F::Crowd, 0.8}}};
    SceneSetup weakFire = kPlainDayInterior;
    weakFire.flags = {{F::Fire, 0.4}};  // below the planning threshold

    const std::vector<Case> cases{
        {"union night",
         nightExt,
         {},
         defaultContext(),
         "night-turnaround",
         M::Volume,
         M::Practical,
         "night exteriors under SAG-MODIFIED-LB mean"},
        {"non-union night", nightExt, nonUnion, defaultContext(), "night-turnaround", M::Volume,
         M::Practical, "night exteriors carry crew premiums"},
        {"non-union period", period, nonUnion, defaultContext(), "union-access", std::nullopt,
         M::Volume, "the large-format stages"},
        {"period environment",
         period,
         {},
         defaultContext(),
         "environment",
         M::Hybrid,
         M::Practical,
         "full-practical period construction"},
        {"minor at night",
         minorNight,
         {},
         defaultContext(),
         "minor-work-rules",
         M::Volume,
         M::Practical,
         "a minor cannot legally work real night hours at meaningful length; shooting this \"night\" on the wall"},
        {"minor by day",
         minorDay,
         {},
         defaultContext(),
         "minor-work-rules",
         M::Volume,
         std::nullopt,
         "minor work-hour caps"},
        {"intimacy",
         intimacy,
         {},
         defaultContext(),
         "performance-protection",
         M::Practical,
         M::AiAssist,
         "intimacy work wants"},
        {"animals",
         animal,
         {},
         defaultContext(),
         "insurance-safety",
         M::Practical,
         M::Volume,
         "animals respond unpredictably"},
        {"schedule, name cast",
         longVehicle,
         {},
         nameCast,
         "schedule-compression",
         M::Volume,
         std::nullopt,
         "the wall’s ~5.5 pp/day vs ~4 practical compresses the calendar, and with name cast"},
        {"schedule",
         longVehicle,
         {},
         defaultContext(),
         "schedule-compression",
         M::Volume,
         std::nullopt,
         "the wall’s ~5.5 pp/day vs ~4 practical shortens the schedule"},
        {"incentive",
         longVehicle,
         {},
         defaultContext(),
         "incentive-alignment",
         M::Volume,
         std::nullopt,
         "volume spend in us-south is incentive-qualified (GA/LA-style entertainment credits qualify VP stage spend and VAD labor performed in-state) — the wall days"},
        {"no incentive region",
         exotic,
         {},
         noIncentive,
         "incentive-alignment",
         std::nullopt,
         M::Volume,
         "none of the bookable stage regions"},
        {"single-scene world",
         exotic,
         {},
         defaultContext(),
         "amortization",
         M::AiAssist,
         M::Volume,
         "a single-scene world"},
        {"greenery weather",
         greenery,
         {},
         defaultContext(),
         "weather-risk",
         M::Volume,
         M::Practical,
         "scripted weather on location"},
        {"dialogue coverage",
         talky,
         {},
         defaultContext(),
         "coverage-scale",
         M::Hybrid,
         std::nullopt,
         "dialogue-scale coverage"},
        {"crowd AI",
         crowd,
         {},
         defaultContext(),
         "ai-candidacy",
         M::AiAssist,
         std::nullopt,
         "crowd depth is the strongest"},
        {"AI vista",
         exotic,
         {},
         defaultContext(),
         "ai-candidacy",
         M::AiAssist,
         std::nullopt,
         "a one-scene vista"},
        {"AI excluded", kPlainDayInterior, noAi, defaultContext(), "ai-candidacy", std::nullopt,
         M::AiAssist, "production preferences exclude AI-generated elements"},
        {"leans practical", kPlainDayInterior, leansPractical, defaultContext(), "preference-tilt",
         M::Practical, M::Volume, "workspace preference leans practical"},
    };
    // Deltas are kept by case name so the harsher-versus-milder comparisons after the loop can
    // read them.
    std::map<std::string, PerMethodology<int>> deltas;
    for (const auto& c : cases) {
        const Breakdown b = makeBreakdown({c.setup});
        const auto scoring = scoreScene(b.scenes[0], b, c.prefs, c.context);
        const auto hit =
            std::find_if(scoring.trace.begin(), scoring.trace.end(), [&](const ScoreFactor& f) {
                // rfind at position 0 matches only when the reason starts with the expected
                // prefix, so wording after the prefix may change freely.
                return f.factor == c.factor && f.because.rfind(c.reasonStart, 0) == 0;
            });
        ASSERT_NE(hit, scoring.trace.end()) << c.name;
        const PerMethodology<int>& d = hit->d;
        deltas[c.name] = d;
        // With favours set, that methodology must gain and every other must score strictly below
        // it. Without it, no methodology may gain. against mirrors this: it must lose while the
        // rest stay strictly above it, and without it nothing may lose. A tie with the favoured or
        // opposed one fails.
        for (Methodology m : kMethodologyDisplayOrder) {
            if (c.favours) {
                EXPECT_TRUE(m == *c.favours ? d[m] > 0 : d[m] < d[*c.favours]) << c.name;
            } else {
                EXPECT_LE(d[m], 0) << c.name;
            }
            if (c.against) {
                EXPECT_TRUE(m == *c.against ? d[m] < 0 : d[m] > d[*c.against]) << c.name;
            } else {
                EXPECT_GE(d[m], 0) << c.name;
            }
        }
    }

    // Harsher conditions lean harder.
    EXPECT_GT(deltas["union night"][M::Volume], deltas["non-union night"][M::Volume]);
    EXPECT_LT(deltas["union night"][M::Practical], deltas["non-union night"][M::Practical]);
    EXPECT_GT(deltas["schedule, name cast"][M::Volume], deltas["schedule"][M::Volume]);
    EXPECT_GT(deltas["minor at night"][M::Volume], deltas["minor by day"][M::Volume]);

    // A flag below 0.5 does not count for planning.
    const Breakdown weak = makeBreakdown({weakFire});
    // Only the two baseline factors remain, as for the flagless kitchen, so the 0.4 fire flag adds
    // nothing.
    EXPECT_EQ(factorNames(scoreScene(weak.scenes[0], weak, {}, defaultContext())),
              (std::vector<std::string>{"environment", "preference-tilt"}));
}

TEST(PlannerScoring, AmortizationPrintsPagesWithoutTrailingZero) {
    // The group key car puts every copy into one location group, so scene count and total pages
    // drive the reason text.
    SceneSetup car{"INT. CAR - DAY", IntExt::Int, "Car", TimeOfDay::Day, 4, "",
                   EC::Vehicle,      {},          "car"};
    // Three scenes at 4 eighths total 12 eighths, printed 1.5 pp. At 6 eighths they total 18, or
    // 2.25 pp, printed to one decimal as 2.3.
    for (const auto& [eighths, pages] :
         std::vector<std::pair<int, std::string>>{{4, "1.5"}, {6, "2.3"}}) {
        SceneSetup a = car;
        a.eighths = eighths;
        const Breakdown b = makeBreakdown({a, a, a});
        const auto scoring = scoreScene(b.scenes[0], b, {}, defaultContext());
        // Amortization is expected as the second trace entry, directly after environment.
        ASSERT_EQ(scoring.trace.at(1).factor, "amortization");
        EXPECT_EQ(
            scoring.trace[1].because,
            "this world carries 3 scenes / " + pages +
                " pp — one UE environment amortizes across the whole set, and batching them on consecutive wall days shares calibration");
    }
    SceneSetup big = car;
    big.eighths = 8;
    const Breakdown b = makeBreakdown({big, big});  // 16 eighths amortize
    // Two 8-eighth scenes reach 16 eighths and amortize on pages. The 33-character prefix ends at
    // 2 p, proving whole pages print as 2 rather than 2.0.
    EXPECT_EQ(scoreScene(b.scenes[0], b, {}, defaultContext()).trace.at(1).because.substr(0, 33),
              "this world carries 2 scenes / 2 p");
}

TEST(PlannerScoring, ScoresAreClampedButRawIsNot) {
    // An impossible world at night over eight eighths, with full virtual appetite, stacks enough
    // volume-leaning factors to push raw volume above 100 and raw practical below 0.
    SceneSetup setup{"EXT. ALIEN PLAIN - NIGHT",
                     IntExt::Ext,
                     "Alien Plain",
                     TimeOfDay::Night,
                     8,
                     "",
                     EC::Impossible,
                     {{FlagCode::NightExterior, 0.95}}};
    ProjectPreferences prefs;
    prefs.virtualAppetite = 100;
    const Breakdown b = makeBreakdown({setup});
    const auto scoring = scoreScene(b.scenes[0], b, prefs, defaultContext());
    // raw keeps the unbounded sums, while scores clamp the same values to 100 and 0.
    EXPECT_GT(scoring.raw.volume, 100);
    EXPECT_EQ(scoring.scores.volume, 100);
    EXPECT_LT(scoring.raw.practical, 0);
    EXPECT_EQ(scoring.scores.practical, 0);
}

// ---------------------------------------------------------------------------------------------
// Water, risks, advice, shots

TEST(PlannerWater, UnderwaterHeadingSkipsTheClearanceRiskButSynopsisDoesNot) {
    // Underwater appears in the heading and the location, with a flooded hold in the synopsis.
    SceneSetup inHeading{"INT. THE CASTELLAN - CARGO HOLD - UNDERWATER - CONTINUOUS",
                         IntExt::Int,
                         "The Castellan — Cargo Hold — Underwater",
                         TimeOfDay::Continuous,
                         1,
                         "Their lights sweep the flooded hold.",
                         EC::ExoticLocation,
                         {{FlagCode::Water, 0.9}}};
    SceneSetup inSynopsis = inHeading;
    inSynopsis.heading = "INT. THE CASTELLAN - CARGO HOLD - CONTINUOUS";
    inSynopsis.location = "The Castellan — Cargo Hold";
    inSynopsis.synopsis = "Their lights sweep the flooded hold, underwater and silent.";

    ProjectPreferences volume;
    // The only scene is scn_001, so this locks it to Volume and the water risk is judged against
    // the wall.
    volume.volumeLockedSceneIds = {"scn_001"};
    auto riskCodes = [](const ScenePlan& p) {
        std::vector<std::string> codes;
        for (const auto& r : p.risks) codes.push_back(r.code);
        return codes;
    };

    const Breakdown a = makeBreakdown({inHeading});
    const auto planA = planScene(a.scenes[0], a, volume, defaultContext());
    // Both variants trigger dry-for-wet as the third trace entry. Its delta leans hardest toward
    // volume (+34) and against practical (−30).
    EXPECT_EQ(planA.scoring.trace.at(2).factor, "dry-for-wet");
    EXPECT_EQ(planA.scoring.trace[2].d, (PerMethodology<int>{-30, 34, 18, 4}));
    EXPECT_TRUE(riskCodes(planA.plan).empty());

    const Breakdown c = makeBreakdown({inSynopsis});
    const auto planC = planScene(c.scenes[0], c, volume, defaultContext());
    EXPECT_EQ(planC.scoring.trace.at(2).factor, "dry-for-wet");
    // With underwater moved out of heading and location into the synopsis, the factor still fires
    // but WATER_CLEARANCE comes back. Only the heading-level wording suppresses the risk.
    EXPECT_EQ(riskCodes(planC.plan), std::vector<std::string>{"WATER_CLEARANCE"});
}

TEST(PlannerRisks, SevenQualifyingRisksAreCutToFourHighFirst) {
    using F = FlagCode;
    // Fire, water, stunt and a minor, plus an 85mm close shot and glass in the synopsis, set off
    // more risks than the list may hold.
    SceneSetup setup{"EXT. REFINERY - DAY",
                     IntExt::Ext,
                     "Refinery",
                     TimeOfDay::Day,
                     1,
                     "Flames lick the glass as the boy runs.",
                     EC::OrdinaryExterior,
                     {{F::Fire, 0.9}, {F::Water, 0.85}, {F::Stunt, 0.85}, {F::MinorOnSet, 0.6}},
                     "refinery",
                     {},
                     0,
                     {makeShot("sht_scn_001_1", ShotSize::Close, "static", 85)}};
    ProjectPreferences prefs;
    prefs.volumeLockedSceneIds = {"scn_001"};
    const Breakdown b = makeBreakdown({setup, setup});  // a recurring environment
    // risksFor is given Volume directly, so the list does not depend on scoring.
    const auto risks = risksFor(b.scenes[0], b, M::Volume);
    ASSERT_EQ(risks.size(), 4u);
    // MOIRE is high because an 85mm lens and reflective glass occur together; the glass-only scene
    // below gets caution. High entries come first, and WATER_CLEARANCE, a caution, comes last.
    EXPECT_EQ(risks[0].code, "MOIRE");
    EXPECT_EQ(risks[0].severity, "high");
    EXPECT_EQ(
        risks[0].risk,
        "Moiré/aliasing exposure: coverage plan includes ≥85mm lenses and reflective glass reads the panel structure — visible pattern interference can render takes unusable and is not fixable in post at scale.");
    EXPECT_EQ(risks[1].code, "FIRE_NEAR_WALL");
    EXPECT_EQ(risks[2].code, "STUNT_CLEARANCE");
    EXPECT_EQ(risks[3].code, "WATER_CLEARANCE");
    EXPECT_EQ(risks[3].severity, "caution");

    // The same scene planned through the planner keeps the same four.
    const auto planned = planScene(b.scenes[0], b, prefs, defaultContext());
    // The volume lock makes planScene choose Volume, so its risks must equal the direct call's.
    EXPECT_EQ(planned.plan.risks, risks);
}

TEST(PlannerRisks, MoireSeverityAndAiDisclosure) {
    // Mirror alone, with no long lens, still counts as reflective glass and gives a caution-level
    // moiré risk on the wall.
    SceneSetup glassOnly = kPlainDayInterior;
    glassOnly.synopsis = "She stares into the mirror.";
    const Breakdown b = makeBreakdown({glassOnly});
    const auto wall = risksFor(b.scenes[0], b, M::Hybrid);
    ASSERT_EQ(wall.size(), 1u);
    EXPECT_EQ(wall[0].severity, "caution");
    EXPECT_EQ(
        wall[0].risk,
        "Moiré/aliasing exposure: reflective glass reads the panel structure — visible pattern interference can render takes unusable and is not fixable in post at scale.");
    // For AI-assist the same scene reports only AI_DISCLOSURE at info level, and no moiré risk.
    const auto ai = risksFor(b.scenes[0], b, M::AiAssist);
    ASSERT_EQ(ai.size(), 1u);
    EXPECT_EQ(ai[0].code, "AI_DISCLOSURE");
    EXPECT_EQ(ai[0].severity, "info");
}

TEST(PlannerAdvice, PracticalSceneKeepsContinuityAndMinorHours) {
    // Three kitchen copies in one group with a minor flagged. The middle scene is planned so it
    // has linked scenes on both sides.
    SceneSetup setup = kPlainDayInterior;
    setup.group = "kitchen";
    setup.flags = {{FlagCode::MinorOnSet, 0.6}};
    const Breakdown b = makeBreakdown({setup, setup, setup});
    const auto plan = planScene(b.scenes[1], b, ProjectPreferences{}, defaultContext()).plan;
    EXPECT_EQ(plan.recommended, M::Practical);
    EXPECT_FALSE(plan.flags.performanceSpace);
    EXPECT_FALSE(plan.flags.lighting);
    ASSERT_TRUE(plan.flags.continuity);
    EXPECT_EQ(plan.flags.continuity->locationGroupId, b.scenes[1].environmentGroupId);
    // linkedSceneIds returns the group's other scenes in order, leaving out the scene itself.
    EXPECT_EQ(linkedSceneIds(*plan.flags.continuity, b.scenes[1].id, b),
              (std::vector<std::string>{"scn_001", "scn_003"}));
    EXPECT_TRUE(plan.flags.continuity->lightingLock);
    EXPECT_TRUE(plan.flags.continuity->wardrobeLock);
    EXPECT_EQ(
        plan.flags.continuity->note,
        "Kitchen carries 3 scenes — lock environment state (dressing, damage, weather, sun position) across all of them and batch them into one consecutive booking block so wall content never reloads mid-look.");
    ASSERT_EQ(plan.risks.size(), 1u);
    EXPECT_EQ(plan.risks[0].code, "MINOR_HOURS");
    EXPECT_EQ(
        plan.risks[0].mitigation,
        "Studio-teacher hours locked into the call sheet; shoot the minor’s coverage first; adult double for over-shoulder reverses.");

    const Breakdown pair = makeBreakdown({setup, setup});
    // With only two scenes in the group, continuity advice is still given but wardrobe lock is
    // off, so wardrobe lock needs the third scene.
    EXPECT_FALSE(continuityFor(pair.scenes[0], pair)->wardrobeLock);
}

TEST(PlannerAdvice, PerformanceSpaceAndLightingOnTheWall) {
    SceneSetup trio = kPlainDayInterior;
    // Three characters, window in the synopsis and an 85mm close shot drive the floor size and the
    // moiré rating.
    trio.characters = {"A", "B", "C"};
    trio.synopsis = "They argue by the window.";
    trio.shots = {makeShot("s1", ShotSize::Close, "static", 85)};
    const Breakdown b = makeBreakdown({trio});

    const auto space = performanceSpaceFor(b.scenes[0], M::Volume);
    ASSERT_TRUE(space);
    // Three characters on the wall get a 7 × 5 m floor.
    EXPECT_EQ(space->minFloorM, (FloorSize{7, 5}));
    EXPECT_EQ(space->interactiveProps,
              std::vector<std::string>{
                  "Furniture, doors, and hand props within the acting area built practical"});
    const auto aiSpace = performanceSpaceFor(b.scenes[0], M::AiAssist);
    EXPECT_EQ(
        aiSpace->eyelineNotes,
        "All actor eyelines target physical marks/props on set; AI elements exist only behind the performance plane, added in post.");
    // Only the opening of the protected note is pinned, so its tail can be reworded without
    // breaking this check.
    EXPECT_EQ(aiSpace->protectedNote.substr(0, 52),
              "PROTECTED: the full performance plane (actors and ev");

    const auto light = lightingAdviceFor(b.scenes[0], M::Hybrid);
    ASSERT_TRUE(light);
    EXPECT_FALSE(light->wallAsSource);  // a day look on an ordinary interior
    // Window with the 85mm close reads as high moiré, matching the long-lens-with-glass rule in
    // the risk test.
    EXPECT_EQ(light->moireRisk, "high");
    EXPECT_EQ(
        light->note,
        "Day looks exceed wall nit output — key with practical fixtures, wall carries ambience/reflections only; verify white-balance drift on skin at the test day.");
}

TEST(PlannerShots, OverridesFollowTheFirstApplicableRule) {
    // An exotic exterior carrying one shot of each kind tested: insert, process, drone wide,
    // static wide, close and medium.
    SceneSetup setup{
        "EXT. MOUNTAIN PASS - DAY", IntExt::Ext, "Mountain Pass", TimeOfDay::Day, 1, "",
        EC::ExoticLocation};
    setup.shots = {makeShot("ins", ShotSize::Insert),          makeShot("proc", ShotSize::Process),
                   makeShot("drone", ShotSize::Wide, "drone"), makeShot("wide", ShotSize::Wide),
                   makeShot("close", ShotSize::Close),         makeShot("med", ShotSize::Medium)};
    const Scene scene = makeBreakdown({setup}).scenes[0];

    auto summary = [](const std::vector<ShotOverride>& overrides) {
        std::vector<std::pair<std::string, M>> out;
        for (const auto& o : overrides) out.emplace_back(o.shotId, o.methodology);
        return out;
    };
    using V = std::vector<std::pair<std::string, M>>;
    // Under Practical only the process shot moves, to Volume; every other shot follows the scene.
    EXPECT_EQ(summary(shotOverridesFor(scene, M::Practical)), (V{{"proc", M::Volume}}));
    // Under Hybrid, insert and drone go practical while process and close go to the wall. The wide
    // and medium follow the scene, so the list holds only departures, in shot order.
    EXPECT_EQ(summary(shotOverridesFor(scene, M::Hybrid)), (V{{"ins", M::Practical},
                                                              {"proc", M::Volume},
                                                              {"drone", M::Practical},
                                                              {"close", M::Volume}}));
    // Under Volume only the insert and the drone leave the wall.
    EXPECT_EQ(summary(shotOverridesFor(scene, M::Volume)),
              (V{{"ins", M::Practical}, {"drone", M::Practical}}));

    Scene impossible = scene;
    impossible.environmentClass = EC::Impossible;
    // Entry 2 of the hybrid list is the drone. In an impossible world it flips from Practical to
    // Volume, so the impossible-world rule is tried before the ordinary drone rule.
    const auto drone = shotOverridesFor(impossible, M::Hybrid).at(2);
    EXPECT_EQ(drone.methodology, M::Volume);
    EXPECT_EQ(
        drone.reason,
        "Impossible-world aerial exists only inside Unreal — render as full-CG flythrough or wall pass.");
    EXPECT_EQ(
        shotOverridesFor(scene, M::Practical).at(0).reason,
        "Driving process is the volume’s strongest case: safety, repeatability, interactive light on glass.");
}

// ---------------------------------------------------------------------------------------------
// The whole plan

TEST(PlannerPlan, EmptyBreakdownGivesTheEmptyPlan) {
    // A breakdown with no scenes must still yield a complete plan: engine version, project id,
    // timestamp from the fixed clock and a zeroed summary.
    Breakdown empty;
    empty.projectId = "prj_empty";
    const auto plan = planMethodology(empty, {}, defaultContext(), kClock);
    EXPECT_EQ(plan.engineVersion, "hr-2.0.0");
    EXPECT_EQ(plan.projectId, "prj_empty");
    // Millisecond ISO-8601 text in UTC, derived from the fixed clock.
    EXPECT_EQ(plan.generatedAt, "2026-07-01T12:00:00.000Z");
    EXPECT_TRUE(plan.scenes.empty());
    EXPECT_EQ(plan.summary.counts, (PerMethodology<int>{}));
    EXPECT_EQ(plan.summary.volumeShootDays, 0);
    EXPECT_EQ(plan.summary.practicalShootDays, 0);
    EXPECT_EQ(plan.summary.scheduleCompressionDays, 0);
    EXPECT_EQ(plan.summary.ueEnvironmentsNeeded, 0);
    // With no volume scenes, the incentive note says incentives are not in play instead of naming
    // a region.
    EXPECT_EQ(plan.summary.incentiveNote, "No volume slate — incentive alignment not in play.");
    // The sentence about close and coin-flip calls is absent here, while the scaled demo headline,
    // with four such calls, includes it.
    EXPECT_EQ(
        plan.summary.headline,
        "Plan splits 0 scenes: 0 practical, 0 hybrid, 0 full volume, 0 with targeted AI elements — ~0 practical day(s) + ~0 volume day(s) (the plan's estimate) across 0 Unreal environment(s), compressing the calendar by ~0 day(s) versus shooting the wall slate practically. The volume earns its rate where it always does — night work, vehicle process, dry-for-wet, recurring and impossible worlds — while flame, stunts, and intimate performance stay on real floors with protected space.");
}

TEST(PlannerPlan, WithoutStageRegionsNoIncentiveIsClaimed) {
    const Breakdown b = makeBreakdown({kDeckScene});
    // With no planning context the deck scene still plans hybrid with one volume day; only the
    // incentive note changes.
    const auto plan = planMethodology(b, {}, std::nullopt, kClock);
    ASSERT_EQ(plan.scenes.size(), 1u);
    EXPECT_EQ(plan.scenes[0].recommended, M::Hybrid);
    EXPECT_EQ(plan.summary.volumeShootDays, 1);
    EXPECT_EQ(
        plan.summary.incentiveNote,
        "No bookable stage region qualifies VP spend for incentives — the volume case stands on schedule and logistics alone.");

    SceneSetup exotic{"EXT. DESERT - DAY", IntExt::Ext, "Desert", TimeOfDay::Day, 8, "",
                      EC::ExoticLocation};
    const Breakdown e = makeBreakdown({exotic});
    // Without a context, incentive-alignment is left out of the trace entirely, unlike the
    // no-incentive-region case, where it appears leaning against Volume.
    for (const auto& f : scoreScene(e.scenes[0], e, {}, std::nullopt).trace)
        EXPECT_NE(f.factor, "incentive-alignment");
}

TEST(PlannerPlan, SummaryReadsEffectiveMethodology) {
    const Breakdown b = makeBreakdown({kPlainDayInterior, kDeckScene});
    auto plan = planMethodology(b, {}, defaultContext(), kClock);
    // Overriding the plain interior to Volume leaves no practical scene, so the summary counts one
    // volume and one hybrid and schedules zero practical days.
    plan.scenes[0].userOverride = M::Volume;
    const auto summary = summarizePlan(plan.scenes, b, defaultContext());
    EXPECT_EQ(summary.counts, (PerMethodology<int>{0, 1, 1, 0}));
    EXPECT_EQ(summary.practicalShootDays, 0);
    EXPECT_EQ(summary.volumeShootDays, 1);  // ceil(1/8/5.5 + 1/8/4.75)
    // Each scene sits in its own location group, so two wall scenes need two environments.
    EXPECT_EQ(summary.ueEnvironmentsNeeded, 2);
    EXPECT_EQ(
        summary.incentiveNote,
        "Volume slate is incentive-aligned: GA/LA-style entertainment credits qualify VP stage spend and VAD labor performed in-state (us-south). Book the stage there and the wall days rebate.");
}

TEST(PlannerPlan, ScaledHandBuiltDemoMatchesTheDemoFigures) {
    // The hand-built nine scenes, once rescaled, must give exactly the plan the parsed file gives,
    // which ties demoScenes to what scene analysis produces.
    const Breakdown demo = rescaleDemo(makeBreakdown(demoScenes()));
    expectScaledDemoPlan(planMethodology(demo, {}, defaultContext(), kClock));
}

}  // namespace
}  // namespace orvex::core
