/*
 * Answers each genre with fixed kit texts from four constant tables: a primary audience line,
 * three persona lines, up to three comparable titles and three taglines. Every table ends with a
 * row whose genre is empty. rowFor returns that row whenever no earlier row matches the genre
 * exactly, so an unknown, differently cased or empty genre still gets text. The string views
 * handed out point into namespace-scope constant tables of string literals, which last for the
 * whole program. Only taglines builds new strings, filling the project title into each line.
 */
#include "core/kits/kit_genres.hpp"

#include <algorithm>

namespace orvex::core {

namespace {

// The last row of every table is its fall-back (genre "").
template <class Row, std::size_t N>
const Row& rowFor(const std::array<Row, N>& table, std::string_view genre) {
    // The search covers every row but the last, so a miss stops at end() - 1, which is the
    // fall-back row, and the dereference below is valid for any table with at least one row.
    // Matching is exact: "Drama" or "sci-fi" misses and takes the fall-back. A genre of "" also
    // lands on the last row, because that row is never compared. If a genre appeared twice,
    // find_if would return the earlier row.
    const auto it = std::find_if(table.begin(), table.end() - 1,
                                 [&](const Row& row) { return row.genre == genre; });
    return *it;
}

// The genre key is compared as a plain string_view; a row's position matters only in that the
// fall-back must be the last row.
struct AudienceRow {
    std::string_view genre;
    std::string_view text;
};

// Thirteen rows: twelve named genres and then the fall-back.
constexpr std::array<AudienceRow, 13> kAudiences{{
    {"drama",
     "Adult prestige and specialty audiences (25–54); festival discovery, awards-season press, streamer drama hubs."},
    {"thriller",
     "Adult thriller viewers (18–49); high completion on suspense titles; trailer-driven theatrical + SVOD."},
    {"horror",
     "Core horror (16–34 core, 18–44 total); strong ancillary, international genre buyers, social virality."},
    {"scifi",
     "Sci-fi & speculative audiences; visual-forward marketing, geek press, convention / online fandom pipeline."},
    {"fantasy",
     "Fantasy & adventure genre fans; franchise-adjacent discovery; design and world-building as hooks."},
    {"action", "Broad action audiences; trailer-first awareness; strong AVOD/TVOD long tail."},
    {"comedy", "Comedy-seeking theatrical & streamer audiences; talent- and clip-led campaigns."},
    {"romance", "Romance / relationship drama; social, book-club, and word-of-mouth crossover."},
    {"documentary", "Doc specialty circuit, public-media, educational, and impact windows."},
    {"period", "Prestige period audiences; design, costume, and craft-forward press."},
    {"crime", "Crime / noir audiences across specialty theatrical and streamer crime hubs."},
    {"family", "Family & multi-generational theatrical; community and educational screenings."},
    {"", "Specialty and streamer audiences aligned to the film’s genre and tone."},
}};

// texts is aggregate-initialized in PersonaTexts field order, so each row lists its crossover,
// press and avoid lines in that order.
struct PersonaRow {
    std::string_view genre;
    PersonaTexts texts;
};

// Only drama, thriller, horror and scifi have their own personas. Every other genre takes the
// fall-back trio, including genres such as "action" that have their own audience, comps and
// tagline rows.
constexpr std::array<PersonaRow, 5> kPersonas{{
    {"drama",
     {"Crossover: book-club and literary filmgoers who follow festival breakouts.",
      "Press / thought leadership: critics, awards consultants, specialty exhibitors.",
      "Pure popcorn/action seekers; tone-deaf “broad four-quadrant” promises."}},
    {"thriller",
     {"Crossover: true-crime podcast listeners and limited-series binge audiences.",
      "Press: genre sites, midnight-section programmers, thriller streamer buyers.",
      "Family-safe buyers; anyone expecting pure procedural without tension craft."}},
    {"horror",
     {"Crossover: elevated-horror festival goers and collector/physical-media fans.",
      "Press: Bloody Disgusting / Fangoria circuit, horror podcasts, convention panels.",
      "Prestige-only drama buyers who reject genre packaging."}},
    {"scifi",
     {"Crossover: design and tech-curious culture audiences; concept-art fans.",
      "Press: sci-fi trades, Unreal/VP craft press, festival innovation sidebars.",
      "Hard-SF purists if the film is soft/character-first — set expectations early."}},
    {"",
     {"Crossover: adjacent-genre fans and social discoverers via trailer + key art.",
      "Press / industry: festival programmers, sales agents, specialty buyers.",
      "Audiences expecting a different genre promise than the film delivers."}},
}};

// A genre with only two titles, such as fantasy, leaves the third slot as an empty view, and
// comparableTitles drops it.
struct CompsRow {
    std::string_view genre;
    std::array<std::string_view, 3> titles;  // unused slots are empty
};

constexpr std::array<CompsRow, 13> kComps{{
    {"drama",
     {"Past Lives (A24) — intimate scale, festival-to-specialty path",
      "The Whale — performance-forward, contained world",
      "Nomadland — craft-led indie with awards runway"}},
    {"thriller",
     {"Leave the World Behind — high-concept limited locations",
      "The Menu — genre packaging with strong sales hooks",
      "Prisoners — adult thriller comps for specialty + streamer"}},
    {"horror",
     {"Talk to Me — micro/elevated horror breakout model", "Hereditary — craft + dread positioning",
      "The Invitation — contained set, high tension"}},
    {"scifi",
     {"Ex Machina — smart sci-fi on controlled stages",
      "Upstream Color — experimental indie sci-fi",
      "Annihilation — visual world-building as marketing"}},
    {"fantasy",
     {"The Green Knight — design-forward fantasy", "Color Out of Space — genre + craft crossover"}},
    {"action",
     {"Extraction (scale reference only — adjust to band)",
      "Nobody — mid-budget action packaging"}},
    {"comedy", {"The Menu (dark comedy hybrid)", "Palm Springs — high-concept comedy sales path"}},
    {"romance",
     {"Normal People (limited) — relationship craft",
      "Portrait of a Lady on Fire — specialty prestige"}},
    {"documentary", {"Free Solo — craft + access model", "Collective — investigative specialty"}},
    {"period", {"The Favourite — design-led period", "Emma. — contained period craft"}},
    {"crime",
     {"Hell or High Water — regional crime specialty", "Drive — style-forward crime packaging"}},
    {"family",
     {"Paddington (tonal reference — adjust scale)", "Wonder — emotional multi-gen appeal"}},
    {"",
     {"Select 3–5 recent titles in the same genre and budget band",
      "Prefer comps with known specialty or streamer outcomes"}},
}};

// The {T} marker is in the second line for drama, the first line for the fall-back and the third
// line for every other genre.
struct TaglineRow {
    std::string_view genre;
    std::array<std::string_view, 3> lines;  // {T} stands for the project title
};

// Rows are listed in a different genre order from kAudiences. This does no harm, because lookup
// goes by name, not position.
constexpr std::array<TaglineRow, 13> kTaglines{{
    {"drama",
     {"What we inherit is never free.", "{T}: the cost of staying.",
      "Every choice leaves a mark."}},
    {"thriller",
     {"Trust no quiet.", "The closer you look, the less you escape.",
      "{T} — truth has a body count."}},
    {"horror",
     {"Some doors should stay shut.", "It already knows your name.", "{T}: fear finds a way in."}},
    {"scifi",
     {"The future is a choice.", "Humanity, upgraded — and unpaid.",
      "{T}: what remains when the system fails."}},
    {"fantasy",
     {"Myths demand a price.", "Beyond the map, the real war begins.", "{T}: wonder with teeth."}},
    {"action", {"No backup. No mercy.", "One shot. One debt.", "{T}: move or die."}},
    {"comedy",
     {"Worst plan. Best timing.", "Love is a bad idea with good jokes.",
      "{T}: absolutely not fine."}},
    {"romance",
     {"Almost is a kind of forever.", "Two people. One unfinished sentence.",
      "{T}: the risk of staying."}},
    {"crime",
     {"Everyone’s owed something.", "The job was clean until it wasn’t.",
      "{T}: loyalty has interest."}},
    {"period",
     {"History is a costume. Power is not.", "Manners first. Knives second.",
      "{T}: elegance with a blade."}},
    {"documentary",
     {"The truth has receipts.", "Witness changes everything.", "{T}: what the record won’t say."}},
    {"family",
     {"Home is the adventure.", "Bigger than fear. Smaller than pride.", "{T}: grow up together."}},
    {"",
     {"{T}: one story. No escape.", "The moment after “almost.”", "Everything costs something."}},
}};

// Only the first {T} is replaced, and a pattern without one is returned unchanged. A title that
// itself contains "{T}" is not expanded again. Example: "{T}: move or die." with title "Ledger"
// gives "Ledger: move or die."
std::string withTitle(std::string_view pattern, std::string_view title) {
    std::string out(pattern);
    const auto at = out.find("{T}");
    if (at != std::string::npos) out.replace(at, 3, title);
    return out;
}

}  // namespace

// The returned view refers to a table literal, so callers may keep it after this call returns.
std::string_view primaryAudience(std::string_view genre) {
    return rowFor(kAudiences, genre).text;
}

PersonaTexts personaTexts(std::string_view genre) {
    return rowFor(kPersonas, genre).texts;
}

// Empty slots are skipped. Drama, thriller, horror and scifi yield three entries; every other
// genre, including the fall-back, yields two.
std::vector<std::string_view> comparableTitles(std::string_view genre) {
    std::vector<std::string_view> out;
    for (const std::string_view title : rowFor(kComps, genre).titles)
        if (!title.empty()) out.push_back(title);
    return out;
}

// Each of the three lines is filled separately, so whichever slot holds {T} receives the title. An
// empty title just removes the marker: "{T}: move or die." becomes ": move or die."
std::array<std::string, 3> taglines(std::string_view genre, std::string_view title) {
    const auto& lines = rowFor(kTaglines, genre).lines;
    return {withTitle(lines[0], title), withTitle(lines[1], title), withTitle(lines[2], title)};
}

}  // namespace orvex::core
