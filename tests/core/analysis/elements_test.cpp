/*
 * Exercises element extraction end to end: scripts are parsed with analyse, and each scene's
 * elements are checked by category, name, quoted source and origin. A parameterised table puts one
 * action paragraph into a fixed second scene to test what counts as cast, prop, sound, background
 * and flag-driven elements. Further tests cover cues and headings, characters remembered across
 * scenes, equipment and VFX derived from shots and methodology, and producer edits merged over
 * suggestions. The last test checks cast numbering that a shared CastNumbers map keeps stable
 * across re-runs.
 */
#include "core/analysis/elements.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"

namespace orvex::core {
namespace {

// A fixed clock, so analyse sees the same time on every run.
const FixedClock kClock(1'765'000'000'000);

// Every script here is read as Fountain under one project id.
Breakdown analysed(const std::string& text) {
    return analyse(text, ScriptFormat::Fountain, "prj_test", kClock);
}

// Returns the first element matching both category and exact name, or nullptr when none does;
// names compare exactly, so case matters.
const SceneElement* find(const Scene& scene, ElementCategory category, std::string_view name) {
    for (const SceneElement& e : scene.elements)
        if (e.category == category && e.name == name) return &e;
    return nullptr;
}

// Names of one category in the scene's element order, so comparing against a vector also checks
// the order.
std::vector<std::string> namesIn(const Scene& scene, ElementCategory category) {
    std::vector<std::string> names;
    for (const SceneElement& e : scene.elements)
        if (e.category == category) names.push_back(e.name);
    return names;
}

// Two scenes: the first introduces the cast who speak later, so that the second can name them.
constexpr const char* kPrelude =
    "INT. HALL - DAY\n\nThey wait.\n\nSANDRA\nHello.\n\nEDWARD\nHi.\n\nWILL (V.O.)\nOnce.\n\n";

// One row of the suggestion table. Its name doubles as the gtest parameter name, so each name must
// be unique and made only of letters, digits and underscores.
struct Case {
    const char* name;
    const char* action;  // one action paragraph of the second scene
    ElementCategory category;
    const char* element;           // expected element name; empty: no element of that category
    // When null, the element name itself must appear in the source. Flag-driven rows set it
    // because their names, such as Horse, are spelled differently in the action.
    const char* quoted = nullptr;  // what the source quotes, when not the name itself
};

class SuggestionTable : public ::testing::TestWithParam<Case> {};

// The action sits between a kitchen heading and a WILL (V.O.) speech closed by CUT TO:. The cue,
// the voice-over mark and the transition around it must therefore not leak into the elements under
// test.
TEST_P(SuggestionTable, ActionLineGivesTheElement) {
    const Case& c = GetParam();
    const std::string text = std::string(kPrelude) + "INT. KITCHEN - DAY\n\n" + c.action +
                             "\n\nWILL (V.O.)\nWe never talked.\n\nCUT TO:\n\n";
    const Breakdown b = analysed(text);
    // The prelude must parse as exactly one scene; otherwise index 1 would not be the kitchen.
    ASSERT_EQ(b.scenes.size(), 2u);
    const Scene& kitchen = b.scenes[1];
    // An empty expected name means the whole category must be empty in the kitchen, not just
    // missing one name.
    if (std::string_view(c.element).empty()) {
        EXPECT_EQ(namesIn(kitchen, c.category), std::vector<std::string>{}) << c.action;
    } else {
        const SceneElement* e = find(kitchen, c.category, c.element);
        ASSERT_NE(e, nullptr) << c.action;
        // The source must quote the evidence. For second_silent_character it must contain while
        // Edwa, so the source carries text from before the mention and not just the name.
        EXPECT_NE(e->source.find(c.quoted ? c.quoted : c.element), std::string::npos) << e->source;
        // Suggestions found in the script carry Script origin; producer additions are User, as the
        // edits test counts.
        EXPECT_EQ(e->origin, ElementOrigin::Script);
    }
}

// The lambda names each instance after Case::name, so a failure reads as
// Elements/SuggestionTable.ActionLineGivesTheElement/ followed by the row name.
INSTANTIATE_TEST_SUITE_P(
    Elements, SuggestionTable,
    ::testing::Values(
        Case{"silent_known_character", "At the table, Sandra talks on the phone while Edward eats.",
             ElementCategory::Cast, "SANDRA", "Sandra talks"},
        Case{"second_silent_character",
             "At the table, Sandra talks on the phone while Edward eats.", ElementCategory::Cast,
             "EDWARD", "while Edwa"},
        Case{"introduced_with_age", "MARGARET (40s) sets the table.", ElementCategory::Cast,
             "MARGARET"},
        Case{"introduced_with_comma_age", "A younger EDWARD BLOOM, 20’s, stares at the water.",
             ElementCategory::Cast, "EDWARD"},
        Case{"capitalised_prop", "She pulls a REVOLVER from the drawer.", ElementCategory::Props,
             "REVOLVER"},
        Case{"two_word_prop_possessive", "He grabs the SHOTGUN SHELLS’s box.",
             ElementCategory::Props, "SHOTGUN SHELLS"},
        Case{"capitalised_sound", "The phone RINGS twice.", ElementCategory::SoundMusic, "RINGS"},
        Case{"sound_with_ing", "A dog starts BARKING outside.", ElementCategory::SoundMusic,
             "BARKING"},
        Case{"group_in_capitals", "The other INDIAN GUIDES watch him.", ElementCategory::Background,
             "INDIAN GUIDES"},
        Case{"camera_terms_are_not_props", "We LOOK DOWN at the river. CONTINUOUS.",
             ElementCategory::Props, ""},
        Case{"all_caps_line_is_a_card", "A RIVER.", ElementCategory::Props, ""},
        Case{"camera_move_after_we_is_not_a_prop", "We RUSH IN on Sandra.", ElementCategory::Props,
             ""},
        Case{"what_a_named_subject_does_is_not_a_prop", "Suddenly, Sandra YANKS OFF his shoes.",
             ElementCategory::Props, ""},
        Case{"verb_with_its_particle_is_not_a_prop", "The door BURSTS OPEN.",
             ElementCategory::Props, ""},
        Case{"what_a_common_subject_does_is_not_a_prop", "All motion FREEZES.",
             ElementCategory::Props, ""},
        Case{"plural_after_its_determiner_is_a_prop", "She drops the KEYS on the table.",
             ElementCategory::Props, "KEYS"},
        Case{"crowd_reaction_is_a_sound", "The crowd APPLAUDS.", ElementCategory::SoundMusic,
             "APPLAUDS"},
        Case{"person_before_in_is_cast", "He waves at a HEAVYSET MAN IN OVERALLS.",
             ElementCategory::Cast, "HEAVYSET MAN IN OVERALLS"},
        Case{"voice_over_mark_is_not_a_prop", "He hears it (V.O.) and nods.",
             ElementCategory::Props, ""},
        Case{"crowd_flag_gives_background", "A crowd gathers by the gate.",
             ElementCategory::Background, "Crowd", "A crowd gathers"},
        Case{"stunt_flag_gives_its_term", "He leaps clear of the rail.", ElementCategory::Stunts,
             "Leaps", "He leaps clear"},
        Case{"vehicle_flag_names_a_picture_car", "She drives home in silence.",
             ElementCategory::Vehicles, "Picture car", "She drives home"},
        Case{"animal_flag", "A horse waits by the fence.", ElementCategory::Animals, "Horse",
             "A horse waits"},
        Case{"fire_flag", "Flames lick the curtains.", ElementCategory::SpecialEffects, "Flames",
             "Flames lick"},
        Case{"fantastical_flag_gives_vfx", "A portal opens above the sink.",
             ElementCategory::VisualEffects, "Portal", "A portal opens"},
        Case{"what_is_heard_is_a_sound", "We can hear the fabric TEAR.",
             ElementCategory::SoundMusic, "TEAR"},
        Case{"noise_of_a_thing_is_a_sound", "The noise of the ENGINES is deafening.",
             ElementCategory::SoundMusic, "ENGINES"},
        Case{"a_falling_pitch_is_a_sound", "Coming around a bend, his PITCH DROPS as he sees it.",
             ElementCategory::SoundMusic, "PITCH DROPS"},
        Case{"verb_of_an_opening_noun_phrase_is_not_a_prop", "A flashlight SWEEPS past.",
             ElementCategory::Props, ""},
        Case{"verb_after_comma_and_noun_phrase_is_not_a_prop",
             "Suddenly, an underwater shape RIPPLES against the surface.", ElementCategory::Props,
             ""},
        Case{"capitalised_effect_is_special_effects", "TIRES SMOKE as the car peals out.",
             ElementCategory::SpecialEffects, "TIRES SMOKE"},
        Case{"abbreviation_before_its_noun_is_not_a_prop", "They watch a U.S.O. show.",
             ElementCategory::Props, ""},
        Case{"sign_text_in_quotes_is_not_a_prop", "There are “FOR SALE” signs in the windows.",
             ElementCategory::Props, ""},
        Case{"opening_place_of_a_line_is_not_a_prop", "UP ON THE CATWALK, Sandra waits.",
             ElementCategory::Props, ""},
        Case{"insects_are_animals", "Edward waves off various STINGING BUGS flying at him.",
             ElementCategory::Animals, "STINGING BUGS"},
        Case{"name_introduced_after_this_is_is_cast", "Finally, the head.  This is COLOSSUS.",
             ElementCategory::Cast, "COLOSSUS"},
        Case{"plural_thing_after_adjective_stays_a_prop", "He grabs the rusty KEYS.",
             ElementCategory::Props, "KEYS"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Scene two has a heading, an action line, a cue with all-caps dialogue and FADE OUT., and none of
// those capitals may become props. SANDRA is cast only through the cue, and her source is the cue
// text alone.
TEST(Elements, CuesTransitionsAndHeadingsAreNotProps) {
    const Breakdown b = analysed(std::string(kPrelude) +
                                 "EXT. BLOOM HOUSE - NIGHT\n\nThe door opens.\n\nSANDRA\n"
                                 "HELLO THERE.\n\nFADE OUT.\n\n");
    const Scene& scene = b.scenes[1];
    EXPECT_EQ(namesIn(scene, ElementCategory::Props), std::vector<std::string>{});
    EXPECT_EQ(namesIn(scene, ElementCategory::Cast), std::vector<std::string>{"SANDRA"});
    EXPECT_EQ(find(scene, ElementCategory::Cast, "SANDRA")->source, "SANDRA");
}

// In scene one a cue names a group, THE CROWD. A later lowercase mention of the crowd then becomes
// a Background element under the cue's name, not Cast.
TEST(Elements, ACueForManyNamedInActionIsBackground) {
    const Breakdown b = analysed(
        "INT. HALL - DAY\n\nTHE CROWD\nHooray!\n\nEXT. FIELD - DAY\n\nThe crowd looks on.\n\n");
    const Scene& field = b.scenes[1];
    EXPECT_EQ(namesIn(field, ElementCategory::Cast), std::vector<std::string>{});
    EXPECT_NE(find(field, ElementCategory::Background, "THE CROWD"), nullptr);
}

// MARGARET is introduced in capitals with an age in scene one, then mentioned in mixed case with a
// possessive in scene two. The scene-two element still takes the upper-case name. Scene three
// checks that only the character named there, EDWARD, is listed.
TEST(Elements, ACharacterIntroducedInCapitalsIsKnownInLaterScenes) {
    const Breakdown b = analysed(
        "INT. HALL - DAY\n\nMARGARET (40s) sets the table.\n\nEDWARD\nHi.\n\n"
        "INT. KITCHEN - DAY\n\nLater, Margaret’s hands shake.\n\n"
        "EXT. FIELD - DAY\n\nEdward walks alone.\n\n");
    ASSERT_EQ(b.scenes.size(), 3u);
    const SceneElement* later = find(b.scenes[1], ElementCategory::Cast, "MARGARET");
    ASSERT_NE(later, nullptr);
    EXPECT_NE(later->source.find("Margaret’s hands"), std::string::npos) << later->source;
    EXPECT_EQ(namesIn(b.scenes[2], ElementCategory::Cast), std::vector<std::string>{"EDWARD"});
}

// The stunt element's source must equal the first evidence string of the scene's Stunt flag, so
// element and flag point at the same text. The exterior forest heading also yields Greenery named
// Forest.
TEST(Elements, FlagEvidenceIsTheSource) {
    const Breakdown b = analysed("EXT. FOREST - DAY\n\nHe leaps clear of the burning rail.\n\n");
    const Scene& scene = b.scenes[0];
    const auto flag = std::find_if(scene.flags.begin(), scene.flags.end(),
                                   [](const SceneFlag& f) { return f.flag == FlagCode::Stunt; });
    ASSERT_NE(flag, scene.flags.end());
    const SceneElement* stunt = find(scene, ElementCategory::Stunts, "Leaps");
    ASSERT_NE(stunt, nullptr);
    EXPECT_EQ(stunt->source, flag->evidence.front());
    EXPECT_NE(find(scene, ElementCategory::Greenery, "Forest"), nullptr);
}

// Builds a scene directly, without parsing, with one shot per move. Codes run 1-A, 1-B and so on
// in the order given, and every shot gets the same description.
Scene sceneWithShots(EnvironmentClass environment,
                     std::vector<std::pair<std::string, VfxNeed>> moves) {
    Scene s;
    s.id = "scn_001";
    s.index = 1;
    s.environmentClass = environment;
    int n = 0;
    for (auto& [move, vfx] : moves) {
        Shot shot;
        shot.code = "1-" + std::string(1, static_cast<char>('A' + n++));
        shot.move = move;
        shot.vfxNeed = vfx;
        shot.description = "Coverage";
        s.suggestedShots.push_back(shot);
    }
    return s;
}

// Each row fixes environment, methodology and shots, and expects the exact SpecialEquipment and
// VisualEffects names in order. LED volume comes with Volume and Hybrid, Process trailer with a
// Vehicle environment, and Crane, Drone and Steadicam with their moves. Static, vehicle-rig and
// VfxNeed::None add nothing.
TEST(Elements, EquipmentFollowsShotsAndMethodology) {
    struct Row {
        EnvironmentClass environment;
        Methodology methodology;
        std::vector<std::pair<std::string, VfxNeed>> shots;
        std::vector<std::string> equipment;
        std::vector<std::string> vfx;
    };
    const std::vector<Row> rows{
        {EnvironmentClass::OrdinaryInterior,
         Methodology::Practical,
         {{"static", VfxNeed::None}},
         {},
         {}},
        {EnvironmentClass::OrdinaryInterior,
         Methodology::Volume,
         {{"crane", VfxNeed::SetExtension}, {"drone", VfxNeed::None}},
         {"LED volume", "Crane", "Drone"},
         {"Set extension"}},
        {EnvironmentClass::Vehicle,
         Methodology::Practical,
         {{"steadicam", VfxNeed::None}},
         {"Process trailer", "Steadicam"},
         {}},
        {EnvironmentClass::Vehicle,
         Methodology::Hybrid,
         {{"vehicle-rig", VfxNeed::FullCg}},
         {"LED volume", "Process trailer"},
         {"Full CG / heavy VFX"}},
    };
    for (const Row& row : rows) {
        const Scene s = sceneWithShots(row.environment, row.shots);
        Scene merged = s;
        // A null edits pointer merges suggestions only. The result goes into a copy of the scene
        // so that namesIn can read it.
        merged.elements = mergedElements(s, row.methodology, nullptr);
        EXPECT_EQ(namesIn(merged, ElementCategory::SpecialEquipment), row.equipment);
        EXPECT_EQ(namesIn(merged, ElementCategory::VisualEffects), row.vfx);
    }
}

// Builds producer edits step by step over the kitchen's suggestions and checks the merge. A
// removal matches regardless of case, and a change swaps category and name. An added name is
// trimmed and is not duplicated by a case variant.
TEST(Elements, EditsLayOverSuggestionsAndSurviveAFreshSuggestion) {
    Breakdown b = analysed(std::string(kPrelude) +
                           "INT. KITCHEN - DAY\n\nSandra pours the WINE. The phone RINGS.\n\n");
    const Scene& kitchen = b.scenes[1];
    SceneElementEdits edits;
    // Lower-case rings still removes the suggested RINGS, as the first check below confirms.
    edits = withElementRemoved(edits, {ElementCategory::SoundMusic, "rings"});
    edits = withElementChanged(edits, kitchen, {ElementCategory::Props, "WINE"},
                               {ElementCategory::SetDressing, "Wine rack"});
    // Surrounding spaces are trimmed, so the element shows as Apron.
    edits = withElementAdded(edits, ElementCategory::Wardrobe, "  Apron ", "");
    edits = withElementAdded(edits, ElementCategory::Wardrobe, "apron", "");  // no duplicate
    const auto merged = mergedElements(kitchen, Methodology::Practical, &edits);
    auto has = [&](ElementCategory c, std::string_view n) {
        return std::any_of(merged.begin(), merged.end(),
                           [&](const SceneElement& e) { return e.category == c && e.name == n; });
    };
    EXPECT_FALSE(has(ElementCategory::SoundMusic, "RINGS"));
    EXPECT_FALSE(has(ElementCategory::Props, "WINE"));
    EXPECT_TRUE(has(ElementCategory::SetDressing, "Wine rack"));
    EXPECT_TRUE(has(ElementCategory::Wardrobe, "Apron"));
    EXPECT_TRUE(has(ElementCategory::Cast, "SANDRA"));
    // Two User-origin elements: the renamed Wine rack and the added Apron.
    EXPECT_EQ(std::count_if(merged.begin(), merged.end(),
                            [](const SceneElement& e) { return e.origin == ElementOrigin::User; }),
              2);
    // The renamed element keeps the source text it was found in.
    for (const SceneElement& e : merged)
        if (e.name == "Wine rack") {
            EXPECT_NE(e.source.find("WINE"), std::string::npos);
        }
    // Sheet order: categories in declaration order.
    EXPECT_TRUE(std::is_sorted(
        merged.begin(), merged.end(),
        [](const SceneElement& a, const SceneElement& c) { return a.category < c.category; }));
    // Removing the producer's own element drops it; a suggestion removed stays removed.
    edits = withElementRemoved(edits, {ElementCategory::Wardrobe, "APRON"});
    // Once Apron is dropped, added holds only the replacement element from the change.
    EXPECT_TRUE(edits.added.size() == 1 && edits.added.front().name == "Wine rack");
    EXPECT_EQ(edits.removed.size(), 2u);
}

// Numbers follow each character's rank and are written into the shared numbers map. A second run
// with the same map must keep them.
TEST(Elements, CastNumbersRankTheLeadFirstAndStayStable) {
    // MIRA speaks in every scene (the lead); JON in two; ANA once with more lines; KAI is silent.
    const std::string script =
        "INT. A - DAY\n\nKai waits.\n\nMIRA\nOne.\n\nJON\nTwo.\n\n"
        "INT. B - DAY\n\nKAI (30s) waves.\n\nMIRA\nThree.\n\nJON\nFour.\n\n"
        "INT. C - DAY\n\nQuiet.\n\nMIRA\nFive.\n\nANA\nSix.\n\nANA\nSeven.\n\nANA\nEight.\n\n";
    Breakdown b = analysed(script);
    // The plan comes from the first breakdown and is reused for the re-run below.
    const MethodologyPlan plan = planMethodology(b, ProjectPreferences{}, {}, kClock);
    CastNumbers numbers;
    // numbers starts empty and is filled here. JON, in two scenes, ranks above ANA's three
    // speeches in one, so here scenes count before lines.
    const Breakdown first = withPaperwork(b, plan, {}, numbers);
    std::vector<std::pair<int, std::string>> got;
    for (const CastMember& m : first.cast) got.emplace_back(m.number, m.name);
    const std::vector<std::pair<int, std::string>> expected{
        {1, "MIRA"}, {2, "JON"}, {3, "KAI"}, {4, "ANA"}};
    EXPECT_EQ(got, expected);
    // Every character must get a castNumber equal to its entry in the map.
    for (const Character& c : first.characters) {
        ASSERT_TRUE(c.castNumber.has_value()) << c.name;
        EXPECT_EQ(numbers.at(c.name), *c.castNumber);
    }
    // A re-run in which ANA now leads the scene count keeps every number; a new character takes
    // the next free one.
    Breakdown second = analysed(script +
                                "INT. D - DAY\n\nLEO (60s) nods.\n\nANA\nNine.\n\n"
                                "INT. E - DAY\n\nOk.\n\nANA\nTen.\n\n");
    // With the map from the first run, the four existing numbers stay even though ANA now appears
    // in three scenes like MIRA. LEO, the new character, takes 5.
    const Breakdown rerun = withPaperwork(second, plan, {}, numbers);
    got.clear();
    for (const CastMember& m : rerun.cast) got.emplace_back(m.number, m.name);
    const std::vector<std::pair<int, std::string>> kept{
        {1, "MIRA"}, {2, "JON"}, {3, "KAI"}, {4, "ANA"}, {5, "LEO"}};
    EXPECT_EQ(got, kept);
}

}  // namespace
}  // namespace orvex::core
