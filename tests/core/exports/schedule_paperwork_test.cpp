// The schedule's paperwork laid out from a small hand-made schedule: the day-by-day list, the
// day-out-of-days rows and the stripboard's strips, checked cell by cell against the schedule.
#include "core/exports/schedule_paperwork.hpp"

#include <gtest/gtest.h>

#include "core/schedule/schedule.hpp"

namespace orvex::core {
namespace {

// Holds everything the schedule exporters read. inputs() passes an empty moment and the schedule's
// address, so the Fixture must outlive the inputs it returns.
struct Fixture {
    Project project;
    Breakdown breakdown;
    MethodologyPlan plan;
    Schedule schedule;
    PaperworkInputs inputs() const { return {&project, &breakdown, &plan, {}, &schedule}; }
};

// Builds a scene whose id is "sc_" plus its index, matching the ids the schedule days list. Each
// cast name becomes a Cast element from the script, kept in the order given.
Scene sceneOf(int index, IntExt ie, TimeOfDay tod, std::string location, int eighths,
              std::vector<std::string> cast) {
    Scene s;
    s.id = "sc_" + std::to_string(index);
    s.index = index;
    s.intExt = ie;
    s.timeOfDay = tod;
    s.location = std::move(location);
    s.pageEighths = eighths;
    for (std::string& name : cast)
        s.elements.push_back({ElementCategory::Cast, std::move(name), "", ElementOrigin::Script});
    return s;
}

// Four days: a practical day at two locations, a night, then after the rest day two wall days
// that shoot the ship scene in two parts.
Fixture fixture() {
    Fixture f;
    f.project.title = "Harbour";
    // Scene 1 lists OTTO before MIRA, so the exports must sort cast numbers rather than follow
    // element order.
    f.breakdown.scenes = {sceneOf(1, IntExt::Int, TimeOfDay::Day, "KITCHEN", 11, {"OTTO", "MIRA"}),
                          sceneOf(2, IntExt::Ext, TimeOfDay::Day, "PIER", 4, {"MIRA"}),
                          sceneOf(3, IntExt::Ext, TimeOfDay::Night, "PIER", 8, {"JON", "MIRA"}),
                          sceneOf(4, IntExt::Int, TimeOfDay::Night, "SHIP", 20, {"OTTO"})};
    // The numbers given here are the ones the exports print: MIRA is 1, OTTO is 2, JON is 3.
    f.breakdown.cast = {
        {1, "MIRA", "lead", 2, 0, 1}, {2, "OTTO", "lead", 2, 0, 1}, {3, "JON", "day", 1, 0, 3}};
    for (const Scene& s : f.breakdown.scenes) {
        ScenePlan p;
        p.sceneId = s.id;
        // Only the ship scene is planned as Volume; the rest are Practical, and the strips print
        // these names.
        p.recommended = s.index == 4 ? Methodology::Volume : Methodology::Practical;
        f.plan.scenes.push_back(p);
    }
    // Makes a shooting day from its number, kind, scene ids in shooting order, eighths, hours, and
    // the night and after-rest flags.
    auto day = [](int n, ShootDayKind kind, std::vector<std::string> ids, int eighths, double hours,
                  bool night, bool afterRest) {
        ShootDay d;
        d.number = n;
        d.kind = kind;
        d.sceneIds = std::move(ids);
        d.pageEighths = eighths;
        d.hours = hours;
        d.night = night;
        d.afterRest = afterRest;
        return d;
    };
    // Day 1 shoots scene 2 before scene 1, and rows and strips follow that order. Its 15 eighths
    // are scene 2's 4 plus scene 1's 11.
    f.schedule.days = {day(1, ShootDayKind::Practical, {"sc_2", "sc_1"}, 15, 11.5, false, false),
                       day(2, ShootDayKind::Practical, {"sc_3"}, 8, 6, true, false),
                       day(3, ShootDayKind::Wall, {"sc_4"}, 12, 12, false, true),
                       day(4, ShootDayKind::Wall, {"sc_4"}, 8, 8, false, false)};
    // Each part holds the scene id, the part number, the part count and the eighths shot that day.
    // Day 3 takes 12 of scene 4's 20 eighths and day 4 takes the other 8.
    f.schedule.days[2].parts = {{"sc_4", 1, 2, 12}};
    f.schedule.days[3].parts = {{"sc_4", 2, 2, 8}};
    // The day-out-of-days rows are supplied ready-made: number, name, one code per day, then the
    // work and hold counts. The exporter prints them as given.
    f.schedule.dayOutOfDays = {{1, "MIRA", {"SW", "WF", "", ""}, 2, 0},
                               {2, "OTTO", {"SW", "H", "W", "WF"}, 3, 1},
                               {3, "JON", {"", "SWF", "", ""}, 1, 0}};
    return f;
}

TEST(SchedulePaperwork, ShootingDaysListEachDayWithOffsetScenesPagesCastAndLocations) {
    const Fixture f = fixture();
    // Date offsets run 0 and 1, then 3, because of the rest before day 3, then 4. Pages come from
    // each day's eighths, so 15 reads "1 7/8". Cast is the sorted, deduplicated numbers of the
    // day's scenes. Locations join with "; " in shooting order.
    const std::vector<std::vector<std::string>> expected{
        {"Day", "Date Offset", "Scenes", "Pages", "Cast", "Location"},
        {"1", "0", "2, 1", "1 7/8", "1, 2", "PIER; KITCHEN"},
        {"2", "1", "3", "1", "1, 3", "PIER"},
        {"3", "3", "4 pt 1/2", "1 4/8", "2", "SHIP"},  // the rest day before day 3 counts
        {"4", "4", "4 pt 2/2", "1", "2", "SHIP"}};
    EXPECT_EQ(shootingDayRows(f.inputs()), expected);
    // Cells that contain a comma, such as "2, 1", are quoted. "PIER; KITCHEN" is not, since a
    // semicolon needs no quoting.
    EXPECT_EQ(
        *paperworkCsv(PaperworkKind::ShootingDaysCsv, f.inputs()),
        "Day,Date Offset,Scenes,Pages,Cast,Location\r\n1,0,\"2, 1\",1 7/8,\"1, 2\",PIER; "
        "KITCHEN\r\n2,1,3,1,\"1, 3\",PIER\r\n3,3,4 pt 1/2,1 4/8,2,SHIP\r\n4,4,4 pt 2/2,1,2,SHIP\r\n");
}

TEST(SchedulePaperwork, DayOutOfDaysHasACodePerDayAndTheTotals) {
    const Fixture f = fixture();
    const std::string csv = *paperworkCsv(PaperworkKind::DayOutOfDaysCsv, f.inputs());
    // There is one Day column per schedule day, then Work and Hold. An empty code prints as an
    // empty cell.
    EXPECT_EQ(csv,
              "Number,Name,Day 1,Day 2,Day 3,Day 4,Work,Hold\r\n"
              "1,MIRA,SW,WF,,,2,0\r\n2,OTTO,SW,H,W,WF,3,1\r\n3,JON,,SWF,,,1,0\r\n");
    // The PDF kind has no CSV form.
    EXPECT_FALSE(paperworkCsv(PaperworkKind::DayOutOfDaysPdf, f.inputs()).has_value());
}

TEST(SchedulePaperwork, StripsPrintDayOrNightAsTheBreakdownSheetsDo) {
    // The pier night scene continues into scene 2; the kitchen scene's heading names no time.
    Fixture f = fixture();
    f.breakdown.scenes[0].timeOfDay = TimeOfDay::Unknown;
    f.breakdown.scenes[1].timeOfDay = TimeOfDay::Continuous;
    f.breakdown.scenes[2].timeOfDay = TimeOfDay::Night;
    // After the swap the breakdown order is sc_1, sc_3, sc_2, sc_4. Continuous scene 2 now follows
    // the night scene 3 in script order, even though it shoots first on day 1.
    std::swap(f.breakdown.scenes[1], f.breakdown.scenes[2]);
    const auto days = stripboardDays(f.inputs());
    const std::vector<std::string> sheets = sceneDayNights(f.breakdown);
    ASSERT_EQ(days.at(0).strips.size(), 2u);
    EXPECT_EQ(days[0].strips[0].dayNight, "NIGHT");  // scene 2 carries on the night before it
    EXPECT_EQ(days[0].strips[1].dayNight, "");       // the kitchen: nothing printed, not UNKNOWN
    EXPECT_EQ(days[1].strips.at(0).dayNight, "NIGHT");
    // sceneDayNights has one entry per scene in breakdown order; the strips print the same word
    // for each scene.
    EXPECT_EQ(sheets, (std::vector<std::string>{"", "NIGHT", "NIGHT", "NIGHT"}));
}

TEST(SchedulePaperwork, StripsFollowTheDaysInShootingOrder) {
    const Fixture f = fixture();
    const auto days = stripboardDays(f.inputs());
    ASSERT_EQ(days.size(), 4u);
    // The break line gives day number, kind, pages and hours to one decimal, joined by middle
    // dots. Exactly 8 eighths reads "1 page", singular.
    EXPECT_EQ(days[0].breakText,
              "End of Day 1 \u00b7 Practical \u00b7 1 7/8 pages \u00b7 11.5 hours");
    EXPECT_EQ(days[1].breakText, "End of Day 2 \u00b7 Practical \u00b7 1 page \u00b7 6.0 hours");
    EXPECT_EQ(days[2].breakText, "End of Day 3 \u00b7 Wall \u00b7 1 4/8 pages \u00b7 12.0 hours");
    ASSERT_EQ(days[0].strips.size(), 2u);
    const StripboardStrip& pier = days[0].strips[0];
    EXPECT_EQ(pier.sceneNumber, 2);
    const StripboardStrip& kitchen = days[0].strips[1];
    EXPECT_EQ(kitchen.sceneNumber, 1);
    EXPECT_EQ(kitchen.cast, "1, 2");  // ascending, whatever the element order
    // Scene 1's 11 eighths read "1 3/8".
    EXPECT_EQ(kitchen.length, "1 3/8");
    EXPECT_EQ(kitchen.intExt, "INT");
    EXPECT_EQ(kitchen.dayNight, "DAY");
    EXPECT_EQ(kitchen.methodology, "Practical");
    EXPECT_FALSE(kitchen.wall);
    const StripboardStrip& ship = days[2].strips.at(0);
    EXPECT_TRUE(ship.wall);
    EXPECT_EQ(ship.methodology, "Volume");
    EXPECT_EQ(ship.location, "SHIP");
    // The ship scene in its two parts, each with the eighths its day shoots.
    EXPECT_EQ(ship.part, "pt 1/2");
    EXPECT_EQ(ship.length, "1 4/8");
    EXPECT_EQ(days[3].strips.at(0).part, "pt 2/2");
    EXPECT_EQ(days[3].strips.at(0).length, "1");
    EXPECT_EQ(kitchen.part, "");
    // The industry colours.
    EXPECT_EQ(kitchen.colour, StripColour::IntDay);
    EXPECT_EQ(pier.colour, StripColour::ExtDay);
    EXPECT_EQ(days[1].strips.at(0).colour, StripColour::ExtNight);
    EXPECT_EQ(ship.colour, StripColour::IntNight);
}

// With a null schedule there are no strips, the shooting-day rows are the header alone, and the
// day-out-of-days header has no Day columns.
TEST(SchedulePaperwork, WithoutAScheduleThePaperworkListsNoDays) {
    Fixture f = fixture();
    PaperworkInputs in = f.inputs();
    in.schedule = nullptr;
    EXPECT_TRUE(stripboardDays(in).empty());
    EXPECT_EQ(shootingDayRows(in).size(), 1u);
    EXPECT_EQ(dayOutOfDaysRows(in),
              (std::vector<std::vector<std::string>>{{"Number", "Name", "Work", "Hold"}}));
}

}  // namespace
}  // namespace orvex::core
