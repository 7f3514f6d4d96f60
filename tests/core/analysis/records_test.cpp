/*
 * Checks the JSON form of the analysis records. Each type is written to a Json, its keys are
 * compared in order with an expected list, and it is read back equal, once as written and once
 * with an unknown key added. Optional members drop their key when empty, while absent plan flags
 * are written as null. Readers reject a missing key or an unknown enum name. The remaining tests
 * pin enum wire names, the environment ranking and the small operations that build ids and
 * projects and apply a user's methodology override.
 */
#include "core/analysis/records.hpp"

#include <gtest/gtest.h>

namespace orvex::core {
namespace {

// Keys are collected in the object's own iteration order, so the lists below pin the order the
// writers emit rather than a sorted one.
std::vector<std::string> keysOf(const Json& j) {
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    return keys;
}

// Writes the record, checks the keys and their order, reads it back and compares.
template <class T>
void expectRoundTrip(const T& value, const std::vector<std::string>& keys) {
    // The implicit conversion runs the type's writer; get<T> runs its reader, and T's operator==
    // decides whether the round trip held.
    const Json j = value;
    EXPECT_EQ(keysOf(j), keys);
    EXPECT_EQ(j.get<T>(), value);
    // Readers ignore keys they do not know.
    Json extra = j;
    extra["somethingNew"] = 1;
    EXPECT_EQ(extra.get<T>(), value);
}

// Sets the optional lensMm so the full fifteen-key shot is written; notes and userAdded stay
// default yet still appear in the key list, so only optional members drop out.
Shot sampleShot() {
    Shot s;
    s.id = "sht_scn_004_2";
    s.sceneId = "scn_004";
    s.code = "4-B";
    s.size = ShotSize::TwoShot;
    s.move = "dolly";
    s.description = "Two-shot";
    s.onCamera = {"MIRA", "DANIEL"};
    s.setupMinutes = 45;
    s.lensMm = 50;
    s.complexity = ShotComplexity::Moderate;
    s.crowdSize = 3;
    s.vfxNeed = VfxNeed::SetExtension;
    s.lightingPreset = LightingPreset::LowKey;
    return s;
}

// Scores follow methodology order (practical, volume, hybrid, AI-assist, as the wire test shows),
// so volume's 80 tops the list, matching recommended; only the lighting flag is filled, leaving
// the other two null.
ScenePlan samplePlan() {
    ScenePlan p;
    p.sceneId = "scn_002";
    p.sceneIndex = 2;
    p.heading = "EXT. DECK - NIGHT";
    p.recommended = Methodology::Volume;
    p.scores = {10, 80, 60, 5};
    p.confidence = 0.74;
    p.decisiveness = "clear";
    p.runnerUp = {Methodology::Hybrid, 20, "t"};
    p.risks = {{"MOIRE", "caution", "r", "m"}};
    p.flags.lighting = LightingAdvice{true, "high", "n"};
    p.shotOverrides = {{"sht_scn_002_1", "2-A", Methodology::Practical, "why"}};
    return p;
}

TEST(Records, FieldNamesAndOrderRoundTrip) {
    // A fresh project has no script, logline, author or credit, so those keys are absent and
    // thirteen remain.
    Project project = makeNewProject("2026-07-01T12:00:00.000Z", "mr20ww00");
    expectRoundTrip(project, {"id", "title", "genre", "subGenres", "format", "targetRuntimeMin",
                              "budgetCeiling", "homeRegion", "acceptableStageRegions", "createdAt",
                              "updatedAt", "preferences", "pageLength"});
    // Once set, these land in fixed slots, script and logline before pageLength and author and
    // credit after it, so the writer, not assignment order, decides key order.
    project.script = ScriptInfo{"a.fdx", ScriptFormat::Fdx, 3, "2026-07-01T12:00:00.000Z"};
    project.logline = "A captain and a wreck.";
    project.author = "A. Writer";
    project.credit = "Written by";
    expectRoundTrip(
        project, {"id", "title", "genre", "subGenres", "format", "targetRuntimeMin",
                  "budgetCeiling", "homeRegion", "acceptableStageRegions", "createdAt", "updatedAt",
                  "preferences", "script", "logline", "pageLength", "author", "credit"});
    expectRoundTrip(project.preferences, {"virtualAppetite", "practicalLockedSceneIds",
                                          "volumeLockedSceneIds", "allowAiAssist", "castTier",
                                          "unionStatus", "shootDayHours", "contingencyPct"});
    // Dereferencing is valid only because script was assigned just above.
    expectRoundTrip(*project.script, {"fileName", "format", "pageCount", "importedAt"});

    Shot shot = sampleShot();
    const std::vector<std::string> shotKeys = {
        "id",          "sceneId",   "code",         "size",      "move",
        "description", "onCamera",  "setupMinutes", "lensMm",    "notes",
        "complexity",  "crowdSize", "vfxNeed",      "userAdded", "lightingPreset"};
    expectRoundTrip(shot, shotKeys);
    // Clearing the optional lens removes its key; index 8 in shotKeys is lensMm.
    shot.lensMm.reset();
    std::vector<std::string> noLens = shotKeys;
    noLens.erase(noLens.begin() + 8);
    expectRoundTrip(shot, noLens);

    // A scene left mostly default still writes all seventeen keys; only id, flags and shots carry
    // data.
    Scene scene;
    scene.id = sceneId(4);
    scene.flags = {{FlagCode::NightExterior, {"EXT. DECK - NIGHT"}, 1}};
    scene.suggestedShots = {sampleShot()};
    expectRoundTrip(scene, {"id", "index", "heading", "intExt", "location", "timeOfDay",
                            "pageEighths", "synopsis", "characters", "dialogueLines", "actionLines",
                            "flags", "environmentClass", "environmentGroupId", "suggestedShots",
                            "confidence", "elements"});
    expectRoundTrip(scene.flags[0], {"flag", "evidence", "confidence"});
    expectRoundTrip(
        LocationGroup{
            "loc_1", "Deck", IntExt::Ext, {"scn_004"}, 9, EnvironmentClass::Vehicle, true},
        {"id", "name", "intExt", "sceneIds", "totalPageEighths", "environmentClass",
         "volumeAmortizes"});
    // An empty castNumber omits its key; a set one is appended last.
    expectRoundTrip(Character{"MIRA", 5, 6, 1, CastBand::Lead, std::nullopt},
                    {"name", "sceneCount", "dialogueLines", "firstSceneIndex", "castBand"});
    expectRoundTrip(
        Character{"MIRA", 5, 6, 1, CastBand::Lead, 1},
        {"name", "sceneCount", "dialogueLines", "firstSceneIndex", "castBand", "castNumber"});
    Breakdown breakdown;
    breakdown.scenes = {scene};
    breakdown.warnings = {"w"};
    expectRoundTrip(breakdown, {"engineVersion", "projectId", "parsedAt", "format", "pageCount",
                                "pageLength", "pageCounts", "scenes", "characters", "locations",
                                "stats", "warnings", "cast"});
    expectRoundTrip(breakdown.pageCounts, {"typeset", "estimate"});
    expectRoundTrip(breakdown.stats, {"totalScenes", "intPct", "nightPct", "dialoguePct",
                                      "flaggedScenes", "estimatedPageEighthsTotal"});

    ScenePlan plan = samplePlan();
    const std::vector<std::string> planKeys = {
        "sceneId",    "sceneIndex",   "heading",           "recommended",   "scores",
        "confidence", "decisiveness", "creativeRationale", "costRationale", "runnerUp",
        "risks",      "flags",        "shotOverrides"};
    expectRoundTrip(plan, planKeys);
    // userOverride is optional too and, once set, is written after shotOverrides.
    plan.userOverride = Methodology::AiAssist;
    std::vector<std::string> withOverride = planKeys;
    withOverride.push_back("userOverride");
    expectRoundTrip(plan, withOverride);
    expectRoundTrip(plan.runnerUp, {"methodology", "gap", "tradeoff"});
    expectRoundTrip(plan.risks[0], {"code", "severity", "risk", "mitigation"});
    expectRoundTrip(plan.shotOverrides[0], {"shotId", "code", "methodology", "reason"});
    expectRoundTrip(PerformanceSpace{{6.5, 4}, "e", {"p"}, "n"},
                    {"minFloorM", "eyelineNotes", "interactiveProps", "protectedNote"});
    expectRoundTrip(ContinuityLink{"loc_1", "n", true, false},
                    {"locationGroupId", "note", "lightingLock", "wardrobeLock"});

    MethodologyPlan methodologyPlan;
    methodologyPlan.scenes = {samplePlan()};
    expectRoundTrip(methodologyPlan,
                    {"engineVersion", "projectId", "generatedAt", "scenes", "summary"});
    expectRoundTrip(methodologyPlan.summary,
                    {"counts", "volumeShootDays", "practicalShootDays", "scheduleCompressionDays",
                     "ueEnvironmentsNeeded", "incentiveNote", "headline"});
}

TEST(Records, ValueShapesOnTheWire) {
    // Default preferences on the wire: a compact dump, keys in writer order, empty id lists
    // written as [].
    const Json prefs = ProjectPreferences{};
    EXPECT_EQ(prefs.dump(),
              R"({"virtualAppetite":55,"practicalLockedSceneIds":[],"volumeLockedSceneIds":[],)"
              R"("allowAiAssist":true,"castTier":"indie","unionStatus":"sag-modified-lb",)"
              R"("shootDayHours":10,"contingencyPct":10})");
    // Scores and counts are keyed by methodology in display order.
    EXPECT_EQ(Json(PerMethodology<int>{1, 2, 3, 4}).dump(),
              R"({"PRACTICAL":1,"VOLUME":2,"HYBRID":3,"AI_ASSIST":4})");
    // Absent plan flags are written as null, never omitted.
    EXPECT_EQ(Json(ScenePlanFlags{}).dump(),
              R"({"performanceSpace":null,"continuity":null,"lighting":null})");
    // A present lighting advice is written as an object holding its three fields.
    EXPECT_EQ(Json(samplePlan()).at("flags").at("lighting").dump(),
              R"({"wallAsSource":true,"moireRisk":"high","note":"n"})");
}

// Every written key is required on read: a shot missing crowdSize and plan flags missing
// continuity, even though that value is null, both throw, as does an enum name outside the table.
TEST(Records, ReadersRequireTheWrittenKeys) {
    Json shot = sampleShot();
    shot.erase("crowdSize");
    EXPECT_THROW(shot.get<Shot>(), Json::exception);
    Json flags = ScenePlanFlags{};
    flags.erase("continuity");
    EXPECT_THROW(flags.get<ScenePlanFlags>(), Json::exception);
    EXPECT_THROW(Json("SIDEWAYS").get<Methodology>(), Json::exception);
}

// Each enum has its own wire spelling, mixing upper case, kebab case, spaces and slashes, so names
// cannot be derived from the enumerator.
TEST(Records, EnumWireNames) {
    EXPECT_EQ(toString(ScriptFormat::PdfText), "pdf-text");
    EXPECT_EQ(toString(IntExt::IntExt), "INT/EXT");
    EXPECT_EQ(toString(TimeOfDay::MagicHour), "MAGIC HOUR");
    EXPECT_EQ(toString(Methodology::AiAssist), "AI_ASSIST");
    EXPECT_EQ(toString(EnvironmentClass::ExoticLocation), "exotic-location");
    EXPECT_EQ(toString(FlagCode::GreeneryExterior), "GREENERY_EXTERIOR");
    EXPECT_EQ(toString(FlagCode::MinorOnSet), "MINOR_ON_SET");
    EXPECT_EQ(toString(CastBand::FeaturedExtra), "featured-extra");
    EXPECT_EQ(toString(ShotSize::TwoShot), "TWO-SHOT");
    EXPECT_EQ(toString(ShotComplexity::Hero), "hero");
    EXPECT_EQ(toString(VfxNeed::FullCg), "full-cg");
    EXPECT_EQ(toString(LightingPreset::VolumeInteractive), "volume-interactive");
    EXPECT_EQ(toString(CastTier::EnsembleNames), "ensemble-names");
    EXPECT_EQ(enumFromString<TimeOfDay>("MAGIC HOUR"), TimeOfDay::MagicHour);
    EXPECT_EQ(enumFromString<FlagCode>("PERIOD_SETTING"), FlagCode::PeriodSetting);
    // Parsing matches the wire name exactly; the lower-case int matches no name and yields
    // nullopt.
    EXPECT_EQ(enumFromString<IntExt>("int"), std::nullopt);
    // Impossible ranks 5 and vehicle sits below exotic location; groupLocations keeps a group's
    // highest-ranked class.
    EXPECT_EQ(environmentRank(EnvironmentClass::Impossible), 5);
    EXPECT_LT(environmentRank(EnvironmentClass::Vehicle),
              environmentRank(EnvironmentClass::ExoticLocation));
}

TEST(Records, Operations) {
    // Indices are zero-padded to three digits and grow wider past 999 rather than being cut.
    EXPECT_EQ(sceneId(1), "scn_001");
    EXPECT_EQ(sceneId(999), "scn_999");
    EXPECT_EQ(sceneId(1000), "scn_1000");

    // The second argument becomes the id suffix after prj_, the timestamp fills both createdAt and
    // updatedAt, and a missing title falls back to Untitled Project.
    const Project p = makeNewProject("2026-07-01T12:00:00.000Z", "mr20ww00", "The Ledger");
    EXPECT_EQ(p.id, "prj_mr20ww00");
    EXPECT_EQ(p.title, "The Ledger");
    EXPECT_EQ(p.createdAt, p.updatedAt);
    EXPECT_FALSE(p.script.has_value());
    EXPECT_EQ(makeNewProject("t", "x").title, "Untitled Project");

    MethodologyPlan plan;
    plan.scenes = {samplePlan(), samplePlan()};
    plan.scenes[1].sceneId = "scn_003";
    // setUserOverride returns an updated copy, changing only the scene whose id matches; the
    // original plan keeps no override.
    const MethodologyPlan next = setUserOverride(plan, "scn_003", Methodology::Practical);
    EXPECT_FALSE(plan.scenes[1].userOverride.has_value());  // the input is untouched
    EXPECT_FALSE(next.scenes[0].userOverride.has_value());
    EXPECT_EQ(next.scenes[1].userOverride, Methodology::Practical);
    // effectiveMethodology prefers the user's override and otherwise falls back to recommended:
    // Volume for the untouched scene, Practical where it was set.
    EXPECT_EQ(effectiveMethodology(next.scenes[0]), Methodology::Volume);
    EXPECT_EQ(effectiveMethodology(next.scenes[1]), Methodology::Practical);
}

}  // namespace
}  // namespace orvex::core
