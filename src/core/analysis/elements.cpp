#include "core/analysis/elements.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/analysis/labels.hpp"
#include "core/analysis/scene_analysis.hpp"
#include "core/common/ascii.hpp"
#include "core/common/case_mapping.hpp"
#include "core/common/json.hpp"
#include "core/common/member_count.hpp"
#include "core/common/regex.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {

namespace {

constexpr std::array<std::string_view, 15> kCategoryNames{"cast",
                                                          "background",
                                                          "stunts",
                                                          "special-effects",
                                                          "props",
                                                          "vehicles",
                                                          "animals",
                                                          "wardrobe",
                                                          "makeup-hair",
                                                          "sound-music",
                                                          "special-equipment",
                                                          "visual-effects",
                                                          "greenery",
                                                          "set-dressing",
                                                          "notes"};
constexpr std::array<std::string_view, 15> kCategoryLabels{"Cast",
                                                           "Background/Extras",
                                                           "Stunts",
                                                           "Special Effects",
                                                           "Props",
                                                           "Vehicles",
                                                           "Animals",
                                                           "Wardrobe",
                                                           "Makeup/Hair",
                                                           "Sound/Music",
                                                           "Special Equipment",
                                                           "Visual Effects",
                                                           "Greenery",
                                                           "Set Dressing",
                                                           "Notes"};
constexpr std::array<std::string_view, 15> kCategoryColours{
    "#d93a3a", "#3f9e4d", "#e8862a", "#3b73d9", "#8a4fc9", "#e26aa8", "#e26aa8", "#2a9d8f",
    "#d4a017", "#8b5a2b", "#64748b", "#06b6d4", "#1b5e20", "#9e9d24", "#9ca3af"};
constexpr std::array<std::string_view, 4> kOriginNames{"script", "shots", "methodology", "user"};

// ---------------------------------------------------------------------------------------------
// Words of action lines.

// Words that are all capitals for reasons other than a prop or a sound: screenplay and camera
// terms, and the small words of a shouted or stressed phrase.
const std::unordered_set<std::string_view>& screenplayWords() {
    static const std::unordered_set<std::string_view> words{
        "CONTINUOUS", "CONT'D",  "CONT’D",  "CONTD",       "V.O.",         "V.O",        "O.S.",
        "O.S",        "O.C.",    "O.C",     "VO",          "OS",           "OC",         "CUT",
        "CUTS",       "FADE",    "FADES",   "DISSOLVE",    "SMASH",        "MATCH",      "INTERCUT",
        "FLASHBACK",  "FLASH",   "BACK",    "END",         "LATER",        "DAY",        "NIGHT",
        "MORNING",    "EVENING", "DAWN",    "DUSK",        "INT",          "EXT",        "INT.",
        "EXT.",       "CLOSE",   "CLOSEUP", "CLOSE-UP",    "ECU",          "ANGLE",      "POV",
        "P.O.V.",     "INSERT",  "SUPER",   "SUPERIMPOSE", "TITLE",        "TITLES",     "CARD",
        "MONTAGE",    "SERIES",  "SHOTS",   "SHOT",        "MORE",         "BEGIN",      "BEGINS",
        "OMITTED",    "OMIT",    "SLOW",    "MOTION",      "WIDE",         "MEDIUM",     "LOOK",
        "LOOKS",      "UP",      "DOWN",    "PAN",         "PANS",         "TILT",       "TILTS",
        "PUSH",       "PUSHES",  "PULL",    "PULLS",       "TRACK",        "TRACKING",   "ZOOM",
        "RACK",       "FOCUS",   "REVEAL",  "REVEALS",     "REVEALING",    "SEE",        "HEAR",
        "MOVE",       "MOVES",   "MOVING",  "HOLD",        "FREEZE",       "FRAME",      "BLACK",
        "WHITE",      "CREDITS", "OPENING", "NOTE",        "PRE-LAP",      "PRELAP",     "OFF",
        "SCREEN",     "CAMERA",  "FOLLOW",  "FOLLOWS",     "ESTABLISHING", "VIEW",       "SAME",
        "TIME",       "NOW",     "PRESENT", "YEARS",       "AGO",          "OK",         "OKAY",
        "NO",         "YES",     "MR",      "MRS",         "MS",           "DR",         "AND",
        "OR",         "THE",     "AN",      "AT",          "IS",           "IT",         "IN",
        "ON",         "TO",      "OF",      "FOR",         "WITH",         "BY",         "FROM",
        "AS",         "INTO",    "OUT",     "OVER",        "BUT",          "SO",         "IF",
        "BE",         "ARE",     "WAS",     "WE",          "US",           "HE",         "SHE",
        "THEY",       "HIM",     "HER",     "HIS",         "HERS",         "THEM",       "YOU",
        "YOUR",       "ME",      "MY",      "ITS",         "THIS",         "THAT",       "THESE",
        "THOSE",      "NOT",     "NEVER",   "ALL",         "EVERY",        "EVERYTHING", "NOTHING",
        "ALWAYS",     "VERY",    "REALLY",  "STOP",        "WHAT",         "WHY",        "WHO",
        "HOW",        "HELP",    "GO",      "DO",          "DON'T",        "DON’T",      "CAN'T",
        "CAN’T",      "BOTH",    "ONLY",    "JUST",        "HERE",         "THERE",      "THEN",
        "AGAIN",      "ONE",     "TWO",     "THREE",       "FIRST",        "LAST",       "NEXT",
        "TV",         "THE END", "FADE IN", "FADE OUT",    "CUT TO",       "REVERSE",    "SINGLE",
        "VARIOUS",    "QUICK",   "TIGHT",   "LOW",         "HIGH",         "LEFT",       "RIGHT",
        "THROUGH",    "TOWARDS", "TOWARD",  "BEHIND",      "AGE",          "U.S.",       "OPEN",
        "SHUT",       "CLOSED"};
    return words;
}

// A lone person introduced in capitals ("the NURSE", "a YOUNG WOMAN").
const std::unordered_set<std::string_view>& personWords() {
    static const std::unordered_set<std::string_view> words{
        "MAN",         "WOMAN",      "BOY",          "GIRL",         "KID",        "CHILD",
        "BABY",        "DOCTOR",     "NURSE",        "WAITER",       "WAITRESS",   "GUARD",
        "COP",         "OFFICER",    "PRIEST",       "PREACHER",     "DRIVER",     "SOLDIER",
        "CLERK",       "BARTENDER",  "SHERIFF",      "DEPUTY",       "TEACHER",    "STUDENT",
        "NEIGHBOR",    "NEIGHBOUR",  "MOTHER",       "FATHER",       "WIFE",       "HUSBAND",
        "SON",         "DAUGHTER",   "GIRLFRIEND",   "BOYFRIEND",    "LADY",       "GENTLEMAN",
        "STRANGER",    "OWNER",      "MANAGER",      "RECEPTIONIST", "SECRETARY",  "PILOT",
        "AGENT",       "DETECTIVE",  "REPORTER",     "SALESMAN",     "MAYOR",      "JUDGE",
        "LAWYER",      "CAPTAIN",    "SERGEANT",     "COLONEL",      "GENERAL",    "KING",
        "QUEEN",       "PRINCE",     "PRINCESS",     "MINISTER",     "BOSS",       "GIANT",
        "WITCH",       "RINGMASTER", "CLOWN",        "POET",         "SINGER",     "HOSTESS",
        "HOST",        "ATTENDANT",  "VENDOR",       "FARMER",       "SAILOR",     "BANDIT",
        "THIEF",       "HUNTER",     "TEENAGER",     "DEALER",       "BUTLER",     "MAID",
        "CHEF",        "COOK",       "PHOTOGRAPHER", "ANNOUNCER",    "STEWARDESS", "PRINCIPAL",
        "EMCEE",       "PROFESSOR",  "SCOUT",        "SISTER",       "BROTHER",    "VENTRILOQUIST",
        "WELL-WISHER", "DATE"};
    return words;
}

// People in numbers introduced in capitals ("the other INDIAN GUIDES"): background.
const std::unordered_set<std::string_view>& groupWords() {
    static const std::unordered_set<std::string_view> words{
        "MEN",          "WOMEN",       "PEOPLE",       "KIDS",        "CHILDREN",     "BOYS",
        "GIRLS",        "GUESTS",      "GUARDS",       "SOLDIERS",    "NURSES",       "DOCTORS",
        "STUDENTS",     "TOWNSPEOPLE", "TOWNSFOLK",    "TOWNFOLK",    "VILLAGERS",    "PATRONS",
        "DANCERS",      "WORKERS",     "COPS",         "OFFICERS",    "PASSENGERS",   "REPORTERS",
        "FANS",         "SCOUTS",      "GUIDES",       "MUSICIANS",   "CUSTOMERS",    "WAITERS",
        "WAITRESSES",   "EXTRAS",      "SPECTATORS",   "CLOWNS",      "PERFORMERS",   "ATHLETES",
        "PLAYERS",      "FARMERS",     "PRISONERS",    "INMATES",     "SAILORS",      "AGENTS",
        "TOURISTS",     "MOURNERS",    "TEENAGERS",    "TEENS",       "CROWD",        "MOB",
        "FAMILIES",     "COUPLES",     "BYSTANDERS",   "ONLOOKERS",   "SHOPPERS",     "BULLIES",
        "CHEERLEADERS", "PALLBEARERS", "RESIDENTS",    "NEIGHBORS",   "NEIGHBOURS",   "TROOPS",
        "PEDESTRIANS",  "ACROBATS",    "CITIZENS",     "WORSHIPPERS", "CONGREGATION", "AUDIENCE",
        "PASSERSBY",    "EMPLOYEES",   "CARNIES",      "FIDDLERS",    "SISTERS",      "BROTHERS",
        "LADIES",       "BAND",        "FIREBREATHERS"};
    return words;
}

// Sounds writers capitalise, by stem ("RINGS", "RINGING" and "RANG" aside, "RING").
const std::unordered_set<std::string_view>& soundStems() {
    static const std::unordered_set<std::string_view> words{
        "BANG",        "BOOM",    "CRASH",     "SLAM",     "KNOCK",   "THUD",     "THUMP",
        "BEEP",        "BUZZ",    "CLICK",     "CLANG",    "CLANK",   "CREAK",    "HONK",
        "RING",        "WHISTLE", "SCREAM",    "SHRIEK",   "YELL",    "SHOUT",    "GUNSHOT",
        "GUNFIRE",     "BLAST",   "EXPLOSION", "EXPLODE",  "SIREN",   "THUNDER",  "RUMBLE",
        "ROAR",        "HISS",    "POP",       "SNAP",     "CRACK",   "WHOOSH",   "SPLASH",
        "SMASH",       "SHATTER", "TICK",      "CHIME",    "BARK",    "HOWL",     "GROWL",
        "CHIRP",       "SQUEAL",  "SCREECH",   "THWACK",   "WHACK",   "CRUNCH",   "RATTLE",
        "CLATTER",     "HUM",     "WHIR",      "WHIRR",    "DING",    "DONG",     "BONG",
        "TOLL",        "BLARE",   "MUSIC",     "SONG",     "SING",    "LAUGHTER", "APPLAUSE",
        "CHEER",       "GASP",    "SOB",       "FOOTSTEP", "STATIC",  "HOOT",     "SQUEAK",
        "CRACKLE",     "SIZZLE",  "DRIP",      "SNORE",    "WAIL",    "CLAP",     "TAP",
        "THUNDERCLAP", "HORN",    "ALARM",     "BELL",     "APPLAUD", "LAUGH",    "HOLLER",
        "GIGGLE",      "TITTER",  "COUGH",     "BLEAT",    "CLINK",   "SCRAPE",   "HUFF",
        "DRUM",        "AHH",     "OHH",       "PITCH"};
    return words;
}

// Animals writers name in capitals ("a MASSIVE LION").
const std::unordered_set<std::string_view>& animalWords() {
    static const std::unordered_set<std::string_view> words{
        "LION",   "TIGER",    "BEAR",   "DOG",    "DOGS",   "CAT",    "CATS",    "HORSE",
        "HORSES", "ELEPHANT", "WOLF",   "WOLVES", "BIRD",   "BIRDS",  "FISH",    "CATFISH",
        "SNAKE",  "SNAKES",   "GOAT",   "COW",    "COWS",   "PIG",    "CHICKEN", "CHICKENS",
        "MONKEY", "DEER",     "RABBIT", "CROW",   "CROWS",  "SPIDER", "SPIDERS", "BEES",
        "MULE",   "SHEEP",    "PONY",   "PUPPY",  "KITTEN", "RAT",    "RATS",    "BUGS",
        "BUG",    "INSECTS",  "INSECT", "BEE",    "WASP",   "WASPS",  "HORNETS", "MOSQUITOES"};
    return words;
}

// Words after which a word in capitals is a verb done to something ("He DROPS the glass").
const std::unordered_set<std::string_view>& objectWords() {
    static const std::unordered_set<std::string_view> words{
        "the",     "a",    "an",    "his",     "her",     "him",     "them", "it",   "its",
        "their",   "my",   "your",  "our",     "up",      "down",    "out",  "off",  "into",
        "back",    "open", "away",  "over",    "himself", "herself", "this", "that", "across",
        "through", "past", "along", "forward", "aside",   "apart"};
    return words;
}

bool isSoundWord(std::string_view w) {
    const auto& stems = soundStems();
    if (stems.contains(w)) return true;
    auto stemmed = [&](std::size_t cut, std::string_view add = {}) {
        if (w.size() <= cut + 2) return false;
        std::string s(w.substr(0, w.size() - cut));
        s += add;
        return stems.contains(s);
    };
    if (w.ends_with("ING") && (stemmed(3) || stemmed(3, "E") ||
                               (w.size() > 5 && w[w.size() - 4] == w[w.size() - 5] && stemmed(4))))
        return true;
    if (w.ends_with("ES") && stemmed(2)) return true;
    if (w.ends_with("S") && stemmed(1)) return true;
    if (w.ends_with("ED") && (stemmed(2) || stemmed(1) ||
                              (w.size() > 4 && w[w.size() - 3] == w[w.size() - 4] && stemmed(3))))
        return true;
    return false;
}

bool isLowerAscii(char c) {
    return c >= 'a' && c <= 'z';
}
bool isUpperAscii(char c) {
    return c >= 'A' && c <= 'Z';
}

// A word in upper case: the word itself when it has nothing to change (no allocation), else its
// upper case kept in `scratch`.
std::string_view upperWord(std::string_view w, std::string& scratch) {
    if (std::none_of(w.begin(), w.end(), [](char c) {
            return isLowerAscii(c) || static_cast<unsigned char>(c) >= 0x80;
        }))
        return w;
    scratch = toUpper(w);
    return scratch;
}

// A word: letters, digits and the joiners inside a word (apostrophes, hyphens, the dots of
// "V.O."). Byte offsets into the line.
struct Word {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string_view text;
    bool capitals = false;   // two or more letters, none lower case
    bool titleCase = false;  // a capital first letter, then some lower-case letter
};

// What a code point is to a word: part of one, a joiner inside one (apostrophes, hyphens, the
// dots of "V.O."), or neither. Letters outside ASCII count as letters; punctuation of the
// Latin-1 and general punctuation blocks does not.
enum class CharKind { Word, Joiner, Other };

CharKind kindOf(char32_t cp) {
    if (cp < 0x80) {
        if ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9'))
            return CharKind::Word;
        return cp == '\'' || cp == '-' || cp == '.' ? CharKind::Joiner : CharKind::Other;
    }
    if (cp == 0x2019) return CharKind::Joiner;  // ’
    if ((cp >= 0x80 && cp <= 0xBF) || cp == 0xD7 || cp == 0xF7 || (cp >= 0x2000 && cp <= 0x206F))
        return CharKind::Other;
    return CharKind::Word;
}

// The kind of the code point at `at` of a line; `next` is set to where the following one begins.
CharKind kindAt(std::string_view line, std::size_t at, std::size_t& next) {
    const auto c = static_cast<unsigned char>(line[at]);
    if (c < 0x80) {
        next = at + 1;
        return kindOf(c);
    }
    next = at;
    return kindOf(decodeUtf8(line, next));
}

std::vector<Word> wordsOf(std::string_view line) {
    constexpr std::size_t kNone = std::string_view::npos;
    std::vector<Word> words;
    words.reserve(line.size() / 5 + 1);
    // Where the two code points before `p` began, for the last dot of "V.O.".
    std::size_t back1 = kNone, back2 = kNone;
    std::size_t p = 0, next = 0;
    auto step = [&] {
        back2 = back1;
        back1 = p;
        p = next;
    };
    while (p < line.size()) {
        if (kindAt(line, p, next) != CharKind::Word) {
            step();
            continue;
        }
        Word w;
        w.begin = p;
        // A joiner belongs to the word only between word characters; "V.O." keeps its last dot.
        while (p < line.size()) {
            const CharKind kind = kindAt(line, p, next);
            std::size_t after = 0;
            if (kind == CharKind::Word || (kind == CharKind::Joiner && next < line.size() &&
                                           kindAt(line, next, after) == CharKind::Word)) {
                step();
            } else if (line[p] == '.' && back2 != kNone && line[back2] == '.') {
                step();
                break;
            } else {
                break;
            }
        }
        w.end = p;
        w.text = line.substr(w.begin, w.end - w.begin);
        int letters = 0, lower = 0;
        // A possessive on a name in capitals ("EDWARD’s") keeps it in capitals.
        std::string_view body = w.text;
        for (std::string_view mark : {"'s", "’s"})
            if (body.ends_with(mark)) body.remove_suffix(mark.size());
        for (char c : body) {
            if (isLowerAscii(c)) ++lower;
            if (isLowerAscii(c) || isUpperAscii(c)) ++letters;
        }
        w.capitals = letters >= 2 && lower == 0;
        w.titleCase = !w.text.empty() && isUpperAscii(w.text.front()) && lower > 0;
        words.push_back(w);
    }
    return words;
}

// "EDWARD’S" and "EDWARD'S" without the possessive.
std::string_view withoutPossessive(std::string_view w) {
    if (w.empty() || (w.back() != 'S' && w.back() != 's')) return w;
    for (std::string_view mark : {"'S", "'s", "’S", "’s"})
        if (w.ends_with(mark)) return w.substr(0, w.size() - mark.size());
    return w;
}

// After a name introduced in capitals writers give an age: "SANDRA (40s)", "WILL, AGE 3",
// "EDWARD BLOOM, 40’s and handsome", "JENNY (late 20s)".
bool ageFollows(std::string_view line, std::size_t at) {
    while (at < line.size() && line[at] == ' ') ++at;
    if (at >= line.size() || (line[at] != ',' && line[at] != '(')) return false;
    ++at;
    while (at < line.size() && line[at] == ' ') ++at;
    const std::string rest = toUpper(line.substr(at, 12));
    if (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front()))) return true;
    for (std::string_view lead : {"AGE", "EARLY", "MID", "LATE", "TEEN", "TWENT", "THIRT", "FORT",
                                  "FIFT", "SIXT", "SEVENT", "EIGHT", "NINET"})
        if (rest.starts_with(lead)) return true;
    return false;
}

std::string capitalised(std::string_view term) {
    std::string out = toLower(term);
    if (!out.empty()) out.front() = asciiUpper(out.front());
    return out;
}

class Suggestions {
  public:
    void add(ElementCategory category, std::string name, std::string source) {
        if (trimJs(name).empty()) return;
        const std::string key = std::to_string(static_cast<int>(category)) + ":" + toUpper(name);
        if (!seen_.insert(key).second) return;
        out_.push_back({category, std::move(name), std::move(source), ElementOrigin::Script});
    }
    std::vector<SceneElement> take() { return std::move(out_); }

  private:
    std::vector<SceneElement> out_;
    std::unordered_set<std::string> seen_;
};

// The known names of a script by their first word ("EDWARD" -> EDWARD BLOOM, EDWARD...), each
// with its words, longest name first so that "YOUNG EDWARD" wins over "YOUNG". Built once for
// all the scenes of a script.
class NameIndex {
  public:
    struct Name {
        std::string name;
        std::vector<std::string> words;
    };

    explicit NameIndex(std::span<const std::string> names) {
        for (const std::string& name : names) add(name);
    }

    void add(std::string_view name) {
        const auto words = wordsOf(name);
        if (words.empty()) return;
        Name entry{std::string(name), {}};
        for (const Word& w : words) entry.words.emplace_back(w.text);
        std::vector<Name>& list = byFirstWord_[entry.words.front()];
        list.push_back(std::move(entry));
        std::stable_sort(list.begin(), list.end(), [](const Name& a, const Name& b) {
            return a.name.size() > b.name.size();
        });
    }

    bool empty() const { return byFirstWord_.empty(); }

    // The names whose first word is `word` in upper case.
    const std::vector<Name>* find(std::string_view word) const {
        std::string scratch;
        if (std::any_of(word.begin(), word.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            word = scratch = toUpper(word);
        const auto it = byFirstWord_.find(word);
        return it == byFirstWord_.end() ? nullptr : &it->second;
    }

  private:
    // Keys are in upper case; a word is looked up as it stands, its ASCII letters compared
    // without regard to case (words with other letters are upper-cased first).
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            std::size_t h = 14695981039346656037ull;
            for (char c : s) h = (h ^ static_cast<unsigned char>(asciiUpper(c))) * 1099511628211ull;
            return h;
        }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const {
            return a.size() == b.size() &&
                   std::equal(a.begin(), a.end(), b.begin(),
                              [](char x, char y) { return asciiUpper(x) == asciiUpper(y); });
        }
    };
    std::unordered_map<std::string, std::vector<Name>, Hash, Equal> byFirstWord_;
};

// The known name that the words from `at` spell (in capitals or title case), with the number of
// words it takes; nothing when none does.
std::pair<std::string_view, std::size_t> knownNameAt(const std::vector<Word>& words, std::size_t at,
                                                     const NameIndex& index) {
    const Word& w = words[at];
    if (!w.capitals && !w.titleCase) return {};
    const auto* found = index.find(withoutPossessive(w.text));
    if (!found) {
        const auto* plain = index.find(w.text);
        if (!plain) return {};
        return {plain->back().name, 1};
    }
    std::string scratch;
    for (const NameIndex::Name& name : *found) {
        const std::size_t count = name.words.size();
        if (at + count > words.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < count && same; ++k) {
            const std::string_view text =
                k + 1 == count ? withoutPossessive(words[at + k].text) : words[at + k].text;
            same = upperWord(text, scratch) == name.words[k];
        }
        if (same) return {name.name, count};
    }
    return {};
}

// Words before which a plural in capitals is a thing ("the KEYS", "two SHOTGUNS").
const std::unordered_set<std::string_view>& determinerWords() {
    static const std::unordered_set<std::string_view> words{
        "A",   "AN",   "THE",    "HIS",   "HER",   "THEIR", "ITS",     "MY",      "YOUR",
        "OUR", "THIS", "THAT",   "THESE", "THOSE", "SOME",  "SEVERAL", "VARIOUS", "MANY",
        "FEW", "TWO",  "THREE",  "FOUR",  "FIVE",  "OTHER", "ANOTHER", "EACH",    "EVERY",
        "NO",  "ANY",  "NEARBY", "OF",    "WITH",  "AND",   "OR"};
    return words;
}

// Subjects after which a word in capitals is what they do ("He EXITS", "everything RUSHES").
const std::unordered_set<std::string_view>& pronounWords() {
    static const std::unordered_set<std::string_view> words{
        "HE",       "SHE",       "IT",      "THEY",      "WE",     "EVERYTHING",
        "EVERYONE", "EVERYBODY", "SOMEONE", "SOMETHING", "NOBODY", "NOTHING"};
    return words;
}

// Whether the word at `at` opens a sentence (line start, or after ". ", "! ", "? ", ": ";
// "Mr." and the like open none).
bool opensSentence(std::string_view line, const std::vector<Word>& words, std::size_t at) {
    std::size_t p = words[at].begin;
    while (p > 0 && line[p - 1] == ' ') --p;
    if (p == 0) return true;
    const char mark = line[p - 1];
    if (mark != '.' && mark != '!' && mark != '?' && mark != ':') return false;
    if (at == 0) return true;
    const std::string title = toUpper(words[at - 1].text);
    return title != "MR" && title != "MRS" && title != "MS" && title != "DR";
}

// Verbs after which a word in capitals is what the subject is, not what it does ("This is
// COLOSSUS").
const std::unordered_set<std::string_view>& linkingWords() {
    static const std::unordered_set<std::string_view> words{
        "IS", "WAS", "ARE", "WERE", "BE", "BEEN", "BEING", "AM", "BECOMES", "BECAME", "SEEMS"};
    return words;
}

// Words that open a clause after a comma or within a sentence ("and a shape RIPPLES").
bool joinsClauses(std::string_view upper) {
    return upper == "AND" || upper == "BUT" || upper == "AS" || upper == "WHILE" ||
           upper == "WHEN" || upper == "THEN" || upper == "SUDDENLY" || upper == "UNTIL";
}

// What the words before `at` are when they are a noun phrase in lower case after its determiner:
// one that opens its clause ("A flashlight SWEEPS past", "Suddenly, an underwater shape
// RIPPLES"), whose verb the word in capitals is, or one that follows a verb ("grabs the rusty
// KEYS"), whose noun it is. One to three words after the determiner, single spaces.
enum class NounPhrase { None, Subject, Object };

NounPhrase nounPhraseBefore(std::string_view line, const std::vector<Word>& words, std::size_t at) {
    std::size_t k = at;
    for (int taken = 0; k > 0 && taken < 4; ++taken) {
        const Word& w = words[k - 1];
        if (w.end + 1 != words[k].begin || line[w.end] != ' ') return NounPhrase::None;
        const std::string upper = toUpper(w.text);
        if (determinerWords().contains(upper) && upper != "OF" && upper != "WITH" &&
            upper != "AND" && upper != "OR") {
            if (taken == 0) return NounPhrase::None;  // "the KEYS": the thing itself
            const std::size_t d = k - 1;
            if (opensSentence(line, words, d)) return NounPhrase::Subject;
            std::size_t p = w.begin;
            while (p > 0 && line[p - 1] == ' ') --p;
            if (p > 0 && (line[p - 1] == ',' || line[p - 1] == ';')) return NounPhrase::Subject;
            const bool joined = d > 0 && words[d - 1].end + 1 == w.begin &&
                                joinsClauses(toUpper(words[d - 1].text));
            return joined ? NounPhrase::Subject : NounPhrase::Object;
        }
        if (w.capitals || w.titleCase) return NounPhrase::None;
        --k;
    }
    return NounPhrase::None;
}

// A lone word in capitals that is what its subject does: "Jenny YANKS off his shoes", "He
// EXITS", "The marching band PLAYS." (a plural after its determiner is a thing: "the KEYS").
bool isActionOfSubject(std::string_view line, const std::vector<Word>& words, std::size_t at) {
    const std::string_view w = withoutPossessive(words[at].text);
    if (at == 0 || !w.ends_with("S") || words[at - 1].end + 1 != words[at].begin ||
        line[words[at - 1].end] != ' ')
        return false;
    const Word& before = words[at - 1];
    const std::string subject = toUpper(before.text);
    if (determinerWords().contains(subject) || linkingWords().contains(subject)) return false;
    if (pronounWords().contains(subject)) return true;
    if (before.titleCase && !opensSentence(line, words, at - 1)) return true;
    const NounPhrase phrase = nounPhraseBefore(line, words, at);
    if (phrase != NounPhrase::None) return phrase == NounPhrase::Subject;
    // A common noun as subject: the sentence ends with the verb.
    const std::size_t after = words[at].end;
    const bool ends = after >= line.size() || line[after] == '.' || line[after] == ',' ||
                      line[after] == '!' || line[after] == ';';
    return ends && !before.capitals && !before.titleCase;
}

// Effects writers capitalise ("TIRES SMOKE", "the FOG rolls in").
const std::unordered_set<std::string_view>& effectWords() {
    static const std::unordered_set<std::string_view> words{
        "SMOKE", "FIRE", "FLAMES",    "FLAME",  "SPARKS", "FOG", "MIST",
        "STEAM", "DUST", "LIGHTNING", "EMBERS", "RAIN",   "SNOW"};
    return words;
}

// Whether the run from `from` to `to` (the whole run, screenplay terms included) is words written
// on something, in quotation marks ("FOR SALE" signs, the "MESSAGE" light), or a place named as a
// line's opening shot ("UP ON THE CATWALK, Edward..."): no element either way.
bool isSignText(std::string_view line, const std::vector<Word>& words, std::size_t from,
                std::size_t to) {
    auto quoteBefore = [&](std::size_t at) {
        return (at >= 1 && line[at - 1] == '"') || (at >= 3 && line.substr(at - 3, 3) == "\u201C");
    };
    auto quoteAfter = [&](std::size_t at) {
        return line.substr(at, 1) == "\"" || line.substr(at, 3) == "\u201D";
    };
    if (quoteBefore(words[from].begin) && quoteAfter(words[to - 1].end)) return true;
    const std::size_t after = words[to - 1].end;
    if (words[from].begin != 0 || after >= line.size() ||
        (line[after] != ',' && line[after] != ':'))
        return false;
    const auto& skip = screenplayWords();
    return std::any_of(words.begin() + static_cast<std::ptrdiff_t>(from),
                       words.begin() + static_cast<std::ptrdiff_t>(to),
                       [&](const Word& w) { return skip.contains(w.text); });
}

// An abbreviation in front of the word it qualifies ("a U.S.O. show"): not a thing of its own.
bool isModifier(std::string_view line, const std::vector<Word>& words, std::size_t to,
                std::size_t runEnd) {
    const Word& last = words[to - 1];
    if (to != runEnd || to >= words.size() || last.text.find('.') == std::string_view::npos)
        return false;
    const Word& next = words[to];
    return next.begin == last.end + 1 && line[last.end] == ' ' && isLowerAscii(next.text.front());
}

// Whether the words before `at` introduce a name: "This is COLOSSUS", "Meet ZACKY".
bool isIntroduced(const std::vector<Word>& words, std::size_t at) {
    if (at >= 1 && toUpper(words[at - 1].text) == "MEET") return true;
    if (at < 2) return false;
    const std::string verb = toUpper(words[at - 1].text);
    const std::string subject = toUpper(words[at - 2].text);
    return (verb == "IS" || verb == "WAS") &&
           (subject == "THIS" || subject == "THAT" || subject == "HERE" || subject == "THERE");
}

// Whether the sentence says the run from `at` is heard: "We can hear the fabric TEAR", "the noise
// of the ENGINES".
bool isHeard(std::string_view line, const std::vector<Word>& words, std::size_t at) {
    for (std::size_t k = at; k > 0; --k) {
        const std::string_view gap =
            line.substr(words[k - 1].end, words[k].begin - words[k - 1].end);
        if (gap.find_first_of(".!?") != std::string_view::npos) return false;
        const std::string w = toUpper(words[k - 1].text);
        if (w == "HEAR" || w == "HEARS" || w == "HEARD" || w == "HEARING") return true;
        if (w == "OF" && k >= 2) {
            const std::string noun = toUpper(words[k - 2].text);
            if (noun == "SOUND" || noun == "SOUNDS" || noun == "NOISE" || noun == "NOISES")
                return true;
        }
    }
    return false;
}

// A name for many ("THE CROWD", "SOLDIERS") is background, any other a cast member.
ElementCategory personCategory(std::string_view name) {
    const auto words = wordsOf(name);
    return !words.empty() && groupWords().contains(words.back().text) ? ElementCategory::Background
                                                                      : ElementCategory::Cast;
}

// A run of words in capitals, possessive dropped, trimmed of screenplay terms.
void suggestFromCapitals(std::string_view line, const std::vector<Word>& words, std::size_t from,
                         std::size_t to, const NameIndex& names, Suggestions& out) {
    const std::size_t runStart = from;
    const std::size_t runEnd = to;
    const auto& skip = screenplayWords();
    while (from < to && skip.contains(words[from].text)) ++from;
    while (to > from && skip.contains(withoutPossessive(words[to - 1].text))) --to;
    if (from >= to || to - from > 4) return;  // nothing left, or a shouted sentence
    const std::size_t begin = words[from].begin;
    const std::size_t end = words[to - 1].end;
    std::string run(line.substr(begin, end - begin));
    const std::string_view last = withoutPossessive(words[to - 1].text);
    if (words[to - 1].text.size() != last.size())
        run.resize(run.size() - (words[to - 1].text.size() - last.size()));
    if (isSignText(line, words, runStart, runEnd) || isModifier(line, words, to, runEnd)) return;
    const std::string source = excerptAround(line, begin, end);
    if (const auto [known, taken] = knownNameAt(words, from, names); taken > 0) {
        out.add(personCategory(known), std::string(known), source);
        return;
    }
    // "GROWN-UP EDWARD": a known name at the end of the run.
    if (to - from > 1) {
        if (const auto [known, taken] = knownNameAt(words, to - 1, names); taken == 1) {
            out.add(personCategory(known), std::string(known), source);
            return;
        }
    }
    // "This is COLOSSUS.": a name introduced.
    if (from == runStart && isIntroduced(words, from)) {
        out.add(ElementCategory::Cast, run, source);
        return;
    }
    // "We RUSH IN", "We slowly CIRCLE": the camera's move, not a thing.
    if (from == runStart && from > 0) {
        const std::string before = toUpper(words[from - 1].text);
        if (before == "WE" ||
            (before.ends_with("LY") && from > 1 && toUpper(words[from - 2].text) == "WE"))
            return;
    }
    // "YANKS OFF", "BURSTS OPEN", "begin to SCUFFLE": a verb with its particle, or after "to".
    if (to - from == 1 && !isSoundWord(last) &&
        ((runEnd > to && (last.ends_with("S") || last.ends_with("ED"))) ||
         (from > 0 && words[from - 1].text == "to")))
        return;
    // One word in capitals followed by its object is an action, not a thing.
    if (to - from == 1 && to < words.size() && !isSoundWord(last) &&
        objectWords().contains(words[to].text) &&
        (last.ends_with("S") || last.ends_with("ED") || last.ends_with("ING")))
        return;
    if (to - from == 1 && !isSoundWord(last) && isActionOfSubject(line, words, from)) return;
    // The person or group a run names stands before "IN", "WITH" or "OF" ("MAN IN OVERALLS").
    std::string_view head = last;
    for (std::size_t k = from + 1; k < to; ++k) {
        const std::string_view w = words[k].text;
        if (w == "IN" || w == "WITH" || w == "OF") {
            head = words[k - 1].text;
            break;
        }
    }
    if (ageFollows(line, end) || personWords().contains(head)) {
        out.add(ElementCategory::Cast, run, source);
    } else if (groupWords().contains(head)) {
        out.add(ElementCategory::Background, run, source);
    } else if (std::any_of(words.begin() + static_cast<std::ptrdiff_t>(from),
                           words.begin() + static_cast<std::ptrdiff_t>(to),
                           [](const Word& w) { return isSoundWord(withoutPossessive(w.text)); }) ||
               isHeard(line, words, from)) {
        out.add(ElementCategory::SoundMusic, run, source);
    } else if (std::any_of(words.begin() + static_cast<std::ptrdiff_t>(from),
                           words.begin() + static_cast<std::ptrdiff_t>(to),
                           [](const Word& w) { return effectWords().contains(w.text); })) {
        out.add(ElementCategory::SpecialEffects, run, source);
    } else if (animalWords().contains(last)) {
        out.add(ElementCategory::Animals, run, source);
    } else if (to - from == 1 && (last.ends_with("ING") || last.ends_with("ED"))) {
        return;  // a stressed verb or adjective ("FREEZING", "STUNNED")
    } else {
        // A run of one short word is more often a stressed word than a prop.
        if (to - from == 1 && last.size() < 3) return;
        out.add(ElementCategory::Props, run, source);
    }
}

// An action line with its words. A line all in capitals is a card, a sign or a transition: it
// keeps no words, so nothing is suggested from it.
struct ActionLine {
    std::string_view text;
    std::vector<Word> words;
};

ActionLine readActionLine(std::string_view line) {
    const bool anyLower = std::any_of(line.begin(), line.end(), isLowerAscii);
    return {line, anyLower ? wordsOf(line) : std::vector<Word>{}};
}

void suggestFromActionLine(const ActionLine& action, const NameIndex& names, Suggestions& out) {
    const std::string_view line = action.text;
    const std::vector<Word>& words = action.words;
    std::size_t i = 0;
    while (i < words.size()) {
        if (words[i].capitals) {
            std::size_t j = i + 1;
            // A run continues over words in capitals separated by single spaces or hyphens.
            while (j < words.size() && words[j].capitals &&
                   words[j].begin == words[j - 1].end + 1 &&
                   (line[words[j - 1].end] == ' ' || line[words[j - 1].end] == '-'))
                ++j;
            suggestFromCapitals(line, words, i, j, names, out);
            i = j;
            continue;
        }
        if (words[i].titleCase) {
            if (const auto [known, taken] = knownNameAt(words, i, names); taken > 0) {
                out.add(personCategory(known), std::string(known),
                        excerptAround(line, words[i].begin, words[i + taken - 1].end));
                i += taken;
                continue;
            }
        }
        ++i;
    }
}

// What a flag adds to the breakdown: its category and a fixed name, or the matched term's.
struct FlagElement {
    FlagCode flag;
    ElementCategory category;
    std::string_view fixedName;  // empty: the matched term, capitalised
};
constexpr std::array<FlagElement, 14> kFlagElements{{
    {FlagCode::Stunt, ElementCategory::Stunts, {}},
    {FlagCode::Fight, ElementCategory::Stunts, {}},
    {FlagCode::Fire, ElementCategory::SpecialEffects, {}},
    {FlagCode::Weather, ElementCategory::SpecialEffects, {}},
    {FlagCode::Crowd, ElementCategory::Background, {}},
    {FlagCode::Vehicle, ElementCategory::Vehicles, {}},
    {FlagCode::Animal, ElementCategory::Animals, {}},
    {FlagCode::MinorOnSet, ElementCategory::Notes, "Minor on set"},
    {FlagCode::Aerial, ElementCategory::SpecialEquipment, {}},
    {FlagCode::GoreSfx, ElementCategory::MakeupHair, {}},
    {FlagCode::PracticalFx, ElementCategory::SpecialEffects, {}},
    {FlagCode::Intimacy, ElementCategory::Notes, "Intimacy coordinator"},
    {FlagCode::Destruction, ElementCategory::SpecialEffects, {}},
    {FlagCode::FantasticalEnv, ElementCategory::VisualEffects, {}},
}};

const Regex& flagRegex(FlagCode flag) {
    static const auto patterns = [] {
        std::vector<std::unique_ptr<Regex>> list;
        for (std::string_view name : namesOf(FlagCode{})) {
            const FlagCode code = *enumFromString<FlagCode>(name);
            const std::string_view source = flagPattern(code);
            list.push_back(
                std::make_unique<Regex>(source.empty() ? "(?!)" : source, Regex::IgnoreCase));
        }
        return list;
    }();
    return *patterns[static_cast<std::size_t>(flag)];
}

// The name of what the flag's pattern matched in its evidence: "Car chase", "Horse", "Rain".
std::string flagTermName(FlagCode flag, std::string_view evidence) {
    // An excerpt may hold more than one match: its own sits 30 characters in (after "…").
    std::string_view matched;
    std::size_t best = std::string::npos;
    for (const RegexMatch& m : flagRegex(flag).findAll(evidence)) {
        const std::size_t at = codePointIndex(evidence, m.begin());
        const std::size_t distance = at > 31 ? at - 31 : 31 - at;
        if (distance < best) {
            best = distance;
            matched = m.group();
        }
    }
    if (matched.empty()) return {};
    std::string term = toLower(matched);
    if (flag == FlagCode::Vehicle &&
        (term.starts_with("driv") || term.starts_with("pull") || term == "behind the wheel"))
        return "Picture car";
    if (flag == FlagCode::Crowd &&
        (term == "hundreds of" || term.starts_with("marketplace") || term.starts_with("crowd")))
        return "Crowd";
    if (term.ends_with(" of")) term.resize(term.size() - 3);
    return capitalised(term);
}

// One element per excerpt of a flag's evidence (up to three), named by what it matched.
void suggestFromFlags(const Scene& scene, Suggestions& out) {
    for (const SceneFlag& flag : scene.flags) {
        for (const std::string& evidence : flag.evidence) {
            if (flag.flag == FlagCode::GreeneryExterior) {
                out.add(ElementCategory::Greenery, flagTermName(flag.flag, evidence), evidence);
            } else if (flag.flag == FlagCode::PeriodSetting) {
                out.add(ElementCategory::Wardrobe, "Period wardrobe", evidence);
            }
            for (const FlagElement& rule : kFlagElements) {
                if (rule.flag != flag.flag) continue;
                std::string name = rule.fixedName.empty() ? flagTermName(flag.flag, evidence)
                                                          : std::string(rule.fixedName);
                out.add(rule.category, std::move(name), evidence);
            }
        }
    }
}

std::string upperKey(std::string_view name) {
    return toUpper(trimJs(name));
}

}  // namespace

ORVEX_WIRE_ENUM_FUNCTIONS(ElementCategory, kCategoryNames, "element category")
ORVEX_WIRE_ENUM_FUNCTIONS(ElementOrigin, kOriginNames, "element origin")

std::string_view elementCategoryLabel(ElementCategory category) {
    return kCategoryLabels[static_cast<std::size_t>(category)];
}
std::string_view elementCategoryColour(ElementCategory category) {
    return kCategoryColours[static_cast<std::size_t>(category)];
}

ORVEX_CHECK_FIELDS(SceneElement, ORVEX_FIELDS_SceneElement);
ORVEX_RECORD_JSON(SceneElement, ORVEX_FIELDS_SceneElement)
ORVEX_CHECK_FIELDS(CastMember, ORVEX_FIELDS_CastMember);
ORVEX_RECORD_JSON(CastMember, ORVEX_FIELDS_CastMember)
ORVEX_CHECK_FIELDS(ElementKey, ORVEX_FIELDS_ElementKey);
ORVEX_RECORD_JSON(ElementKey, ORVEX_FIELDS_ElementKey)

void to_json(Json& j, const ProjectElement& v) {
    j = Json::object();
    ORVEX_FIELDS_ProjectElement(ORVEX_JSON_PUT_FIELD)
}
ORVEX_CHECK_FIELDS(SceneElementEdits, ORVEX_FIELDS_SceneElementEdits);
ORVEX_RECORD_JSON(SceneElementEdits, ORVEX_FIELDS_SceneElementEdits)

namespace {

std::vector<SceneElement> sceneSuggestions(const Scene& scene, std::span<const ActionLine> lines,
                                           const NameIndex& names) {
    Suggestions out;
    for (const std::string& name : scene.characters) {
        // A cue for many ("THE CROWD", "SOLDIERS") is background, not a cast member.
        out.add(personCategory(name), name, name);
    }
    for (const ActionLine& line : lines) suggestFromActionLine(line, names, out);
    suggestFromFlags(scene, out);
    return out.take();
}

// Whether the lines could read differently once `newNames` are known: some word begins one of
// them, or is a possessive whose bare form is the first word of one (the possessive is then
// looked up without its mark).
bool mayName(std::span<const ActionLine> lines, const NameIndex& newNames) {
    for (const ActionLine& line : lines) {
        for (std::size_t at = 0; at < line.words.size(); ++at) {
            const Word& w = line.words[at];
            if (!w.capitals && !w.titleCase) continue;
            const std::string_view bare = withoutPossessive(w.text);
            if (knownNameAt(line.words, at, newNames).second > 0 ||
                (bare.size() != w.text.size() && newNames.find(bare)))
                return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::vector<SceneElement>> suggestScriptElements(
    std::span<const Scene> scenes, std::span<const std::vector<std::string>> actionLines,
    std::span<const std::string> knownNames) {
    std::vector<std::vector<ActionLine>> lines(scenes.size());
    for (std::size_t i = 0; i < scenes.size() && i < actionLines.size(); ++i) {
        lines[i].reserve(actionLines[i].size());
        for (const std::string& line : actionLines[i]) lines[i].push_back(readActionLine(line));
    }
    NameIndex names(knownNames);
    std::vector<std::vector<SceneElement>> suggested(scenes.size());
    for (std::size_t i = 0; i < scenes.size(); ++i)
        suggested[i] = sceneSuggestions(scenes[i], lines[i], names);
    // Characters who never speak but are introduced in capitals are known from then on: the
    // scenes whose action may name them again are read once more.
    std::unordered_set<std::string> known(knownNames.begin(), knownNames.end());
    NameIndex newNames({});
    for (const std::vector<SceneElement>& elements : suggested) {
        for (const SceneElement& e : elements) {
            if (e.category != ElementCategory::Cast || !known.insert(e.name).second) continue;
            names.add(e.name);
            newNames.add(e.name);
        }
    }
    if (newNames.empty()) return suggested;
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (mayName(lines[i], newNames))
            suggested[i] = sceneSuggestions(scenes[i], lines[i], names);
    return suggested;
}

std::vector<SceneElement> plannedElements(const Scene& scene, Methodology methodology) {
    std::vector<SceneElement> out;
    std::unordered_set<std::string> seen;
    auto add = [&](ElementCategory category, std::string name, std::string source,
                   ElementOrigin origin) {
        if (!seen.insert(std::to_string(static_cast<int>(category)) + name).second) return;
        out.push_back({category, std::move(name), std::move(source), origin});
    };
    const std::string_view label = methodologyShortLabel(methodology);
    if (methodology == Methodology::Volume || methodology == Methodology::Hybrid)
        add(ElementCategory::SpecialEquipment, "LED volume", "Methodology: " + std::string(label),
            ElementOrigin::Methodology);
    if (methodology == Methodology::AiAssist)
        add(ElementCategory::VisualEffects, "AI-assisted elements",
            "Methodology: " + std::string(label), ElementOrigin::Methodology);
    if (methodology == Methodology::Practical &&
        scene.environmentClass == EnvironmentClass::Vehicle)
        add(ElementCategory::SpecialEquipment, "Process trailer",
            "Methodology: Practical · vehicle scene", ElementOrigin::Methodology);
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kRigs{{
        {"crane", "Crane"},
        {"drone", "Drone"},
        {"steadicam", "Steadicam"},
        {"jib", "Jib arm"},
        {"vehicle-rig", "Process trailer"},
    }};
    for (const Shot& shot : scene.suggestedShots) {
        const std::string source =
            "Shot " + shot.code + " · " + moveLabel(shot.move) + " — " + shot.description;
        for (const auto& [move, name] : kRigs)
            if (shot.move == move)
                add(ElementCategory::SpecialEquipment, std::string(name), source,
                    ElementOrigin::Shots);
        if (shot.vfxNeed != VfxNeed::None)
            add(ElementCategory::VisualEffects, std::string(vfxNeedLabel(shot.vfxNeed)), source,
                ElementOrigin::Shots);
    }
    return out;
}

bool sameElement(const ElementKey& a, const ElementKey& b) {
    return a.category == b.category && upperKey(a.name) == upperKey(b.name);
}

namespace {

bool keyMatches(const SceneElement& e, const ElementKey& key) {
    return sameElement({e.category, e.name}, key);
}

}  // namespace

SceneElementEdits withElementAdded(SceneElementEdits edits, ElementCategory category,
                                   std::string_view name, std::string_view source) {
    const std::string trimmed(trimJs(name));
    if (trimmed.empty()) return edits;
    const ElementKey key{category, trimmed};
    std::erase_if(edits.removed, [&](const ElementKey& k) { return sameElement(k, key); });
    for (const SceneElement& e : edits.added)
        if (keyMatches(e, key)) return edits;
    edits.added.push_back({category, trimmed, std::string(source), ElementOrigin::User});
    return edits;
}

SceneElementEdits withElementRemoved(SceneElementEdits edits, const ElementKey& element) {
    const auto before = edits.added.size();
    std::erase_if(edits.added, [&](const SceneElement& e) { return keyMatches(e, element); });
    // Not one of the producer's own: a suggestion, which stays removed.
    if (edits.added.size() == before) {
        bool listed = false;
        for (const ElementKey& k : edits.removed) listed = listed || sameElement(k, element);
        if (!listed) edits.removed.push_back({element.category, std::string(trimJs(element.name))});
    }
    return edits;
}

SceneElementEdits withElementChanged(SceneElementEdits edits, const Scene& scene,
                                     const ElementKey& from, const ElementKey& to) {
    if (trimJs(to.name).empty() || (sameElement(from, to) && from.name == to.name)) return edits;
    std::string source;
    for (const SceneElement& e : scene.elements)
        if (keyMatches(e, from)) source = e.source;
    // In place when it is one of the producer's own, so the order the producer made stays.
    for (SceneElement& e : edits.added) {
        if (!keyMatches(e, from)) continue;
        e.category = to.category;
        e.name = std::string(trimJs(to.name));
        return edits;
    }
    edits = withElementRemoved(std::move(edits), from);
    return withElementAdded(std::move(edits), to.category, to.name, source);
}

std::vector<SceneElement> mergedElements(const Scene& scene, Methodology methodology,
                                         const SceneElementEdits* edits) {
    std::vector<SceneElement> merged;
    auto removed = [&](const SceneElement& e) {
        if (!edits) return false;
        for (const ElementKey& k : edits->removed)
            if (keyMatches(e, k)) return true;
        for (const SceneElement& own : edits->added)
            if (keyMatches(e, {own.category, own.name})) return true;
        return false;
    };
    for (const SceneElement& e : scene.elements)
        if (e.origin == ElementOrigin::Script && !removed(e)) merged.push_back(e);
    for (SceneElement& e : plannedElements(scene, methodology))
        if (!removed(e)) merged.push_back(std::move(e));
    if (edits) merged.insert(merged.end(), edits->added.begin(), edits->added.end());
    std::stable_sort(
        merged.begin(), merged.end(),
        [](const SceneElement& a, const SceneElement& b) { return a.category < b.category; });
    return merged;
}

std::vector<CastMember> numberCast(const Breakdown& breakdown, CastNumbers& numbers) {
    struct Entry {
        CastMember member;
        bool lead = false;
    };
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> byName;
    std::unordered_map<std::string, const Character*> characters;
    for (const Character& c : breakdown.characters) characters.emplace(upperKey(c.name), &c);
    for (const Scene& scene : breakdown.scenes) {
        std::unordered_set<std::string> inScene;
        for (const SceneElement& e : scene.elements) {
            if (e.category != ElementCategory::Cast) continue;
            const std::string key = upperKey(e.name);
            if (!inScene.insert(key).second) continue;
            auto [it, fresh] = byName.emplace(key, entries.size());
            if (fresh) {
                Entry entry;
                entry.member.name = key;
                entry.member.firstSceneIndex = scene.index;
                entries.push_back(std::move(entry));
            }
            ++entries[it->second].member.sceneCount;
        }
    }
    const double sceneTotal = breakdown.scenes.empty() ? 1.0 : breakdown.scenes.size();
    for (Entry& entry : entries) {
        CastMember& m = entry.member;
        if (const auto c = characters.find(m.name); c != characters.end()) {
            m.dialogueLines = c->second->dialogueLines;
            m.tier = std::string(toString(c->second->castBand));
            entry.lead = c->second->castBand == CastBand::Lead;
        } else {
            // Silent on the page: supporting when in more than 15 % of the scenes.
            m.tier = std::string(toString(
                m.sceneCount / sceneTotal > 0.15 ? CastBand::Supporting : CastBand::FeaturedExtra));
        }
    }
    // The lead first (the first lead of the character list), then by scenes, dialogue lines and
    // first appearance.
    std::string leadName;
    for (const Character& c : breakdown.characters) {
        if (c.castBand == CastBand::Lead && byName.contains(upperKey(c.name))) {
            leadName = upperKey(c.name);
            break;
        }
    }
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const CastMember& x = entries[a].member;
        const CastMember& y = entries[b].member;
        const bool xl = x.name == leadName, yl = y.name == leadName;
        if (xl != yl) return xl;
        if (x.sceneCount != y.sceneCount) return x.sceneCount > y.sceneCount;
        if (x.dialogueLines != y.dialogueLines) return x.dialogueLines > y.dialogueLines;
        return x.firstSceneIndex < y.firstSceneIndex;
    });
    std::set<int> taken;
    for (const auto& [name, number] : numbers) taken.insert(number);
    int next = 1;
    std::vector<CastMember> cast;
    for (std::size_t i : order) {
        CastMember m = entries[i].member;
        if (const auto kept = numbers.find(m.name); kept != numbers.end()) {
            m.number = kept->second;
        } else {
            while (taken.contains(next)) ++next;
            m.number = next;
            taken.insert(next);
            numbers.emplace(m.name, next);
        }
        cast.push_back(std::move(m));
    }
    std::sort(cast.begin(), cast.end(),
              [](const CastMember& a, const CastMember& b) { return a.number < b.number; });
    return cast;
}

Breakdown withPaperwork(const Breakdown& breakdown, const MethodologyPlan& plan,
                        const ElementEdits& edits, CastNumbers& numbers) {
    Breakdown out = breakdown;
    std::unordered_map<std::string_view, Methodology> methodologies;
    for (const ScenePlan& p : plan.scenes)
        methodologies.emplace(p.sceneId, effectiveMethodology(p));
    for (Scene& scene : out.scenes) {
        const auto m = methodologies.find(scene.id);
        const auto e = edits.find(scene.id);
        scene.elements =
            mergedElements(scene, m == methodologies.end() ? Methodology::Practical : m->second,
                           e == edits.end() ? nullptr : &e->second);
    }
    out.cast = numberCast(out, numbers);
    std::unordered_map<std::string, int> byName;
    for (const CastMember& m : out.cast) byName.emplace(m.name, m.number);
    for (Character& c : out.characters) {
        const auto n = byName.find(upperKey(c.name));
        c.castNumber = n == byName.end() ? std::nullopt : std::optional<int>(n->second);
    }
    return out;
}

std::vector<ProjectElement> projectElementList(const Breakdown& breakdown) {
    std::vector<ProjectElement> list;
    std::unordered_map<std::string, std::size_t> at;
    for (const Scene& scene : breakdown.scenes) {
        for (const SceneElement& e : scene.elements) {
            const std::string key =
                std::to_string(static_cast<int>(e.category)) + ":" + upperKey(e.name);
            auto [it, fresh] = at.emplace(key, list.size());
            if (fresh) list.push_back({e.category, e.name, {}});
            std::vector<int>& scenes = list[it->second].scenes;
            if (scenes.empty() || scenes.back() != scene.index) scenes.push_back(scene.index);
        }
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const ProjectElement& a, const ProjectElement& b) {
                         if (a.category != b.category) return a.category < b.category;
                         return a.scenes.size() > b.scenes.size();
                     });
    return list;
}

}  // namespace orvex::core
