// analyse: the readers' element stream built into scenes, then scene analysis, location groups,
// shot suggestions, the cast list and the script statistics.

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "core/analysis/elements.hpp"
#include "core/analysis/page_layout.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/scene_analysis.hpp"
#include "core/analysis/script_readers.hpp"
#include "core/analysis/shots.hpp"
#include "core/common/case_mapping.hpp"
#include "core/common/rounding.hpp"
#include "core/common/time_format.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {

namespace {

// A scene's estimated length counts its wrapped lines against a page of this many lines, at eight
// eighths per page.
constexpr int kLinesPerPage = 55;
// Line width in code points, not bytes, so accented text wraps like ASCII.
constexpr std::size_t kCharsPerLine = 58;
constexpr std::size_t kSynopsisMinChars = 15;  // an action line must be longer than this
// The first qualifying action line is cut to this many characters for the synopsis.
constexpr std::size_t kSynopsisMaxChars = 160;

constexpr std::string_view kWarnNoHeadings =
    "No scene headings detected \u2014 check the file format selection.";
constexpr std::string_view kWarnNoCues =
    "No character cues detected \u2014 cast extraction unavailable for this file.";

// Only runs of plain spaces shrink to one space: "INT.  HOUSE" becomes "INT. HOUSE", while tabs
// stay as they are.
std::string collapsedBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

// Apart from elements, each vector holds one entry per scene in scene order: close() pushes the
// action entries alongside each scene, and add() pushes the heading entries when it opens that
// scene.
struct BuiltScenes {
    std::vector<Scene> scenes;
    std::vector<std::string> actionTexts;  // per scene, each action preceded by one space
    std::vector<std::vector<std::string>> actionLines;  // per scene, each action element
    // Every element from the first printed one on (the layout sets all of them), and per scene
    // the index of its heading among them and the text line the heading came from.
    std::vector<ScriptElement> elements;
    std::vector<std::size_t> headingElements;
    std::vector<std::uint32_t> headingLines;
};

// Receives the readers' elements one at a time; each heading closes the scene being built and
// opens the next, and finish() closes the last one.
class SceneBuilder final : public ElementSink {
  public:
    explicit SceneBuilder(BuiltScenes& out) : out_(out) {}

    void add(ElementType type, std::string_view text, const ElementTraits& traits) override {
        // Every element is stored, including those before the first heading and page breaks,
        // because typesetEighths lays out the whole list.
        out_.elements.push_back({type, std::string(text), traits});
        if (type == ElementType::SceneHeading) {
            close();
            out_.headingElements.push_back(out_.elements.size() - 1);
            out_.headingLines.push_back(traits.sourceLine);
            open(text);
            return;
        }
        if (!current_) return;  // anything before the first heading belongs to no scene
        if (traits.style == ElementStyle::PageBreak) return;  // prints nothing
        const std::size_t chars = codePointCount(text);
        // Each element takes at least one line: 130 code points gives (130 + 57) / 58 = 3 lines,
        // and empty text still counts 1.
        lines_ += std::max<std::size_t>(1, (chars + kCharsPerLine - 1) / kCharsPerLine);
        Scene& s = *current_;
        switch (type) {
            case ElementType::Character:
                // Names are kept once per scene, in the order of their first cue.
                if (seenCharacters_.emplace(text).second) s.characters.emplace_back(text);
                break;
            case ElementType::Dialogue:
                ++s.dialogueLines;
                break;
            case ElementType::Action:
                ++s.actionLines;
                if (s.synopsis.empty() && chars > kSynopsisMinChars)
                    s.synopsis = cutWithEllipsis(text, kSynopsisMaxChars);
                actionText_ += ' ';
                actionText_ += text;
                actionLines_.emplace_back(text);
                break;
            default:
                break;
        }
    }

    // Closes the last scene and raises the builder's warning.
    void finish(std::vector<std::string>& warnings) {
        // The last scene must be closed first, or it would be missing from scenes. With no scenes
        // at all this warning is skipped and analyse reports the missing headings instead.
        close();
        if (out_.scenes.empty()) return;
        for (const Scene& s : out_.scenes)
            if (!s.characters.empty()) return;
        warnings.emplace_back(kWarnNoCues);
    }

  private:
    void close() {
        if (!current_) return;
        // For example, 20 lines give 20 / 55 × 8 ≈ 2.91, rounded to 3 eighths; a scene never has
        // fewer than 1.
        current_->pageEighths =
            std::max(1, roundHalfUpInt(static_cast<double>(lines_) / kLinesPerPage * 8));
        out_.scenes.push_back(std::move(*current_));
        out_.actionTexts.push_back(std::move(actionText_));
        out_.actionLines.push_back(std::move(actionLines_));
        // Clearing after the moves leaves the builder empty, ready for the next heading.
        current_.reset();
        actionText_.clear();
        actionLines_.clear();
    }

    void open(std::string_view headingText) {
        Scene s;
        // Scene numbers are 1-based and follow the heading order.
        const int ordinal = static_cast<int>(out_.scenes.size()) + 1;
        s.id = sceneId(ordinal);
        s.index = ordinal;
        // Runs of blanks inside a heading are one space: the same heading typed with two
        // spaces after "INT." or extracted from a PDF is one heading.
        s.heading = toUpper(collapsedBlanks(headingText));
        HeadingParts parts = readHeading(s.heading);
        s.intExt = parts.intExt;
        s.location = std::move(parts.location);
        s.timeOfDay = parts.timeOfDay;
        s.pageEighths = 1;
        s.environmentClass = EnvironmentClass::OrdinaryInterior;
        // A heading whose INT/EXT cannot be read gets a lower confidence.
        s.confidence = s.intExt == IntExt::Unknown ? 0.6 : 0.92;
        current_ = std::move(s);
        seenCharacters_.clear();
        // The heading's own line is counted, so a scene with only a heading still has one line.
        lines_ = 1;  // the heading's own line
    }

    BuiltScenes& out_;
    std::optional<Scene> current_;
    std::size_t lines_ = 0;
    std::string actionText_;
    std::vector<std::string> actionLines_;
    std::unordered_set<std::string> seenCharacters_;  // the current scene's names, for speed
};

// Each scene's eighths on the typeset pages: the body lines from its heading to the next
// heading (the last scene to the end of the script). Returns the page count.
int typesetEighths(const BuiltScenes& built, std::vector<int>& eighths) {
    // Needs built.elements still filled; analyse clears them only after this call. elementRows is
    // indexed by element, so a heading's position in elements gives its starting row.
    const Typesetting pages = typeset(built.elements);
    const std::size_t n = built.headingElements.size();
    eighths.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const int start = pages.elementRows[built.headingElements[i]];
        const int end = i + 1 < n ? pages.elementRows[built.headingElements[i + 1]] : pages.endRow;
        eighths[i] = eighthsOfLines(end - start);
    }
    return std::max(1, pages.pages);
}

}  // namespace

Breakdown analyse(std::string_view rawText, ScriptFormat format, std::string_view projectId,
                  const Clock& clock, const AnalyseOptions& options) {
    std::string sanitised;
    std::string_view text = rawText;
    // sanitised must outlive text, which views it when the input is not valid UTF-8.
    if (!isValidUtf8(rawText)) {
        sanitised = sanitizeUtf8(rawText);
        text = sanitised;
    }
    Breakdown b;
    std::vector<std::string> warnings;
    BuiltScenes built;
    SceneBuilder builder(built);
    readElementsInto(text, format, builder, warnings);
    // finish must follow reading so the last scene is closed before anything reads scenes.
    builder.finish(warnings);
    std::vector<Scene>& scenes = built.scenes;

    // The estimate total is taken before any typeset lengths can overwrite pageEighths.
    int estimateEighths = 0;
    for (const Scene& s : scenes) estimateEighths += s.pageEighths;
    std::vector<int> typeset;
    int typesetPages = typesetEighths(built, typeset);
    if (options.printed && format == ScriptFormat::PdfText) {
        std::vector<int> measured = printedSceneEighths(*options.printed, built.headingLines);
        // Printed measurements win only for PDF text, with exactly one value per scene and a
        // positive printed page count; otherwise the typeset layout stands.
        if (measured.size() == scenes.size() && options.printed->scriptPages > 0) {
            typeset = std::move(measured);
            typesetPages = options.printed->scriptPages;
        }
    }
    b.pageLength = options.pageLength;
    // For example, 45 eighths give 45 / 8 = 5.625, rounded to 6 pages; the minimum is 1.
    b.pageCounts.estimate = std::max(1, roundHalfUpInt(estimateEighths / 8.0));
    b.pageCounts.typeset = typesetPages;
    if (options.pageLength == PageLength::Typeset) {
        // typeset has one value per scene, because typesetEighths sizes it by the heading count.
        for (std::size_t i = 0; i < scenes.size(); ++i) scenes[i].pageEighths = typeset[i];
    }
    // The element list is only needed for typesetting, so its memory is released here.
    built.elements.clear();
    built.elements.shrink_to_fit();

    // Flags must be set before suggestScriptElements, whose flag rules read scene.flags.
    for (std::size_t i = 0; i < scenes.size(); ++i)
        detectFlagsAndEnvironment(scenes[i], built.actionTexts[i]);
    b.locations = groupLocations(scenes);
    for (Scene& s : scenes) s.suggestedShots = suggestShots(s);
    b.characters = buildCharacters(scenes);
    std::vector<std::string> knownNames;
    knownNames.reserve(b.characters.size());
    // The cast list's names let element suggestion recognise characters named again in action
    // lines.
    for (const Character& c : b.characters) knownNames.push_back(c.name);
    std::vector<std::vector<SceneElement>> elements =
        suggestScriptElements(scenes, built.actionLines, knownNames);
    for (std::size_t i = 0; i < scenes.size(); ++i) scenes[i].elements = std::move(elements[i]);

    // These totals use the final pageEighths, typeset or estimated according to the options.
    int eighths = 0, dialogue = 0, action = 0, interiors = 0, nights = 0, flagged = 0;
    for (const Scene& s : scenes) {
        eighths += s.pageEighths;
        dialogue += s.dialogueLines;
        action += s.actionLines;
        if (s.intExt == IntExt::Int) ++interiors;
        // Dusk scenes count toward the night share.
        if (s.timeOfDay == TimeOfDay::Night || s.timeOfDay == TimeOfDay::Dusk) ++nights;
        if (!s.flags.empty()) ++flagged;
    }
    if (scenes.empty()) warnings.emplace_back(kWarnNoHeadings);

    const auto sceneCount = static_cast<double>(scenes.size());
    b.engineVersion = std::string(kAnalysisEngineVersion);
    b.projectId = std::string(projectId);
    b.parsedAt = isoNow(clock);
    b.format = format;
    b.pageCount =
        options.pageLength == PageLength::Typeset ? b.pageCounts.typeset : b.pageCounts.estimate;
    b.stats.totalScenes = static_cast<int>(scenes.size());
    b.stats.intPct = wholePct(interiors, sceneCount);
    b.stats.nightPct = wholePct(nights, sceneCount);
    // The dialogue share is measured against dialogue plus action lines, not against scenes.
    b.stats.dialoguePct = wholePct(dialogue, dialogue + action);
    b.stats.flaggedScenes = flagged;
    b.stats.estimatedPageEighthsTotal = eighths;
    b.scenes = std::move(scenes);
    b.warnings = std::move(warnings);
    return b;
}

// sceneIndex is 1-based like Scene::index. Elements before the first heading count as index 0, so
// 0 returns the preamble. The scan stops at the heading after the wanted scene: index 2 collects
// the second heading and its elements up to the third heading.
std::vector<ScriptElement> sceneScriptOf(std::string_view rawText, ScriptFormat format,
                                         int sceneIndex) {
    std::string sanitised;
    std::string_view text = rawText;
    if (!isValidUtf8(rawText)) {
        sanitised = sanitizeUtf8(rawText);
        text = sanitised;
    }
    std::vector<std::string> warnings;
    std::vector<ScriptElement> scene;
    int index = 0;
    for (ScriptElement& e : readElements(text, format, warnings)) {
        if (e.type == ElementType::SceneHeading) ++index;
        if (index > sceneIndex) break;
        if (index == sceneIndex) scene.push_back(std::move(e));
    }
    return scene;
}

}  // namespace orvex::core
