#pragma once
// The shooting schedule's paperwork: the stripboard (strips by shoot day, with day breaks), the
// day-out-of-days and the day-by-day list of shoot days. The CSV files are laid out here; the
// stripboard and day-out-of-days PDFs are drawn by the host from the days and rows built here.
// They print the schedule the paperwork inputs carry (the project's, with the producer's edits).

#include <string>
#include <vector>

#include "core/exports/paperwork.hpp"

namespace orvex::core {

// A strip's colour, as stripboards colour them: INT day white, EXT day yellow, INT night blue,
// EXT night green. INT/EXT counts as EXT; only NIGHT counts as night.
enum class StripColour { IntDay, ExtDay, IntNight, ExtNight };
StripColour stripColourOf(const Scene& scene);

struct StripboardStrip {
    int sceneNumber = 0;
    std::string intExt;
    std::string dayNight;
    std::string location;
    std::string length;       // eighthsText of what the day shoots of the scene
    std::string part;         // "pt 1/2" for a scene continued over days, else ""
    std::string cast;         // cast numbers, ascending ("1, 2, 5")
    std::string methodology;  // short label ("Volume")
    StripColour colour = StripColour::IntDay;
    bool wall = false;
};

struct StripboardDay {
    int number = 0;
    std::string breakText;  // "End of Day 3 · Wall · 5 3/8 pages · 11.5 hours"
    std::vector<StripboardStrip> strips;
};

std::vector<StripboardDay> stripboardDays(const PaperworkInputs& in);

// Shoot days after the first, counting the rest days before them (day 1 is 0).
std::vector<int> dateOffsetsOf(const Schedule& schedule);

// First row the header: Number, Name, Day 1 … Day N, Work, Hold.
std::vector<std::vector<std::string>> dayOutOfDaysRows(const PaperworkInputs& in);
// First row the header: Day, Date Offset, Scenes ("12, 14 pt 1/2"), Pages, Cast, Location.
std::vector<std::vector<std::string>> shootingDayRows(const PaperworkInputs& in);

}  // namespace orvex::core
