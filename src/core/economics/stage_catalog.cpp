/*
 * Holds the ten built-in stage listings and the lookups over them. stage() fills a StageOption
 * from positional arguments and stamps every listing with kStageFeedSource. buildCatalog lists the
 * entries, and stageCatalog builds them once into a function-local static on its first call.
 * findStage scans that static by id and returns a pointer into it, so the pointer stays valid for
 * the rest of the program. The file also binds the three stage enums to their wire names and emits
 * the JSON functions for StageWall and StageOption from the header's field lists.
 */
#include "core/economics/stage_catalog.hpp"

#include <array>

#include "core/common/member_count.hpp"

namespace orvex::core {

namespace {

// Each array follows its enum's declaration order in the header and matches the wire names listed
// there; keep the two in step when adding a value.
constexpr std::array<std::string_view, 4> kTrackingNames{"mosys", "stype", "vive-mars",
                                                         "optitrack"};
constexpr std::array<std::string_view, 4> kMediaServerNames{"ue-native", "disguise", "pixera",
                                                            "smode"};
constexpr std::array<std::string_view, 3> kUeSupportNames{"full-team", "operator-only", "none"};

using TS = TrackingSystem;
using MS = MediaServer;
using UE = UeSupport;

// Arguments are positional, and region comes before city, the reverse of the member order, so a
// swapped pair in a catalog entry still compiles. The source is not a parameter and is always
// kStageFeedSource.
StageOption stage(std::string id, std::string name, std::string region, std::string city,
                  StageWall wall, FloorSize floor, TS tracking, MS media, UE ue,
                  std::int64_t dayRate, std::int64_t prepDayRate, int minDays, bool brainBar,
                  bool car, std::string verifiedAt, std::string notes) {
    StageOption s;
    s.id = std::move(id);
    s.name = std::move(name);
    s.city = std::move(city);
    s.region = std::move(region);
    s.wall = wall;
    s.floorM = floor;
    s.tracking = tracking;
    s.mediaServer = media;
    s.ueSupport = ue;
    s.dayRate = dayRate;
    s.prepDayRate = prepDayRate;
    s.minDays = minDays;
    s.includesBrainBar = brainBar;
    s.carCapable = car;
    s.notes = std::move(notes);
    s.source = std::string(kStageFeedSource);
    s.verifiedAt = std::move(verifiedAt);
    return s;
}

// Built on first use, so that no other static initialiser can see it unbuilt.
// clang-format off
std::array<StageOption, 10> buildCatalog() {
    // Each entry gives, in order: id, name, region, city, and the wall as {width m, height m,
    // curve degrees, ceiling panel, pixel pitch mm}. These are followed by the floor, tracking,
    // media server, UE support, day rate, prep day rate, minimum days, brain bar, car capability,
    // verification date and notes. The number of entries must equal the 10 in this return type and
    // in stageCatalog's static array.
    return {
        stage("stg_atx01", "Hill Country Volume — Stage B", "us-south", "Austin, TX",
              {16, 5.5, 160, false, 2.3}, {12, 9}, TS::Mosys, MS::UeNative, UE::OperatorOnly,
              8500, 4200, 2, true, true, "2026-06-18",
              "Strong indie track record; UE operator included, bring your own TD for bespoke "
              "environments. Good car process package."),
        stage("stg_atl02", "Peachtree ICVFX — Volume 2", "us-south", "Atlanta, GA",
              {24, 7, 220, true, 1.9}, {18, 14}, TS::Stype, MS::Disguise, UE::FullTeam,
              26000, 13000, 3, true, true, "2026-06-30",
              "Full-service; in-house VAD can adapt marketplace environments in prep week. Ceiling "
              "panels for interactive top light."),
        stage("stg_alb01", "Rio Grande Virtual Stage", "us-west", "Albuquerque, NM",
              {14, 5, 150, false, 2.6}, {11, 8}, TS::ViveMars, MS::UeNative, UE::OperatorOnly,
              6200, 3000, 2, false, false, "2026-05-22",
              "Budget-friendly; NM incentive-eligible spend. Brain bar crewed separately. Best for "
              "dialogue-scale scenes."),
        stage("stg_la03", "Mission Road Volume — Main", "us-west", "Los Angeles, CA",
              {28, 8, 270, true, 1.7}, {22, 17}, TS::Stype, MS::Disguise, UE::FullTeam,
              44000, 21000, 3, true, true, "2026-07-01",
              "Flagship-adjacent. Union stage. Full previz-to-wall pipeline; loads external UE "
              "levels (nDisplay-ready)."),
        stage("stg_tor01", "Lakeshore Virtual Production", "canada", "Toronto, ON",
              {20, 6.5, 200, true, 2.1}, {15, 12}, TS::Optitrack, MS::Pixera, UE::FullTeam,
              17500, 8500, 2, true, true, "2026-06-11",
              "Ontario tax-credit eligible; strong for US productions banking the FX rate. "
              "Full team can own environments end-to-end."),
        stage("stg_lon01", "Thameside Volume — Stage 1", "uk", "London, UK",
              {26, 7.5, 240, true, 1.8}, {20, 15}, TS::Mosys, MS::Disguise, UE::FullTeam,
              38000, 18000, 4, true, true, "2026-06-25",
              "Major-market UK; AVEC-eligible spend. Deep episodic experience; premium "
              "calibration/moiré management."),
        stage("stg_prg01", "Vltava Virtual Stage", "eastern-eu", "Prague, CZ",
              {18, 6, 180, false, 2.3}, {14, 10}, TS::Stype, MS::Smode, UE::OperatorOnly,
              7800, 3600, 3, true, true, "2026-05-30",
              "Excellent value for EU-based or traveling productions; CZ incentive stack. "
              "English-speaking crew."),
        stage("stg_hyd01", "Deccan Wave Studios — LED 1", "india", "Hyderabad, IN",
              {22, 6.5, 210, true, 2}, {16, 12}, TS::Stype, MS::UeNative, UE::FullTeam,
              5400, 2600, 3, true, true, "2026-06-20",
              "Tier-1 Indian VP hub; exceptional rate-to-capability. In-house UE team experienced "
              "with mythological/period environments."),
        stage("stg_chi01", "Great Lakes Volume Co-op", "us-midwest", "Chicago, IL",
              {10, 4, 120, false, 2.8}, {8, 6}, TS::ViveMars, MS::UeNative, UE::None,
              2800, 1400, 1, false, false, "2026-04-15",
              "Micro co-op stage. Bring full brain bar + TD. Ideal for inserts, driving plates, "
              "window backings, tests."),
        stage("stg_syd01", "Harbour Virtual — Stage A", "australia-nz", "Sydney, AU",
              {21, 7, 230, true, 1.9}, {16, 13}, TS::Optitrack, MS::Disguise, UE::FullTeam,
              21000, 10000, 3, true, true, "2026-06-05",
              "Location Offset-eligible; strong water/beach environment library relevant to "
              "coastal scripts."),
    };
}
// clang-format on

}  // namespace

ORVEX_WIRE_ENUM_FUNCTIONS(TrackingSystem, kTrackingNames, "tracking system")
ORVEX_WIRE_ENUM_FUNCTIONS(MediaServer, kMediaServerNames, "media server")
ORVEX_WIRE_ENUM_FUNCTIONS(UeSupport, kUeSupportNames, "UE support level")

std::span<const StageOption> stageCatalog() {
    // The array is initialised once, on the first call. Later calls return a view of the same
    // array, which the pointers returned by findStage rely on.
    static const std::array<StageOption, 10> catalog = buildCatalog();
    return catalog;
}

const StageOption* findStage(std::string_view id) {
    // A linear scan in catalog order that returns the first match; the ten ids shown are all
    // distinct, so at most one can match. An unknown id gives nullptr, which callers must check
    // before dereferencing.
    for (const StageOption& s : stageCatalog())
        if (s.id == id) return &s;
    return nullptr;
}

// Serialisation follows the header's field-list macros, so a member left out of
// ORVEX_FIELDS_StageWall or ORVEX_FIELDS_StageOption does not reach the wire.
ORVEX_CHECK_FIELDS(StageWall, ORVEX_FIELDS_StageWall);
ORVEX_RECORD_JSON(StageWall, ORVEX_FIELDS_StageWall)
ORVEX_CHECK_FIELDS(StageOption, ORVEX_FIELDS_StageOption);
ORVEX_RECORD_JSON(StageOption, ORVEX_FIELDS_StageOption)

}  // namespace orvex::core
