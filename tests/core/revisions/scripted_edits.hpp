/*
 * Builds a revised draft of a Fountain screenplay, with known expected results, for testing the
 * revision report. The source is cut at the scene-heading lines that core::readElements reports,
 * giving a preamble plus one Block per scene. Well-spaced scenes long enough to edit are then
 * picked as targets, along with one merge pair away from them. A new Block list is built by
 * walking the old scenes in order and applying each edit. Finally the list is rendered back to
 * text, and each Block's role decides which expected (old, new) pair sets it adds to.
 */
#pragma once
// Twenty scripted edits of a Fountain screenplay, as a writer's next draft would make them:
// scenes inserted, omitted, moved, split, merged, renamed and half rewritten. The edits are
// made at test time on the reader's own scene boundaries, and each edit says which scenes the
// revision report must name for it.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/analysis/parser.hpp"

namespace orvex::testing {

// One generated revision: the new screenplay text plus the scene pairs a correct revision report
// should produce for it.
struct ScriptedRevision {
    // The revised screenplay; empty, with every set empty, when the source has too few suitable
    // scenes to place all the edits.
    std::string text;
    // Expected (oldIndex, newIndex) pairs, 1-based, 0 where the scene is absent.
    std::set<std::pair<int, int>> added, omitted, changed, moved, split, merged;
};

namespace scripted {

// Invented words no screenplay uses, so that written text resembles nothing in the script.
inline std::string inventedText(std::uint32_t seed, int words) {
    // Forty fixed words; each output word is picked from them by bits of the running generator
    // state.
    static const char* const kWords[] = {
        "zarvek",  "plinth",  "quorrel", "vashti",  "morrow",   "kettlewise", "brindle",  "ophar",
        "tunsel",  "gallant", "ferrow",  "lumine",  "sprocket", "dervish",    "calloway", "ember",
        "wystan",  "quill",   "harrow",  "nimbus",  "tallow",   "bracken",    "osprey",   "fennel",
        "jubilee", "cinder",  "marrow",  "pilgrim", "saffron",  "thistle",    "vellum",   "wicker",
        "yarrow",  "zephyr",  "auburn",  "bellows", "copper",   "dapple",     "elbow",    "fathom"};
    std::string out;
    // Mixes the seed before the first step so that consecutive seeds (1, 2, 3…) give unrelated
    // word sequences; unsigned 32-bit arithmetic wraps modulo 2^32, so overflow is well defined.
    std::uint32_t state = seed * 2654435761u + 12345u;
    for (int i = 0; i < words; ++i) {
        // Linear congruential step; the same seed and word count always give the same text, which
        // keeps the expected sets stable between runs.
        state = state * 1664525u + 1013904223u;
        // A full stop goes in place of the space before every twelfth word: with 13 words, ". "
        // precedes word index 11, and the closing "." follows index 12.
        if (i > 0) out += (i % 12 == 11) ? ". " : " ";
        // Uses the upper half of the state, then takes it modulo the table size (40).
        out += kWords[(state >> 16) % (sizeof kWords / sizeof kWords[0])];
    }
    return out + ".";
}

// One scene of the new draft, built from an old scene or invented, tagged with the edit that
// produced it.
struct Block {
    // Empty for inserted scenes, which have no old counterpart; an old index of 0 in the expected
    // pairs comes from this.
    std::optional<int> original;  // 0-based scene of the old draft
    std::string heading;
    std::vector<std::string> paragraphs;
    // Chooses which expected set the block is written to when the text is rendered.
    enum class Role { Same, Inserted, Renamed, Rewritten, SplitFirst, SplitSecond, MergedInto };
    Role role = Role::Same;
    std::optional<int> mergedFrom;  // the old scene whose body this one took in
};

// Counts whitespace-separated tokens across all paragraphs; half-rewrites and splits measure their
// halves with this count.
inline int wordCount(const std::vector<std::string>& paragraphs) {
    int n = 0;
    for (const std::string& p : paragraphs) {
        std::istringstream in(p);
        std::string w;
        while (in >> w) ++n;
    }
    return n;
}

// The paragraphs (blank-line separated) of a scene's body.
inline std::vector<std::string> paragraphsOf(const std::vector<std::string>& lines) {
    // Whitespace-only lines end a paragraph, and runs of them never produce empty paragraphs; the
    // lines of one paragraph are rejoined with newlines.
    std::vector<std::string> out;
    std::string current;
    for (const std::string& line : lines) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            if (!current.empty()) out.push_back(std::move(current));
            current.clear();
        } else {
            current += (current.empty() ? "" : "\n") + line;
        }
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

}  // namespace scripted

// Applies the twenty edits to `source` (a Fountain screenplay with at least 100 scenes): 4
// inserted, 3 omitted, 3 moved, 3 split, 3 renamed, 3 half rewritten, 1 merged.
inline ScriptedRevision scriptedRevision(const std::string& source) {
    using scripted::Block;
    // The source is split into lines so that each heading's sourceLine, used here as a 0-based
    // index into this vector, picks out the heading text and bounds the scene body.
    std::vector<std::string> lines;
    {
        std::istringstream in(source);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    // Parser warnings are collected only to satisfy the call and are not checked.
    std::vector<std::string> warnings;
    std::vector<std::size_t> headingLines;
    for (const auto& e : core::readElements(source, core::ScriptFormat::Fountain, warnings))
        if (e.type == core::ElementType::SceneHeading) headingLines.push_back(e.traits.sourceLine);

    std::string preamble;
    // Everything before the first heading (title page and the like) is kept as it is; with no
    // headings at all, the whole source becomes preamble and there are no blocks.
    for (std::size_t i = 0; i < (headingLines.empty() ? lines.size() : headingLines[0]); ++i)
        preamble += lines[i] + "\n";
    std::vector<Block> blocks;
    for (std::size_t s = 0; s < headingLines.size(); ++s) {
        // A scene runs from the line after its heading up to the next heading, or to the end of
        // the file for the last scene.
        const std::size_t end = s + 1 < headingLines.size() ? headingLines[s + 1] : lines.size();
        Block b;
        b.original = static_cast<int>(s);
        b.heading = lines[headingLines[s]];
        b.paragraphs = scripted::paragraphsOf(
            {lines.begin() + static_cast<std::ptrdiff_t>(headingLines[s] + 1),
             lines.begin() + static_cast<std::ptrdiff_t>(end)});
        blocks.push_back(std::move(b));
    }
    const int count = static_cast<int>(blocks.size());

    // Targets: scenes long enough to edit, spread over the script with untouched scenes around
    // each one.
    const auto substantial = [&](int i) {
        // A scene is editable when it has at least 4 paragraphs and at least 80 words, which
        // leaves material on both sides of a half split or half rewrite.
        return blocks[static_cast<std::size_t>(i)].paragraphs.size() >= 4 &&
               scripted::wordCount(blocks[static_cast<std::size_t>(i)].paragraphs) >= 80;
    };
    std::vector<int> targets;
    // Targets skip the first two and last two scenes and sit at least 5 apart. For example, if
    // scenes 2, 4, 7, 8 and 12 qualify, the targets are 2, 7 and 12. Collection stops at 17.
    for (int i = 2; i + 2 < count && targets.size() < 17; ++i) {
        if (!substantial(i)) continue;
        if (!targets.empty() && i - targets.back() < 5) continue;
        targets.push_back(i);
    }
    // The merge: a long scene followed by a shorter one at another place, away from the rest.
    int mergeAt = -1;
    // Searches backwards, so the merge is the latest pair where i is substantial and at least 4
    // scenes from every target. Its successor must have at least 30 words, fewer than half of
    // scene i's words, and a different heading.
    for (int i = count - 3; i > 2; --i) {
        const auto& a = blocks[static_cast<std::size_t>(i)];
        const auto& b = blocks[static_cast<std::size_t>(i + 1)];
        const bool clear = std::none_of(targets.begin(), targets.end(),
                                        [&](int t) { return std::abs(t - i) < 4; });
        if (clear && substantial(i) && scripted::wordCount(b.paragraphs) >= 30 &&
            scripted::wordCount(b.paragraphs) * 2 < scripted::wordCount(a.paragraphs) &&
            a.heading != b.heading) {
            mergeAt = i;
            break;
        }
    }
    // Without 17 targets and a merge pair, a default (empty) revision comes back, and callers must
    // handle that case.
    if (targets.size() < 17 || mergeAt < 0) return {};

    // Targets 0-3 get a scene inserted before them, 4-6 are omitted, 7-9 move three scenes on,
    // 10-12 are split, 13-15 renamed; 16 and two later scenes are half rewritten.
    std::set<int> omitted, movedFrom;
    // Each moved scene is placed again just before old scene from + 3, so it ends up after the two
    // scenes that followed it.
    std::vector<std::pair<int, int>> moves;  // old scene, the old scene it now comes before
    std::set<int> insertBefore;
    for (int k = 0; k < 4; ++k) insertBefore.insert(targets[static_cast<std::size_t>(k)]);
    for (int k = 4; k < 7; ++k) omitted.insert(targets[static_cast<std::size_t>(k)]);
    for (int k = 7; k < 10; ++k) {
        const int from = targets[static_cast<std::size_t>(k)];
        movedFrom.insert(from);
        moves.push_back({from, from + 3});
    }
    std::set<int> splitAt, renamed, rewritten;
    for (int k = 10; k < 13; ++k) splitAt.insert(targets[static_cast<std::size_t>(k)]);
    for (int k = 13; k < 16; ++k) renamed.insert(targets[static_cast<std::size_t>(k)]);
    rewritten.insert(targets[16]);
    // The two extra rewrites come after the last target and stay at least 4 scenes from every
    // target, from each other and from the merge scene, so no edit blurs another in the report.
    for (int i = targets[16] + 5; i + 2 < count && rewritten.size() < 3; ++i) {
        const bool clear = std::none_of(targets.begin(), targets.end(),
                                        [&](int t) { return std::abs(t - i) < 4; }) &&
                           std::abs(i - mergeAt) > 3 &&
                           std::none_of(rewritten.begin(), rewritten.end(),
                                        [&](int t) { return std::abs(t - i) < 4; });
        if (clear && substantial(i)) rewritten.insert(i);
    }
    if (rewritten.size() < 3) return {};

    std::vector<Block> next;
    // Numbers each invented heading and text; it increases after every use, so no two invented
    // headings are the same.
    std::uint32_t seed = 1;
    for (int i = 0; i < count; ++i) {
        // Works on a copy so that `blocks` stays the old draft; moved scenes are taken from it
        // unchanged.
        Block b = blocks[static_cast<std::size_t>(i)];
        // The inserted scene goes before old scene i, so it takes i's former new position.
        if (insertBefore.contains(i)) {
            Block added;
            added.role = Block::Role::Inserted;
            added.heading = "EXT. LIGHTHOUSE GANTRY " + std::to_string(seed) + " - NIGHT";
            added.paragraphs = {scripted::inventedText(seed, 40),
                                scripted::inventedText(seed + 100, 40)};
            ++seed;
            next.push_back(std::move(added));
        }
        // Omitted and moved scenes leave their old place; a moved scene reappears later through
        // `moves`.
        if (omitted.contains(i) || movedFrom.contains(i)) continue;
        // The merged-away scene has no block of its own; its paragraphs were appended to scene
        // mergeAt.
        if (i == mergeAt + 1) continue;  // taken into the scene before
        // Re-adds a moved scene before the old scene it was sent to; it keeps Role::Same and its
        // original index.
        for (const auto& [from, before] : moves)
            if (before == i) next.push_back(blocks[static_cast<std::size_t>(from)]);
        // Renamed scenes keep their body word for word; only the heading changes.
        if (renamed.contains(i)) {
            b.role = Block::Role::Renamed;
            b.heading = "INT. OBSERVATORY ANNEX " + std::to_string(seed++) + " - DAY";
        } else if (rewritten.contains(i)) {
            b.role = Block::Role::Rewritten;
            // Keeps leading paragraphs until they reach half the words, then replaces the rest
            // with one invented paragraph of at least 10 words. For example, paragraphs of 30, 30
            // and 40 words give half = 50: the two 30-word paragraphs are kept (60), and 40
            // invented words are added.
            const int half = scripted::wordCount(b.paragraphs) / 2;
            std::vector<std::string> kept;
            while (scripted::wordCount(kept) < half) kept.push_back(b.paragraphs[kept.size()]);
            const int replaced = scripted::wordCount(b.paragraphs) - scripted::wordCount(kept);
            kept.push_back(scripted::inventedText(seed++, std::max(replaced, 10)));
            b.paragraphs = std::move(kept);
        } else if (splitAt.contains(i)) {
            // The first half keeps the old heading and the leading paragraphs up to half the
            // words; the second half takes the rest under a new heading.
            const int half = scripted::wordCount(b.paragraphs) / 2;
            Block first = b;
            first.role = Block::Role::SplitFirst;
            first.paragraphs.clear();
            while (scripted::wordCount(first.paragraphs) < half)
                first.paragraphs.push_back(b.paragraphs[first.paragraphs.size()]);
            Block second = b;
            second.role = Block::Role::SplitSecond;
            second.heading = "INT. STAIRWELL LANDING " + std::to_string(seed++) + " - CONTINUOUS";
            second.paragraphs.assign(
                b.paragraphs.begin() + static_cast<std::ptrdiff_t>(first.paragraphs.size()),
                b.paragraphs.end());
            next.push_back(std::move(first));
            next.push_back(std::move(second));
            // Both halves are already pushed, so the push of `b` below must be skipped.
            continue;
        } else if (i == mergeAt) {
            b.role = Block::Role::MergedInto;
            b.mergedFrom = i + 1;
            for (const std::string& p : blocks[static_cast<std::size_t>(i + 1)].paragraphs)
                b.paragraphs.push_back(p);
        }
        next.push_back(std::move(b));
    }

    ScriptedRevision out;
    // Rendered as preamble, then each block as its heading, a blank line, and each paragraph
    // followed by a blank line.
    out.text = preamble;
    for (std::size_t n = 0; n < next.size(); ++n) {
        const Block& b = next[n];
        out.text += b.heading + "\n\n";
        for (const std::string& p : b.paragraphs) out.text += p + "\n\n";
        // Both indices are 1-based in the expected pairs; 0 marks an absent side.
        const int newIndex = static_cast<int>(n) + 1;
        const int oldIndex = b.original ? *b.original + 1 : 0;
        // The first half of a split counts as a changed version of the old scene, and the second
        // half as split from it. A merge counts as changed and also as merged from the absorbed
        // scene. Unchanged scenes are recorded only if they were moved.
        switch (b.role) {
            case Block::Role::Inserted:
                out.added.insert({0, newIndex});
                break;
            case Block::Role::Renamed:
            case Block::Role::Rewritten:
            case Block::Role::SplitFirst:
                out.changed.insert({oldIndex, newIndex});
                break;
            case Block::Role::SplitSecond:
                out.split.insert({oldIndex, newIndex});
                break;
            case Block::Role::MergedInto:
                out.changed.insert({oldIndex, newIndex});
                out.merged.insert({*b.mergedFrom + 1, newIndex});
                break;
            case Block::Role::Same:
                if (b.original && movedFrom.contains(*b.original))
                    out.moved.insert({oldIndex, newIndex});
                break;
        }
    }
    // Omitted scenes have no new position, so each pairs its 1-based old index with 0.
    for (const int o : omitted) out.omitted.insert({o + 1, 0});
    return out;
}

}  // namespace orvex::testing
