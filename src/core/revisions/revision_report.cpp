/*
 * Builds the report of what a new draft changed, from the matching of old and new scenes and from
 * each draft's breakdown, methodology plan and budget. It then renders that report three ways.
 * revisionReport fills a RevisionReport, revisionReportJson turns it into JSON, revisionReportCsv
 * reads that JSON back into CSV tables, and revisionReportText prints straight from the record.
 * wordDiff supplies the word runs of changed scenes. The CSV writer reads the exact keys the JSON
 * writer produces, so the two must change together.
 */
#include "core/revisions/revision_report.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "core/analysis/labels.hpp"
#include "core/common/money.hpp"
#include "core/economics/rate_card.hpp"
#include "core/exports/export_formats.hpp"

namespace orvex::core {

namespace {

// Beyond this many word pairs the middle of a rewritten scene is shown as removed and added
// whole: the table of the common sequence would take more memory than the diff is worth.
constexpr std::size_t kDiffCells = 4'000'000;

// Consecutive words of the same kind join one piece, separated by a single space, so neighbouring
// pieces always differ in kind. For example, Same "the" followed by Same "door" becomes one Same
// piece "the door".
void appendPiece(std::vector<WordDiffPiece>& out, WordChange change, const std::string& word) {
    if (!out.empty() && out.back().change == change) {
        out.back().text += ' ';
        out.back().text += word;
    } else {
        out.push_back({change, word});
    }
}

// Gives the page eighths of the scene at 0-based index0. The result is absent when the draft has
// no breakdown or the index lies outside its scenes.
std::optional<int> sceneEighths(const DraftResults& r, int index0) {
    if (!r.breakdown || index0 < 0 || index0 >= static_cast<int>(r.breakdown->scenes.size()))
        return std::nullopt;
    return r.breakdown->scenes[static_cast<std::size_t>(index0)].pageEighths;
}

// A user's override wins over the recommended methodology. The result is absent when there is no
// plan or the index lies outside it.
std::optional<Methodology> methodologyOf(const DraftResults& r, int index0) {
    if (!r.plan || index0 < 0 || index0 >= static_cast<int>(r.plan->scenes.size()))
        return std::nullopt;
    const ScenePlan& p = r.plan->scenes[static_cast<std::size_t>(index0)];
    return p.userOverride.value_or(p.recommended);
}

// Writes null where the scene is absent from that draft.
Json indexJson(const std::optional<int>& i) {
    return i ? Json(*i) : Json(nullptr);
}

Json figureJson(const Figure& f) {
    return Json{{"old", f.oldValue}, {"new", f.newValue}};
}

// A money figure with the texts the pages show: "$1,234" each and the difference "+$56".
Json moneyJson(const Figure& f) {
    Json j = figureJson(f);
    j["oldText"] = formatMoney(static_cast<double>(f.oldValue));
    j["newText"] = formatMoney(static_cast<double>(f.newValue));
    j["differenceText"] = formatMoneyDelta(static_cast<double>(f.newValue - f.oldValue));
    return j;
}

// Only the changed list is written with withDiff, since only changed scenes carry a diff. The
// number key is left out when the number is empty.
Json scenesJson(const std::vector<RevisionScene>& scenes, bool withDiff) {
    Json list = Json::array();
    for (const RevisionScene& s : scenes) {
        Json j{{"oldIndex", indexJson(s.oldIndex)},
               {"newIndex", indexJson(s.newIndex)},
               {"heading", s.heading}};
        if (!s.number.empty()) j["number"] = s.number;
        j["eighths"] = Json{{"old", indexJson(s.oldEighths)}, {"new", indexJson(s.newEighths)}};
        if (withDiff) {
            Json diff = Json::array();
            for (const WordDiffPiece& p : s.diff) {
                const char* kind = p.change == WordChange::Same    ? "same"
                                   : p.change == WordChange::Added ? "added"
                                                                   : "removed";
                diff.push_back(Json{{"change", kind}, {"text", p.text}});
            }
            j["diff"] = std::move(diff);
        }
        list.push_back(std::move(j));
    }
    return list;
}

// Writes eighths as page text: 11 gives "1 3/8", 16 gives "2" and 3 gives "3/8". An absent length
// shows a dash.
std::string eighthsText(const std::optional<int>& e) {
    if (!e) return "—";
    const int pages = *e / 8;
    const int rest = *e % 8;
    if (pages == 0) return std::to_string(rest) + "/8";
    if (rest == 0) return std::to_string(pages);
    return std::to_string(pages) + " " + std::to_string(rest) + "/8";
}

std::string sceneLabel(const RevisionScene& s) {
    std::string label;
    if (!s.number.empty()) label += s.number + " ";
    label += s.heading;
    return label;
}

// Writes the 1-based positions, as in "(old 4 → new 5)", with a phrase in place of the side the
// scene is missing from.
std::string positions(const RevisionScene& s) {
    std::string text = "(";
    text += s.oldIndex ? "old " + std::to_string(*s.oldIndex) : std::string("not in the old draft");
    text += " → ";
    text += s.newIndex ? "new " + std::to_string(*s.newIndex) : std::string("not in the new draft");
    return text + ")";
}

// Zero is written as "±0". Other values get an explicit sign, with a typographic minus for
// negative ones.
std::string signedNumber(std::int64_t v) {
    if (v == 0) return "±0";
    return (v > 0 ? "+" : "−") + std::to_string(v > 0 ? v : -v);
}

}  // namespace

// Trims the shared prefix and suffix first, so the quadratic table covers only the differing
// middle. For example, before "a b c d" and after "a x d" leave the middles "b c" and "x".
std::vector<WordDiffPiece> wordDiff(const std::vector<std::string>& before,
                                    const std::vector<std::string>& after) {
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    // The suffix is bounded by what the prefix left, so no word is counted in both the prefix and
    // the suffix.
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    std::vector<WordDiffPiece> out;
    for (std::size_t i = 0; i < prefix; ++i) appendPiece(out, WordChange::Same, before[i]);
    const std::size_t m = before.size() - prefix - suffix;
    const std::size_t n = after.size() - prefix - suffix;
    const auto b = [&](std::size_t i) -> const std::string& { return before[prefix + i]; };
    const auto a = [&](std::size_t j) -> const std::string& { return after[prefix + j]; };
    // When the middle's m·n cells exceed kDiffCells, the whole old middle is written as removed
    // and then the whole new middle as added, which keeps memory bounded.
    if (m * n > kDiffCells) {
        for (std::size_t i = 0; i < m; ++i) appendPiece(out, WordChange::Removed, b(i));
        for (std::size_t j = 0; j < n; ++j) appendPiece(out, WordChange::Added, a(j));
    } else {
        // lcs[i][j]: the common sequence's length of the middles from i and j on.
        std::vector<std::uint32_t> lcs((m + 1) * (n + 1), 0);
        const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& {
            return lcs[i * (n + 1) + j];
        };
        // Filled backwards, so each cell's right and lower neighbours are already known when it is
        // computed. The extra row and column stay zero and mark the end of each middle.
        for (std::size_t i = m; i-- > 0;)
            for (std::size_t j = n; j-- > 0;)
                at(i, j) =
                    b(i) == a(j) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        // Walks the table forward. Equal words are kept as Same; otherwise the step whose
        // remainder keeps the longer common sequence is taken, and a tie takes the added word
        // first. With middles "b c" and "x", this gives added "x" and then removed "b c".
        std::size_t i = 0, j = 0;
        while (i < m || j < n) {
            if (i < m && j < n && b(i) == a(j)) {
                appendPiece(out, WordChange::Same, b(i));
                ++i, ++j;
            } else if (j < n && (i == m || at(i, j + 1) >= at(i + 1, j))) {
                appendPiece(out, WordChange::Added, a(j++));
            } else {
                appendPiece(out, WordChange::Removed, b(i++));
            }
        }
    }
    // The shared suffix closes the diff, after the middle's pieces.
    for (std::size_t k = before.size() - suffix; k < before.size(); ++k)
        appendPiece(out, WordChange::Same, before[k]);
    return out;
}

// Report positions are 1-based (index + 1), while the matching's lists are 0-based. Each kind of
// change is read from its own list in the matching, so a scene can appear in both changed and
// moved.
RevisionReport revisionReport(const std::vector<DraftScene>& oldScenes,
                              const std::vector<DraftScene>& newScenes,
                              const SceneMatching& matching, const DraftResults& oldResults,
                              const DraftResults& newResults) {
    RevisionReport r;
    // Empty when the old draft has no numbers; each new scene then keeps the number from its own
    // heading.
    const std::vector<std::string> numbers = revisionSceneNumbers(oldScenes, newScenes, matching);
    const auto numberOfNew = [&](int n) {
        return numbers.empty() ? newScenes[static_cast<std::size_t>(n)].number
                               : numbers[static_cast<std::size_t>(n)];
    };
    // A scene present in the new draft takes its heading and number from the new draft. Only an
    // omitted scene takes them from the old draft.
    const auto scene = [&](std::optional<int> o, std::optional<int> n) {
        RevisionScene s;
        if (o) {
            s.oldIndex = *o + 1;
            s.oldEighths = sceneEighths(oldResults, *o);
        }
        if (n) {
            s.newIndex = *n + 1;
            s.newEighths = sceneEighths(newResults, *n);
            s.heading = newScenes[static_cast<std::size_t>(*n)].heading;
            s.number = numberOfNew(*n);
        } else if (o) {
            s.heading = oldScenes[static_cast<std::size_t>(*o)].heading;
            s.number = oldScenes[static_cast<std::size_t>(*o)].number;
        }
        return s;
    };
    for (const int n : matching.added) r.added.push_back(scene(std::nullopt, n));
    for (const int o : matching.omitted) {
        RevisionScene s = scene(o, std::nullopt);
        // An omitted scene keeps its old number with a mark, as in "12 OMITTED". An unnumbered
        // scene stays unnumbered.
        if (!s.number.empty()) s.number += " OMITTED";
        r.omitted.push_back(std::move(s));
    }
    for (const int n : matching.changed) {
        // Every scene in changed was paired, so its old index is present.
        const int o = *matching.oldOfNew[static_cast<std::size_t>(n)];
        RevisionScene s = scene(o, n);
        s.diff = wordDiff(oldScenes[static_cast<std::size_t>(o)].words,
                          newScenes[static_cast<std::size_t>(n)].words);
        r.changed.push_back(std::move(s));
    }
    for (const int n : matching.moved)
        r.moved.push_back(scene(matching.oldOfNew[static_cast<std::size_t>(n)], n));
    for (const SceneMatching::Part& p : matching.split)
        r.split.push_back(scene(p.oldIndex, p.newIndex));
    for (const SceneMatching::Part& p : matching.merged)
        r.merged.push_back(scene(p.oldIndex, p.newIndex));

    // Pages and cast are compared only when both drafts have a breakdown; otherwise they stay zero
    // and empty.
    if (oldResults.breakdown && newResults.breakdown) {
        r.pages = {oldResults.breakdown->pageCount, newResults.breakdown->pageCount};
        std::set<std::string> oldCast, newCast;
        for (const Character& c : oldResults.breakdown->characters) oldCast.insert(c.name);
        for (const Character& c : newResults.breakdown->characters) newCast.insert(c.name);
        // The sets are sorted, as set_difference requires, so the added and dropped names come out
        // sorted.
        std::set_difference(newCast.begin(), newCast.end(), oldCast.begin(), oldCast.end(),
                            std::back_inserter(r.castAdded));
        std::set_difference(oldCast.begin(), oldCast.end(), newCast.begin(), newCast.end(),
                            std::back_inserter(r.castDropped));
    }
    // Budget figures likewise need both budgets. Hybrid shoot days add the practical and volume
    // days together.
    if (oldResults.budget && newResults.budget) {
        const Budget& ob = *oldResults.budget;
        const Budget& nb = *newResults.budget;
        r.shootDays = {ob.schedule.traditionalShootDays, nb.schedule.traditionalShootDays};
        r.hybridShootDays = {ob.schedule.hybridPracticalDays + ob.schedule.hybridVolumeDays,
                             nb.schedule.hybridPracticalDays + nb.schedule.hybridVolumeDays};
        r.traditionalBudget = {ob.totals.traditional, nb.totals.traditional};
        r.hybridBudget = {ob.totals.hybrid, nb.totals.hybrid};
        // Keyed by department, so a department found in only one draft keeps zero on its other
        // side. The list comes out in the enum's order.
        std::map<Department, DepartmentChange> byDepartment;
        for (const DepartmentSummary& d : ob.departments) {
            DepartmentChange& c = byDepartment[d.department];
            c.label = d.label;
            c.traditional.oldValue = d.traditional;
            c.hybrid.oldValue = d.hybrid;
        }
        for (const DepartmentSummary& d : nb.departments) {
            DepartmentChange& c = byDepartment[d.department];
            c.label = d.label;
            c.traditional.newValue = d.traditional;
            c.hybrid.newValue = d.hybrid;
        }
        for (auto& [department, change] : byDepartment) r.departments.push_back(std::move(change));
    }
    // Only matched scenes can change methodology. A scene is listed when both plans give it a
    // methodology and the two differ.
    for (int n = 0; n < static_cast<int>(newScenes.size()); ++n) {
        const auto o = matching.oldOfNew[static_cast<std::size_t>(n)];
        if (!o) continue;
        const auto from = methodologyOf(oldResults, *o);
        const auto to = methodologyOf(newResults, n);
        if (from && to && *from != *to)
            r.methodology.push_back(
                {*o + 1, n + 1, newScenes[static_cast<std::size_t>(n)].heading, *from, *to});
    }
    return r;
}

Json revisionReportJson(const RevisionReport& r) {
    Json j = Json::object();
    j["added"] = scenesJson(r.added, false);
    j["omitted"] = scenesJson(r.omitted, false);
    // In the JSON, only changed scenes carry the diff.
    j["changed"] = scenesJson(r.changed, true);
    j["moved"] = scenesJson(r.moved, false);
    j["split"] = scenesJson(r.split, false);
    j["merged"] = scenesJson(r.merged, false);
    j["pages"] = figureJson(r.pages);
    j["shootDays"] = figureJson(r.shootDays);
    j["hybridShootDays"] = figureJson(r.hybridShootDays);
    j["budget"] = Json{{"traditional", moneyJson(r.traditionalBudget)},
                       {"hybrid", moneyJson(r.hybridBudget)}};
    Json departments = Json::array();
    for (const DepartmentChange& d : r.departments)
        departments.push_back(Json{{"label", d.label},
                                   {"traditional", moneyJson(d.traditional)},
                                   {"hybrid", moneyJson(d.hybrid)}});
    j["departments"] = std::move(departments);
    j["castAdded"] = r.castAdded;
    j["castDropped"] = r.castDropped;
    Json methodology = Json::array();
    for (const MethodologyChange& m : r.methodology)
        methodology.push_back(Json{{"oldIndex", m.oldIndex},
                                   {"newIndex", m.newIndex},
                                   {"heading", m.heading},
                                   {"old", std::string(toString(m.from))},
                                   {"new", std::string(toString(m.to))},
                                   {"oldLabel", std::string(methodologyLongLabel(m.from))},
                                   {"newLabel", std::string(methodologyLongLabel(m.to))}});
    j["methodology"] = std::move(methodology);
    return j;
}

// Reads the JSON, not the record, so any JSON passed in must carry every key revisionReportJson
// writes.
std::string revisionReportCsv(const Json& report) {
    using Row = std::vector<std::string>;
    std::vector<Row> rows{{"Figure", "Old", "New", "Difference"}};
    // Null cells, such as absent indexes or eighths, become empty. Numbers are written as the JSON
    // prints them.
    const auto number = [](const Json& v) { return v.is_null() ? std::string() : v.dump(); };
    const auto figure = [&](const std::string& label, const Json& f) {
        // The difference is new minus old, so 98 pages becoming 102 gives 4.
        const std::int64_t d = f.at("new").get<std::int64_t>() - f.at("old").get<std::int64_t>();
        rows.push_back({label, number(f.at("old")), number(f.at("new")), std::to_string(d)});
    };
    figure("Pages", report.at("pages"));
    figure("Shoot days (traditional)", report.at("shootDays"));
    figure("Shoot days (hybrid)", report.at("hybridShootDays"));
    figure("Traditional budget", report.at("budget").at("traditional"));
    figure("Hybrid budget", report.at("budget").at("hybrid"));
    for (const Json& d : report.at("departments")) {
        const std::string label = d.at("label").get<std::string>();
        figure(label + " (traditional)", d.at("traditional"));
        figure(label + " (hybrid)", d.at("hybrid"));
    }
    // An empty row separates the tables.
    rows.push_back({});
    rows.push_back({"Change", "Old scene", "New scene", "Number", "Heading", "Old eighths",
                    "New eighths", "Changed words"});
    // The scene kinds follow the order of the JSON keys, and each row is labelled with its kind.
    for (const auto& [key, label] : {std::pair{"added", "Added"}, std::pair{"omitted", "Omitted"},
                                     std::pair{"changed", "Changed"}, std::pair{"moved", "Moved"},
                                     std::pair{"split", "Split"}, std::pair{"merged", "Merged"}}) {
        for (const Json& s : report.at(key)) {
            std::string words;
            // Scenes without a diff get an empty word column. Same runs are skipped, so only the
            // changes are listed, in order, as in "[-old words-] {+new words+}".
            for (const Json& piece : s.value("diff", Json::array())) {
                const std::string change = piece.at("change").get<std::string>();
                if (change == "same") continue;
                const std::string text = piece.at("text").get<std::string>();
                if (!words.empty()) words += ' ';
                words += change == "added" ? "{+" + text + "+}" : "[-" + text + "-]";
            }
            rows.push_back({label, number(s.at("oldIndex")), number(s.at("newIndex")),
                            s.value("number", ""), s.at("heading").get<std::string>(),
                            number(s.at("eighths").at("old")), number(s.at("eighths").at("new")),
                            std::move(words)});
        }
    }
    rows.push_back({});
    rows.push_back({"Cast", "Name"});
    for (const Json& n : report.at("castAdded")) rows.push_back({"Added", n.get<std::string>()});
    for (const Json& n : report.at("castDropped"))
        rows.push_back({"Dropped", n.get<std::string>()});
    rows.push_back({});
    rows.push_back({"Methodology", "Old scene", "New scene", "Heading", "Old", "New"});
    for (const Json& m : report.at("methodology"))
        rows.push_back({"Changed", number(m.at("oldIndex")), number(m.at("newIndex")),
                        m.at("heading").get<std::string>(), m.at("oldLabel").get<std::string>(),
                        m.at("newLabel").get<std::string>()});
    return toCsv(rows);
}

// Prints straight from the record in a fixed order: scene lists, counts, money, changed
// departments, cast, then methodology.
std::string revisionReportText(const RevisionReport& r) {
    std::ostringstream out;
    const auto money = [](std::int64_t v) { return formatMoney(static_cast<double>(v)); };
    const auto moneyLine = [&](const std::string& name, const Figure& f) {
        out << name << ": " << money(f.oldValue) << " → " << money(f.newValue) << " ("
            << formatMoneyDelta(static_cast<double>(f.newValue - f.oldValue)) << ")\n";
    };
    const auto countLine = [&](const std::string& name, const Figure& f) {
        out << name << ": " << f.oldValue << " → " << f.newValue << " ("
            << signedNumber(f.newValue - f.oldValue) << ")\n";
    };
    const auto sceneList = [&](const std::string& title, const std::vector<RevisionScene>& list) {
        out << title << ": " << list.size() << '\n';
        for (const RevisionScene& s : list)
            out << "  " << sceneLabel(s) << ' ' << positions(s) << ", " << eighthsText(s.oldEighths)
                << " → " << eighthsText(s.newEighths) << " pp\n";
    };
    out << "Revision report\n";
    sceneList("Scenes added", r.added);
    sceneList("Scenes omitted", r.omitted);
    sceneList("Scenes changed", r.changed);
    sceneList("Scenes moved", r.moved);
    sceneList("Scenes split", r.split);
    sceneList("Scenes merged", r.merged);
    countLine("Pages", r.pages);
    countLine("Shoot days (traditional)", r.shootDays);
    countLine("Shoot days (hybrid)", r.hybridShootDays);
    moneyLine("Traditional budget", r.traditionalBudget);
    moneyLine("Hybrid budget", r.hybridBudget);
    // A department whose traditional and hybrid figures are both unchanged is left out of the
    // text. The JSON and CSV still list every department.
    for (const DepartmentChange& d : r.departments) {
        if (d.traditional.oldValue == d.traditional.newValue &&
            d.hybrid.oldValue == d.hybrid.newValue)
            continue;
        moneyLine("  " + d.label + " (traditional)", d.traditional);
        moneyLine("  " + d.label + " (hybrid)", d.hybrid);
    }
    // Joins the names with commas, or writes "none" for an empty list.
    const auto names = [](const std::vector<std::string>& list) {
        std::string text;
        for (const std::string& n : list) text += (text.empty() ? "" : ", ") + n;
        return text.empty() ? std::string("none") : text;
    };
    out << "Cast added: " << names(r.castAdded) << '\n';
    out << "Cast dropped: " << names(r.castDropped) << '\n';
    out << "Methodology changes: " << r.methodology.size() << '\n';
    for (const MethodologyChange& m : r.methodology)
        out << "  " << m.heading << " (old " << m.oldIndex << " → new " << m.newIndex
            << "): " << methodologyLongLabel(m.from) << " → " << methodologyLongLabel(m.to) << '\n';
    return out.str();
}

}  // namespace orvex::core
