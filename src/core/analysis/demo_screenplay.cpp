/*
 * Holds the built-in demo screenplay as one constant and recognises it in a submitted text. The
 * comparison treats every line ending as LF, so a file saved on another platform still counts as
 * the demo.
 */
#include "core/analysis/demo_screenplay.hpp"

namespace orvex::core {

namespace {

// A raw string, so quotes and parentheses in the script need no escaping. The closing delimiter
// sits on its own line, which keeps the final line break in the text.
constexpr std::string_view kDemoText = R"DEMO(Title: The Ledger of the Sea
Author: ORVEX Demo
Draft date: 2026-07

INT. FISHING TRAWLER - WHEELHOUSE - NIGHT

Rain hammers the glass. MIRA VOSS (38), salt-hardened, fights the wheel. Lightning reveals the mountainous sea beyond the windshield.

MIRA
Hold together. Hold together.

Her brother DANIEL (33) braces in the hatch, soaked, a coil of line over his shoulder.

DANIEL
The pumps are losing!

EXT. NORTH ATLANTIC - TRAWLER DECK - NIGHT

A storm. Waves crash over the rail. Daniel fights across the deck, clipping his line. A crate tears loose and slams past him. He leaps clear -- barely.

INT. FISHING TRAWLER - WHEELHOUSE - NIGHT

Mira watches him through the glass, knuckles white.

MIRA
(to herself)
Not him too.

INT. HARBOR CHAPEL - DAY

Weeks later. Quiet. Mira sits alone in a pew. Candles burn. FATHER OKAFOR (60s) sits beside her.

FATHER OKAFOR
The sea gives a living. It keeps its own books on the cost.

MIRA
Then I want to see the ledger.

INT. FISHING TRAWLER - WHEELHOUSE - DAY

Calm water. Mira and Daniel run the coast. Gulls. Daniel studies a chart, then his sister.

DANIEL
The insurance won't cover a new hull. You know what would?

MIRA
Don't say it.

DANIEL
The wreck dive. The Castellan. She's sitting in ninety feet of water with a hold full of--

MIRA
Stories. She's full of stories.

EXT. THE CASTELLAN WRECK - UNDERWATER - DAY

Impossible blue. The great wreck looms out of the gloom, cathedral-scale, hull split, fish schooling through it like birds. Mira and Daniel descend in dive gear, dwarfed.

INT. THE CASTELLAN - CARGO HOLD - UNDERWATER - CONTINUOUS

Their lights sweep the flooded hold. Sealed crates. Daniel pries one open. Gold coins spill in slow motion, catching the beams.

EXT. HARBOR FESTIVAL - DUSK

The whole town. Hundreds of people, lanterns, music, a procession to the water. Mira moves through the crowd, watched by everyone, carrying something wrapped in oilcloth.

INT. HARBOR CHAPEL - NIGHT

Candles. Mira unwraps the oilcloth before Father Okafor: a ship's bell, green with the sea.

MIRA
The ledger's paid.
)DEMO";

}  // namespace

std::string_view demoScreenplay() {
    return kDemoText;
}

bool isDemoScreenplay(std::string_view text) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A CR LF pair is read as one LF and a lone CR as LF, so "A\r\nB" and "A\rB" both compare
        // as "A\nB".
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            c = '\n';
        }
        // The first byte that runs past the demo's end or differs from it ends the match.
        if (at >= kDemoText.size() || kDemoText[at] != c) return false;
        ++at;
    }
    // A text that stops partway through the demo does not match.
    return at == kDemoText.size();
}

}  // namespace orvex::core
