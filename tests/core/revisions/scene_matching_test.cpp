/*
 * Tests the revision tools. draftScenes splits a Fountain or Final Draft script into scenes.
 * matchScenes pairs old scenes with new ones and sorts them into added, omitted, changed, moved,
 * split and merged. Scene renumbering, the word diff and the CSV report all build on that
 * matching. The fixture cases take six scenes of invented text, apply one edit to a copy, render
 * both through fountain() and compare the matching, reduced by kindsOf to 1-based pairs, with the
 * expected Kinds. Corpus tests, skipped without the shared corpus, check twenty scripted edits and
 * that the similarity threshold separates distinct scenes from edited ones.
 */
#include "core/revisions/scene_matching.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/revisions/revision_report.hpp"
#include "scripted_edits.hpp"

namespace orvex::core {
namespace {

using Pairs = std::set<std::pair<int, int>>;

// Sets of pairs make the comparison independent of the order matchScenes lists scenes in; the
// defaulted == and the printer let gtest compare and show whole results.
struct Kinds {
    Pairs added{}, omitted{}, changed{}, moved{}, split{}, merged{};
    bool operator==(const Kinds&) const = default;
};

// Writes every kind, empty ones too, so a failure message shows the full matching side by side
// with the expected one.
std::ostream& operator<<(std::ostream& out, const Kinds& k) {
    const auto list = [&](const char* name, const Pairs& pairs) {
        out << name << "{";
        for (const auto& [o, n] : pairs) out << "(" << o << "," << n << ")";
        out << "} ";
    };
    list("added", k.added);
    list("omitted", k.omitted);
    list("changed", k.changed);
    list("moved", k.moved);
    list("split", k.split);
    list("merged", k.merged);
    return out;
}

// The matching as 1-based (old, new) pairs per kind, 0 where the scene is absent.
Kinds kindsOf(const SceneMatching& m) {
    // Changed and moved scenes are listed by new index; their old index is read from oldOfNew,
    // which must be set for every such scene. For example, an omitted old index 1 becomes the pair
    // (2, 0).
    Kinds k;
    for (const int n : m.added) k.added.insert({0, n + 1});
    for (const int o : m.omitted) k.omitted.insert({o + 1, 0});
    for (const int n : m.changed)
        k.changed.insert({*m.oldOfNew[static_cast<std::size_t>(n)] + 1, n + 1});
    for (const int n : m.moved)
        k.moved.insert({*m.oldOfNew[static_cast<std::size_t>(n)] + 1, n + 1});
    for (const auto& p : m.split) k.split.insert({p.oldIndex + 1, p.newIndex + 1});
    for (const auto& p : m.merged) k.merged.insert({p.oldIndex + 1, p.newIndex + 1});
    return k;
}

struct FixtureScene {
    std::string heading;
    std::string body;
};

// A title page, then each heading and body separated by blank lines, so each heading stands as its
// own paragraph.
std::string fountain(const std::vector<FixtureScene>& scenes) {
    std::string text = "Title: Fixture\n\n";
    for (const FixtureScene& s : scenes) text += s.heading + "\n\n" + s.body + "\n\n";
    return text;
}

// Six scenes of distinct invented text, two paragraphs each.
std::vector<FixtureScene> baseScenes() {
    // Each scene gets two paragraphs joined by a blank line, each made with a different first
    // argument from 1 to 12. The split and rewrite cases cut at that blank line.
    const char* const headings[] = {"INT. KITCHEN - DAY",    "EXT. HARBOUR - NIGHT",
                                    "INT. CAR - MOVING",     "EXT. FIELD - DAWN",
                                    "INT. HOSPITAL - NIGHT", "EXT. ROOFTOP - DUSK"};
    std::vector<FixtureScene> scenes;
    for (std::uint32_t i = 0; i < 6; ++i)
        scenes.push_back({headings[i], testing::scripted::inventedText(i * 2 + 1, 30) + "\n\n" +
                                           testing::scripted::inventedText(i * 2 + 2, 30)});
    return scenes;
}

struct MatchCase {
    const char* name;
    // The cases use lambdas without captures, so they convert to this plain function pointer.
    std::vector<FixtureScene> (*edit)(std::vector<FixtureScene>);
    Kinds expected;
};

const MatchCase kCases[] = {
    {"identical", [](std::vector<FixtureScene> s) { return s; }, {}},
    {"inserted",
     [](std::vector<FixtureScene> s) {
         // The new scene becomes scene 3 and is the only change; the scenes after it shift down
         // but are not reported as moved.
         s.insert(s.begin() + 2,
                  {"INT. GREENHOUSE - DAY", testing::scripted::inventedText(99, 50)});
         return s;
     },
     {.added = {{0, 3}}}},
    {"omitted",
     [](std::vector<FixtureScene> s) {
         // Only old scene 2 is omitted; the later scenes shifting up are not moves.
         s.erase(s.begin() + 1);
         return s;
     },
     {.omitted = {{2, 0}}}},
    {"moved",
     [](std::vector<FixtureScene> s) {
         // Moving the first scene to the end is one move, (1, 6), not five moves of the scenes
         // that shift up.
         const FixtureScene first = s.front();
         s.erase(s.begin());
         s.push_back(first);
         return s;
     },
     {.moved = {{1, 6}}}},
    {"split in two",
     [](std::vector<FixtureScene> s) {
         // Scene 3 is cut at its blank line: the first half keeps the old heading and counts as
         // changed (3, 3), the second half under a new heading counts as split off it (3, 4)
         // rather than added.
         const FixtureScene whole = s[2];
         const std::size_t cut = whole.body.find("\n\n");
         s[2].body = whole.body.substr(0, cut);
         s.insert(s.begin() + 3, {"INT. GARAGE - CONTINUOUS", whole.body.substr(cut + 2)});
         return s;
     },
     {.changed = {{3, 3}}, .split = {{3, 4}}}},
    {"merged",
     [](std::vector<FixtureScene> s) {
         // Scene 3's text is appended to scene 2, which is changed (2, 2); old scene 3 is reported
         // as merged into it (3, 2) rather than omitted.
         s[1].body += "\n\n" + s[2].body;
         s.erase(s.begin() + 2);
         return s;
     },
     {.changed = {{2, 2}}, .merged = {{3, 2}}}},
    {"heading renamed",
     [](std::vector<FixtureScene> s) {
         // Only the heading changes; the same body still matches, as a changed scene.
         s[3].heading = "EXT. MEADOW BY THE MILL - DAWN";
         return s;
     },
     {.changed = {{4, 4}}}},
    {"text half rewritten",
     [](std::vector<FixtureScene> s) {
         // The second paragraph is replaced, yet half the text still matches, so it stays the same
         // scene, changed.
         s[4].body = s[4].body.substr(0, s[4].body.find("\n\n")) + "\n\n" +
                     testing::scripted::inventedText(77, 30);
         return s;
     },
     {.changed = {{5, 5}}}},
    {"moved and changed",
     [](std::vector<FixtureScene> s) {
         // Old scene 2 is edited and reinserted at index 4, new position 5, so it is both changed
         // and moved (2, 5).
         FixtureScene moved = s[1];
         moved.body += " A new line of action here.";
         s.erase(s.begin() + 1);
         s.insert(s.begin() + 4, moved);
         return s;
     },
     {.changed = {{2, 5}}, .moved = {{2, 5}}}},
};

class MatchCases : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchCases, RecognisesTheEdit) {
    const MatchCase& c = GetParam();
    const auto before = baseScenes();
    const auto oldScenes = draftScenes(fountain(before), ScriptFormat::Fountain);
    const auto newScenes = draftScenes(fountain(c.edit(before)), ScriptFormat::Fountain);
    // Checking the old scene count first separates a parsing fault from a matching fault.
    ASSERT_EQ(oldScenes.size(), 6u);
    EXPECT_EQ(kindsOf(matchScenes(oldScenes, newScenes)), c.expected);
}

// gtest needs parameter names made of letters, digits and underscores, so spaces and other signs
// become underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, MatchCases, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// Headings end in "#n#" numbers. New draft: scene 2 rewritten, an unnumbered scene inserted after
// scene 3, old scene 5 removed. The new order is 1, 2, 3, inserted, 4, 6, so the inserted scene
// takes the letter after its predecessor, "3A". The matching is added (0, 4), omitted (5, 0),
// changed (2, 2). The report lists the omitted scene as "5 OMITTED".
TEST(SceneMatching, NumbersComeFirstAndInsertedScenesTakeLetters) {
    auto scenes = baseScenes();
    std::vector<FixtureScene> numbered;
    for (std::size_t i = 0; i < scenes.size(); ++i)
        numbered.push_back(
            {scenes[i].heading + " #" + std::to_string(i + 1) + "#", scenes[i].body});
    auto next = numbered;
    // Scene 2 rewritten whole keeps its number, so it is the same scene, changed.
    next[1].body = testing::scripted::inventedText(500, 60);
    next.insert(next.begin() + 3,
                {"INT. CELLAR - NIGHT", testing::scripted::inventedText(501, 40)});
    next.erase(next.begin() + 5);  // old scene 5
    const auto oldScenes = draftScenes(fountain(numbered), ScriptFormat::Fountain);
    const auto newScenes = draftScenes(fountain(next), ScriptFormat::Fountain);
    // The number is moved out of the heading into its own field.
    EXPECT_EQ(oldScenes[0].number, "1");
    EXPECT_EQ(oldScenes[0].heading, "INT. KITCHEN - DAY");
    const SceneMatching m = matchScenes(oldScenes, newScenes);
    EXPECT_EQ(kindsOf(m), (Kinds{.added = {{0, 4}}, .omitted = {{5, 0}}, .changed = {{2, 2}}}));
    EXPECT_EQ(revisionSceneNumbers(oldScenes, newScenes, m),
              (std::vector<std::string>{"1", "2", "3", "3A", "4", "6"}));

    const RevisionReport report = revisionReport(oldScenes, newScenes, m, {}, {});
    ASSERT_EQ(report.omitted.size(), 1u);
    EXPECT_EQ(report.omitted[0].number, "5 OMITTED");
    ASSERT_EQ(report.added.size(), 1u);
    EXPECT_EQ(report.added[0].number, "3A");
}

// In Final Draft XML the number is taken from the heading paragraph's Number attribute, whatever
// the attribute order.
TEST(SceneMatching, FinalDraftNumbersComeFromTheHeadingParagraphs) {
    const std::string fdx =
        R"(<?xml version="1.0"?><FinalDraft><Content>)"
        R"(<Paragraph Number="4" Type="Scene Heading"><Text>INT. HOUSE - DAY</Text></Paragraph>)"
        R"(<Paragraph Type="Action"><Text>Rain on the glass.</Text></Paragraph>)"
        R"(<Paragraph Type="Scene Heading" Number="4A"><Text>EXT. YARD - DAY</Text></Paragraph>)"
        R"(<Paragraph Type="Action"><Text>Mud.</Text></Paragraph>)"
        R"(</Content></FinalDraft>)";
    const auto scenes = draftScenes(fdx, ScriptFormat::Fdx);
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].number, "4");
    EXPECT_EQ(scenes[1].number, "4A");
    EXPECT_EQ(scenes[1].heading, "EXT. YARD - DAY");
}

// Only a non-empty "#...#" at the very end is a number; a "#" elsewhere or an empty "##" leaves
// the heading whole and the number empty.
TEST(SceneMatching, SceneNumberIsReadOffTheHeadingEnd) {
    const struct {
        const char* heading;
        const char* expectedHeading;
        const char* expectedNumber;
    } cases[] = {
        {"INT. HOUSE - DAY #12A#", "INT. HOUSE - DAY", "12A"},
        {"EXT. PIER - NIGHT #1.1#", "EXT. PIER - NIGHT", "1.1"},
        {"INT. HOUSE - DAY", "INT. HOUSE - DAY", ""},
        {"INT. BAR #3 - NIGHT", "INT. BAR #3 - NIGHT", ""},
        {"INT. HOUSE - DAY ##", "INT. HOUSE - DAY ##", ""},
    };
    for (const auto& c : cases) {
        const NumberedHeading h = splitSceneNumber(c.heading);
        EXPECT_EQ(h.heading, c.expectedHeading) << c.heading;
        EXPECT_EQ(h.number, c.expectedNumber) << c.heading;
    }
}

// Runs of equal words are joined into one piece, and at each replacement the Added piece comes
// before the Removed one.
TEST(WordDiff, MarksTheWordsEachSideAlone) {
    const auto words = [](const char* text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string w; in >> w;) out.push_back(w);
        return out;
    };
    const auto diff = wordDiff(words("she opens the red door slowly"),
                               words("she opens the blue door and waits"));
    EXPECT_EQ(diff, (std::vector<WordDiffPiece>{{WordChange::Same, "she opens the"},
                                                {WordChange::Added, "blue"},
                                                {WordChange::Removed, "red"},
                                                {WordChange::Same, "door"},
                                                {WordChange::Added, "and waits"},
                                                {WordChange::Removed, "slowly"}}));
    EXPECT_EQ(wordDiff(words("a b"), words("a b")),
              (std::vector<WordDiffPiece>{{WordChange::Same, "a b"}}));
}

// Scene 2 gains a sentence and old scene 4 is removed. The changed row holds both numbers, the
// heading and the added words marked {+...+}, lowercased and without the full stop. Rows end in
// CRLF, and nothing was inserted, so there is no Added row.
TEST(RevisionReport, CsvListsEachChangeWithItsWords) {
    auto before = baseScenes();
    auto after = before;
    after[1].body += " The gate slams shut.";
    after.erase(after.begin() + 3);
    const auto oldScenes = draftScenes(fountain(before), ScriptFormat::Fountain);
    const auto newScenes = draftScenes(fountain(after), ScriptFormat::Fountain);
    const RevisionReport report =
        revisionReport(oldScenes, newScenes, matchScenes(oldScenes, newScenes), {}, {});
    const std::string csv = revisionReportCsv(revisionReportJson(report));
    EXPECT_NE(csv.find("Changed,2,2,,EXT. HARBOUR - NIGHT,,,{+the gate slams shut+}\r\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("Omitted,4,,,EXT. FIELD - DAWN,,,\r\n"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("Added,"), std::string::npos) << csv;
}

// ---------------------------------------------------------------------------------------------
// The corpus screenplay, when the shared corpus is present.

std::string corpusText() {
    // Returns an empty string when the corpus file is absent, which the tests below treat as a
    // reason to skip.
    std::ifstream in(std::string(ORVEX_SHARED_DIR) + "/corpus/big-fish.fountain", std::ios::binary);
    if (!in) return {};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

TEST(SceneMatchingCorpus, TwentyScriptedEditsAreFoundAndNothingElse) {
    const std::string text = corpusText();
    if (text.empty()) GTEST_SKIP() << "the shared corpus is absent";
    const testing::ScriptedRevision revision = testing::scriptedRevision(text);
    ASSERT_FALSE(revision.text.empty()) << "the corpus has too few scenes to edit";
    // Split and merged are added and then subtracted, so the total is added, omitted, moved and
    // changed. In the fixture cases each split or merge also shows as a changed scene, so it is
    // already counted there.
    const std::size_t edits = revision.added.size() + revision.omitted.size() +
                              revision.moved.size() + revision.split.size() +
                              revision.merged.size() + revision.changed.size() -
                              revision.split.size() - revision.merged.size();
    ASSERT_EQ(edits, 20u);
    const auto oldScenes = draftScenes(text, ScriptFormat::Fountain);
    const auto newScenes = draftScenes(revision.text, ScriptFormat::Fountain);
    const Kinds found = kindsOf(matchScenes(oldScenes, newScenes));
    // Aggregate order must follow the members of Kinds: added, omitted, changed, moved, split,
    // merged.
    EXPECT_EQ(found, (Kinds{revision.added, revision.omitted, revision.changed, revision.moved,
                            revision.split, revision.merged}));
}

// The threshold sits between what distinct scenes of a real script score with one another and
// what a renamed or half-rewritten scene scores with its old self.
TEST(SceneMatchingCorpus, ThresholdSeparatesDistinctScenesFromEditedOnes) {
    const std::string text = corpusText();
    if (text.empty()) GTEST_SKIP() << "the shared corpus is absent";
    const auto scenes = draftScenes(text, ScriptFormat::Fountain);
    // The highest score between any two scenes whose word lists differ; scenes with identical
    // words are skipped, since they could not be told apart.
    double distinctMax = 0;
    for (std::size_t i = 0; i < scenes.size(); ++i)
        for (std::size_t j = i + 1; j < scenes.size(); ++j)
            if (scenes[i].words != scenes[j].words)
                distinctMax = std::max(distinctMax, sceneSimilarity(scenes[i], scenes[j]));
    double editedMin = 1;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        // Only scenes of 80 words or more are edited, so replacing half their words still leaves a
        // substantial half to match.
        if (scenes[i].words.size() < 80) continue;
        DraftScene renamed = scenes[i];
        renamed.heading = "INT. OBSERVATORY ANNEX - DAY";
        DraftScene rewritten = scenes[i];
        // The second half of the words becomes unique tokens: with 100 words, words 50 to 99
        // become "invented50" to "invented99", which occur in no scene.
        const std::size_t half = rewritten.words.size() / 2;
        for (std::size_t w = half; w < rewritten.words.size(); ++w)
            rewritten.words[w] = "invented" + std::to_string(w);
        editedMin = std::min({editedMin, sceneSimilarity(scenes[i], renamed),
                              sceneSimilarity(scenes[i], rewritten)});
    }
    // The two margins are recorded in the test output so the threshold's distance from each can be
    // read off a run.
    RecordProperty("distinctMax", std::to_string(distinctMax));
    RecordProperty("editedMin", std::to_string(editedMin));
    std::cout << "distinct scenes at most " << distinctMax << ", edited scenes at least "
              << editedMin << ", threshold " << kSceneMatchThreshold << '\n';
    // The threshold must lie strictly above every distinct pair and no higher than the weakest
    // edited pair.
    EXPECT_LT(distinctMax, kSceneMatchThreshold);
    EXPECT_GE(editedMin, kSceneMatchThreshold);
}

}  // namespace
}  // namespace orvex::core
