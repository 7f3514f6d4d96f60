/*
 * Splits a script into scenes of normalised words and matches the scenes of two drafts.
 * draftScenes runs the format's reader through a sink that opens a scene at each heading and adds
 * all later text to that scene's words. matchScenes pairs scenes in stages: scene numbers unique
 * to one scene in each draft, then identical scenes, then the most similar remaining pairs by
 * word-pair and heading overlap. It then classes leftovers as split, merged, added or omitted and
 * marks matched scenes as changed or moved, and each stage considers only scenes the earlier ones
 * left unpaired. revisionSceneNumbers then gives every new scene a printed number from that
 * matching.
 */
#include "core/revisions/scene_matching.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <span>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "core/analysis/script_readers.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {

namespace {

// Letters, digits and apostrophes form words. Every byte from 0x80 up counts too, so multibyte
// UTF-8 characters stay inside words.
bool isWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '\'' || c >= 0x80;
}

// Words are lower-cased in ASCII only, and leading and trailing apostrophes are dropped; a run of
// nothing but apostrophes yields no word. For example, "'Don't GO!'" gives "don't" and "go".
void appendWords(std::string_view text, std::vector<std::string>& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !isWordByte(static_cast<unsigned char>(text[i]))) ++i;
        std::size_t end = i;
        while (end < text.size() && isWordByte(static_cast<unsigned char>(text[end]))) ++end;
        if (end > i) {
            std::string word(text.substr(i, end - i));
            for (char& c : word)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            // Quotes around a word are not part of it.
            const auto first = word.find_first_not_of('\'');
            const auto last = word.find_last_not_of('\'');
            if (first != std::string::npos) out.push_back(word.substr(first, last - first + 1));
        }
        i = end;
    }
}

class DraftSceneSink final : public ElementSink {
  public:
    explicit DraftSceneSink(std::vector<DraftScene>& out) : out_(out) {}
    // Each heading opens a scene with its number split off. Any other element adds its words to
    // the latest scene.
    void add(ElementType type, std::string_view text, const ElementTraits&) override {
        if (type == ElementType::SceneHeading) {
            NumberedHeading h = splitSceneNumber(text);
            out_.push_back({std::move(h.heading), std::move(h.number), {}});
            return;
        }
        if (out_.empty()) return;  // before the first heading: no scene
        appendWords(text, out_.back().words);
    }

  private:
    std::vector<DraftScene>& out_;
};

// The value of `name="..."` in a tag's attribute text, or empty.
std::string_view attributeValue(std::string_view attributes, std::string_view name) {
    // A match must start the attribute text or follow whitespace, so a name is not found at the
    // end of a longer attribute name. It must also be followed directly by =". A value with no
    // closing quote gives empty.
    for (std::size_t at = attributes.find(name); at != std::string_view::npos;
         at = attributes.find(name, at + 1)) {
        const bool wordStart = at == 0 || attributes[at - 1] == ' ' || attributes[at - 1] == '\t' ||
                               attributes[at - 1] == '\n';
        const std::size_t eq = at + name.size();
        if (!wordStart || attributes.substr(eq, 2) != "=\"") continue;
        const std::size_t end = attributes.find('"', eq + 2);
        if (end == std::string_view::npos) return {};
        return attributes.substr(eq + 2, end - eq - 2);
    }
    return {};
}

// The Number attribute of each Final Draft scene heading paragraph, in order.
std::vector<std::string> fdxSceneNumbers(std::string_view text) {
    std::vector<std::string> numbers;
    for (std::size_t open = text.find("<Paragraph"); open != std::string_view::npos;
         open = text.find("<Paragraph", open + 1)) {
        const std::size_t gt = text.find('>', open);
        if (gt == std::string_view::npos) break;
        // open + 10 skips the ten characters of "<Paragraph".
        const std::string_view attributes = text.substr(open + 10, gt - open - 10);
        if (attributeValue(attributes, "Type") != "Scene Heading") continue;
        // An unnumbered heading adds an empty entry, which keeps the list aligned with the
        // headings.
        numbers.emplace_back(trimJs(attributeValue(attributes, "Number")));
    }
    return numbers;
}

// FNV-1a over the bytes. These hashes stand in for words in every set comparison below.
std::uint64_t hashWord(std::string_view w) {
    std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
    for (const char c : w) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h;
}

std::vector<std::uint64_t> sortedUnique(std::vector<std::uint64_t> v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// What the similarity compares: the body's word pairs (single words for a one-word body) and the
// heading's words, each a sorted set of hashes.
struct Profile {
    std::vector<std::uint64_t> pairs;
    std::vector<std::uint64_t> heading;
    std::uint64_t whole = 0;  // heading and body words together, for identical-scene anchors
};

// Adjacent word hashes are combined into one hash per pair, so word order counts and not only
// vocabulary. A body of fewer than two words uses its word hashes as they are. whole chains the
// heading hashes, a separator and then every body word in order, unsorted, so reordered text gives
// a different whole.
Profile profileOf(const DraftScene& s) {
    Profile p;
    std::vector<std::uint64_t> hashes;
    hashes.reserve(s.words.size());
    for (const std::string& w : s.words) hashes.push_back(hashWord(w));
    std::vector<std::uint64_t> pairs;
    if (hashes.size() < 2) {
        pairs = hashes;
    } else {
        pairs.reserve(hashes.size() - 1);
        // For example, "open the door" gives two pairs: (open, the) and (the, door).
        for (std::size_t i = 0; i + 1 < hashes.size(); ++i)
            pairs.push_back(hashes[i] * 31 + (hashes[i + 1] ^ 0x9e3779b97f4a7c15ULL));
    }
    p.pairs = sortedUnique(std::move(pairs));
    std::vector<std::string> headingWords;
    appendWords(s.heading, headingWords);
    std::vector<std::uint64_t> head;
    std::uint64_t whole = 0xcbf29ce484222325ULL;
    for (const std::string& w : headingWords) {
        head.push_back(hashWord(w));
        whole = (whole ^ head.back()) * 1099511628211ULL;
    }
    whole = (whole ^ 0x5bd1e995ULL) * 1099511628211ULL;  // the heading's end
    for (const std::uint64_t h : hashes) whole = (whole ^ h) * 1099511628211ULL;
    p.heading = sortedUnique(std::move(head));
    p.whole = whole;
    return p;
}

// Both inputs must be sorted and free of duplicates, as sortedUnique makes them. A single merge
// walk counts the equal values.
std::size_t commonCount(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b) {
    std::size_t i = 0, j = 0, n = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] < b[j]) {
            ++i;
        } else if (b[j] < a[i]) {
            ++j;
        } else {
            ++n;
            ++i;
            ++j;
        }
    }
    return n;
}

double dice(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b) {
    if (a.empty() && b.empty()) return 1;
    return 2.0 * static_cast<double>(commonCount(a, b)) / static_cast<double>(a.size() + b.size());
}

// Two empty sets count as identical and give 1. Sets {a,b,c} and {b,c,d} share 2 of 4 distinct
// values, giving 0.5.
double jaccard(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b) {
    if (a.empty() && b.empty()) return 1;
    const std::size_t common = commonCount(a, b);
    return static_cast<double>(common) / static_cast<double>(a.size() + b.size() - common);
}

// Bodies with fewer word pairs than this are too short to tell scenes apart by their words.
constexpr std::size_t kShortBody = 3;

// The similarity of two profiles that share `commonPairs` word pairs.
double similarityGiven(const Profile& a, const Profile& b, std::size_t commonPairs) {
    // The heading uses Jaccard similarity, and the body uses Dice similarity over word pairs. The
    // shared count is passed in, so matchScenes can count it for many pairs at once.
    const double head = jaccard(a.heading, b.heading);
    const double body = a.pairs.empty() && b.pairs.empty()
                            ? 1.0
                            : 2.0 * static_cast<double>(commonPairs) /
                                  static_cast<double>(a.pairs.size() + b.pairs.size());
    // When either body has fewer than kShortBody pairs, the heading weighs half; otherwise the
    // body weighs 0.8. For example, body 0.9 and heading 0.5 give 0.82.
    if (a.pairs.size() < kShortBody || b.pairs.size() < kShortBody) return 0.5 * body + 0.5 * head;
    return 0.8 * body + 0.2 * head;
}

double similarity(const Profile& a, const Profile& b) {
    return similarityGiven(a, b, commonCount(a.pairs, b.pairs));
}

// The share of `part`'s word pairs found in `whole`.
double containment(const Profile& part, const Profile& whole) {
    // A short part gives 0, so it is never classed as split or merged.
    if (part.pairs.size() < kShortBody) return 0;
    return static_cast<double>(commonCount(part.pairs, whole.pairs)) /
           static_cast<double>(part.pairs.size());
}

// The matched scene of the other draft (`others`, matched where `counterpart` has a value) that
// holds the most of `part`, when it holds at least kScenePartThreshold of it; else -1.
int containingScene(const Profile& part, const std::vector<Profile>& others,
                    const std::vector<std::optional<int>>& counterpart) {
    // Only scenes already matched are candidates. On a tie the earlier scene is kept, since only a
    // strictly larger share replaces the best.
    double best = 0;
    int at = -1;
    for (std::size_t i = 0; i < others.size(); ++i) {
        if (!counterpart[i]) continue;
        const double c = containment(part, others[i]);
        if (c > best) best = c, at = static_cast<int>(i);
    }
    return best >= kScenePartThreshold ? at : -1;
}

// Headings and words equal.
bool sameScene(const DraftScene& a, const DraftScene& b) {
    // Headings are compared as extracted words, so spacing, punctuation and ASCII letter case in
    // them do not matter.
    if (a.words != b.words) return false;
    std::vector<std::string> ha, hb;
    appendWords(a.heading, ha);
    appendWords(b.heading, hb);
    return ha == hb;
}

// Positions (into `values`) of one longest strictly increasing run.
std::vector<std::size_t> longestIncreasing(const std::vector<int>& values) {
    // Finds a longest increasing subsequence in O(n log n). tails[k] holds the position ending a
    // run of length k+1 with the smallest value, and previous links each position to the one
    // before it in its run. For values 3 1 2 5 4 this returns positions 1 2 4, whose values are 1
    // 2 4.
    std::vector<std::size_t> tails;  // position of the smallest tail of each run length
    std::vector<std::size_t> previous(values.size(), SIZE_MAX);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto it = std::lower_bound(tails.begin(), tails.end(), values[i],
                                         [&](std::size_t t, int v) { return values[t] < v; });
        if (it != tails.begin()) previous[i] = *(it - 1);
        if (it == tails.end()) {
            tails.push_back(i);
        } else {
            *it = i;
        }
    }
    std::vector<std::size_t> run;
    // Follows previous back from the last tail; an empty input gives an empty run.
    for (std::size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = previous[i])
        run.push_back(i);
    std::reverse(run.begin(), run.end());
    return run;
}

// Unique numbers of a draft, with their scene.
std::unordered_map<std::string, int> uniqueNumbers(const std::vector<DraftScene>& scenes) {
    // A number carried by two or more scenes is dropped entirely, so only numbers naming exactly
    // one scene can anchor a match. Empty numbers are ignored.
    std::unordered_map<std::string, int> at;
    std::unordered_set<std::string> repeated;
    for (int i = 0; i < static_cast<int>(scenes.size()); ++i) {
        const std::string& n = scenes[static_cast<std::size_t>(i)].number;
        if (n.empty()) continue;
        if (!at.emplace(n, i).second) repeated.insert(n);
    }
    for (const std::string& n : repeated) at.erase(n);
    return at;
}

// The number after `n` by letter: "12" -> "12A", "12A" -> "12B".
std::string nextLetter(const std::string& n) {
    // Only a trailing capital from A to Y steps to the next letter. Anything else gains an "A", so
    // "12Z" gives "12ZA" and empty gives "A1".
    if (n.empty()) return "A1";
    const char last = n.back();
    if (last >= 'A' && last < 'Z') return n.substr(0, n.size() - 1) + static_cast<char>(last + 1);
    return n + "A";
}

}  // namespace

// A heading ending in "#12A#" yields the number "12A" and the trimmed heading before it. The
// number must be non-empty and made only of letters, digits, '.' or '-'; otherwise the whole
// heading is kept with no number.
NumberedHeading splitSceneNumber(std::string_view heading) {
    std::string_view h = trimJs(heading);
    if (h.size() >= 3 && h.back() == '#') {
        const std::size_t open = h.find_last_of('#', h.size() - 2);
        if (open != std::string_view::npos && open + 1 < h.size() - 1) {
            const std::string_view number = h.substr(open + 1, h.size() - open - 2);
            const bool plain = std::all_of(number.begin(), number.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
            });
            if (plain) return {std::string(trimJs(h.substr(0, open))), std::string(number)};
        }
    }
    return {std::string(h), {}};
}

std::vector<DraftScene> draftScenes(std::string_view text, ScriptFormat format) {
    std::string sanitised;
    // After this, text points into sanitised, which lives until the function returns.
    if (!isValidUtf8(text)) {
        sanitised = sanitizeUtf8(text);
        text = sanitised;
    }
    std::vector<DraftScene> scenes;
    DraftSceneSink sink(scenes);
    // The reader's warnings are collected here and not passed on.
    std::vector<std::string> warnings;
    readElementsInto(text, format, sink, warnings);
    // Final Draft keeps a scene's number in its heading paragraph's Number attribute; used when
    // every heading paragraph became a scene.
    if (format == ScriptFormat::Fdx) {
        const std::vector<std::string> numbers = fdxSceneNumbers(text);
        // When the counts differ, the attribute numbers cannot be aligned with the scenes, so none
        // are used. A number already found in the heading wins over the attribute.
        if (numbers.size() == scenes.size())
            for (std::size_t i = 0; i < scenes.size(); ++i)
                if (scenes[i].number.empty()) scenes[i].number = numbers[i];
    }
    return scenes;
}

double sceneSimilarity(const DraftScene& a, const DraftScene& b) {
    return similarity(profileOf(a), profileOf(b));
}

// pair keeps oldOfNew and newOfOld as mirror images. Each stage skips scenes already paired, so
// earlier stages take precedence.
SceneMatching matchScenes(const std::vector<DraftScene>& oldScenes,
                          const std::vector<DraftScene>& newScenes) {
    const int oldCount = static_cast<int>(oldScenes.size());
    const int newCount = static_cast<int>(newScenes.size());
    SceneMatching m;
    m.oldOfNew.assign(newScenes.size(), std::nullopt);
    m.newOfOld.assign(oldScenes.size(), std::nullopt);
    const auto pair = [&m](int o, int n) {
        m.oldOfNew[static_cast<std::size_t>(n)] = o;
        m.newOfOld[static_cast<std::size_t>(o)] = n;
    };

    // 1. Scene numbers both drafts carry once.
    const auto oldNumbers = uniqueNumbers(oldScenes);
    // Pairs only numbers unique in both drafts; the stage is skipped when the old draft has none.
    if (!oldNumbers.empty()) {
        for (const auto& [number, n] : uniqueNumbers(newScenes)) {
            const auto it = oldNumbers.find(number);
            if (it != oldNumbers.end()) pair(it->second, n);
        }
    }

    std::vector<Profile> oldProfiles, newProfiles;
    oldProfiles.reserve(oldScenes.size());
    newProfiles.reserve(newScenes.size());
    for (const DraftScene& s : oldScenes) oldProfiles.push_back(profileOf(s));
    for (const DraftScene& s : newScenes) newProfiles.push_back(profileOf(s));

    // 2. Identical scenes, where each is the only one of its kind in both drafts.
    {
        std::unordered_map<std::uint64_t, int> oldAt;
        std::unordered_set<std::uint64_t> repeated;
        // A key seen twice on either side goes into one shared repeated set, so identical scenes
        // that repeat in either draft are left for the later stages.
        for (int o = 0; o < oldCount; ++o) {
            if (m.newOfOld[static_cast<std::size_t>(o)]) continue;
            const std::uint64_t key = oldProfiles[static_cast<std::size_t>(o)].whole;
            if (!oldAt.emplace(key, o).second) repeated.insert(key);
        }
        std::unordered_map<std::uint64_t, int> newAt;
        for (int n = 0; n < newCount; ++n) {
            if (m.oldOfNew[static_cast<std::size_t>(n)]) continue;
            const std::uint64_t key = newProfiles[static_cast<std::size_t>(n)].whole;
            if (!newAt.emplace(key, n).second) repeated.insert(key);
        }
        for (const auto& [key, n] : newAt) {
            if (repeated.contains(key)) continue;
            const auto it = oldAt.find(key);
            // sameScene confirms the hash match, so a hash collision cannot pair different scenes.
            if (it != oldAt.end() && sameScene(oldScenes[static_cast<std::size_t>(it->second)],
                                               newScenes[static_cast<std::size_t>(n)]))
                pair(it->second, n);
        }
    }

    // 3. The most similar remaining pairs at or above the threshold, nearest positions first
    // among equals. The shared word pairs of every remaining pair are counted at once, through
    // the old scenes that hold each word pair.
    {
        // Builds a sorted index from word pair to old scene. Looking up each new scene's pairs
        // then leaves common[o] holding the pairs it shares with old scene o, without comparing
        // every pair of profiles.
        std::vector<std::pair<std::uint64_t, int>> holders;  // word pair, old scene
        for (int o = 0; o < oldCount; ++o) {
            if (m.newOfOld[static_cast<std::size_t>(o)]) continue;
            for (const std::uint64_t h : oldProfiles[static_cast<std::size_t>(o)].pairs)
                holders.emplace_back(h, o);
        }
        std::sort(holders.begin(), holders.end());
        std::vector<std::size_t> common(oldScenes.size());
        std::vector<std::tuple<double, int, int, int>> candidates;  // score, -distance, old, new
        for (int n = 0; n < newCount; ++n) {
            if (m.oldOfNew[static_cast<std::size_t>(n)]) continue;
            const Profile& np = newProfiles[static_cast<std::size_t>(n)];
            std::fill(common.begin(), common.end(), 0);
            for (const std::uint64_t h : np.pairs) {
                auto it = std::lower_bound(holders.begin(), holders.end(),
                                           std::pair<std::uint64_t, int>{h, -1});
                for (; it != holders.end() && it->first == h; ++it)
                    ++common[static_cast<std::size_t>(it->second)];
            }
            for (int o = 0; o < oldCount; ++o) {
                if (m.newOfOld[static_cast<std::size_t>(o)]) continue;
                const double s = similarityGiven(oldProfiles[static_cast<std::size_t>(o)], np,
                                                 common[static_cast<std::size_t>(o)]);
                // The distance is negated so that, under the descending sort, a nearer pair
                // outranks a farther one with an equal score. Any remaining tie goes to the higher
                // old index, then the higher new index.
                if (s >= kSceneMatchThreshold) candidates.emplace_back(s, -std::abs(n - o), o, n);
            }
        }
        // Greedy pairing: highest scores first, each scene taking the first candidate still free.
        // Later candidates of an already paired scene are skipped.
        std::sort(candidates.begin(), candidates.end(), std::greater<>());
        for (const auto& [score, distance, o, n] : candidates) {
            if (m.newOfOld[static_cast<std::size_t>(o)] || m.oldOfNew[static_cast<std::size_t>(n)])
                continue;
            pair(o, n);
        }
    }

    // 4. What is left: parts of matched scenes, or scenes of one draft only.
    for (int n = 0; n < newCount; ++n) {
        if (m.oldOfNew[static_cast<std::size_t>(n)]) continue;
        // An unpaired new scene mostly contained in a matched old scene is split from it;
        // otherwise it is added.
        const int from =
            containingScene(newProfiles[static_cast<std::size_t>(n)], oldProfiles, m.newOfOld);
        if (from >= 0) {
            m.split.push_back({from, n});
        } else {
            m.added.push_back(n);
        }
    }
    for (int o = 0; o < oldCount; ++o) {
        if (m.newOfOld[static_cast<std::size_t>(o)]) continue;
        // Likewise, an unpaired old scene mostly contained in a matched new scene was merged into
        // it; otherwise it is omitted.
        const int into =
            containingScene(oldProfiles[static_cast<std::size_t>(o)], newProfiles, m.oldOfNew);
        if (into >= 0) {
            m.merged.push_back({o, into});
        } else {
            m.omitted.push_back(o);
        }
    }

    // 5. Changed and moved scenes among the matched ones.
    std::vector<int> matchedNew, oldOrder;
    // matchedNew lists the matched new scenes in new order, and oldOrder holds their old indexes.
    // A matched pair whose words or heading words differ is changed.
    for (int n = 0; n < newCount; ++n) {
        const auto o = m.oldOfNew[static_cast<std::size_t>(n)];
        if (!o) continue;
        matchedNew.push_back(n);
        oldOrder.push_back(*o);
        if (!sameScene(oldScenes[static_cast<std::size_t>(*o)],
                       newScenes[static_cast<std::size_t>(n)]))
            m.changed.push_back(n);
    }
    // Scenes on one longest increasing run of old indexes count as kept in order, and every other
    // matched scene is moved. For example, old order 0 2 1 3 keeps 0 1 3 and marks the scene from
    // old index 2 as moved.
    const std::vector<std::size_t> inOrder = longestIncreasing(oldOrder);
    std::vector<bool> ordered(matchedNew.size(), false);
    for (const std::size_t i : inOrder) ordered[i] = true;
    for (std::size_t i = 0; i < matchedNew.size(); ++i)
        if (!ordered[i]) m.moved.push_back(matchedNew[i]);
    return m;
}

// Returns empty when no old scene is numbered; the report then uses each new scene's own number.
std::vector<std::string> revisionSceneNumbers(const std::vector<DraftScene>& oldScenes,
                                              const std::vector<DraftScene>& newScenes,
                                              const SceneMatching& matching) {
    const bool numbered = std::any_of(oldScenes.begin(), oldScenes.end(),
                                      [](const DraftScene& s) { return !s.number.empty(); });
    if (!numbered) return {};
    std::vector<std::string> numbers(newScenes.size());
    std::unordered_set<std::string> used;
    for (const DraftScene& s : oldScenes)
        if (!s.number.empty()) used.insert(s.number);
    // A matched scene takes its old scene's number, if that has one. Otherwise a new scene keeps
    // its own number only when no old scene and no earlier new scene uses it.
    for (std::size_t n = 0; n < newScenes.size(); ++n) {
        if (const auto o = matching.oldOfNew[n];
            o && !oldScenes[static_cast<std::size_t>(*o)].number.empty()) {
            numbers[n] = oldScenes[static_cast<std::size_t>(*o)].number;
        } else if (!newScenes[n].number.empty() && !used.contains(newScenes[n].number)) {
            numbers[n] = newScenes[n].number;
        }
        if (!numbers[n].empty()) used.insert(numbers[n]);
    }
    for (std::size_t n = 0; n < newScenes.size(); ++n) {
        if (!numbers[n].empty()) continue;
        // Scenes still without a number take the next letter after the number before them,
        // stepping past any number already used. After "12", an inserted scene becomes "12A" and
        // the one after it "12B", and a first scene starts at "A1".
        std::string candidate = n == 0 ? std::string("A1") : nextLetter(numbers[n - 1]);
        while (used.contains(candidate)) candidate = nextLetter(candidate);
        numbers[n] = candidate;
        used.insert(candidate);
    }
    return numbers;
}

}  // namespace orvex::core
