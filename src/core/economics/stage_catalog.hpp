#pragma once
// The built-in catalog of LED-volume stages the shortlist is scored against.

#include <span>
#include <string>
#include <string_view>

#include "core/analysis/records.hpp"
#include "core/common/enum_json.hpp"

namespace orvex::core {

// Camera-tracking system of a stage.
enum class TrackingSystem { Mosys, Stype, ViveMars, Optitrack };
// Media server driving the wall.
enum class MediaServer { UeNative, Disguise, Pixera, Smode };
// Real-time engine support included with the stage.
enum class UeSupport { FullTeam, OperatorOnly, None };

// Wire names: "mosys", "stype", "vive-mars", "optitrack"; "ue-native", "disguise", "pixera",
// "smode"; "full-team", "operator-only", "none".
ORVEX_DECLARE_WIRE_ENUM(TrackingSystem)
ORVEX_DECLARE_WIRE_ENUM(MediaServer)
ORVEX_DECLARE_WIRE_ENUM(UeSupport)

// The LED wall, in metres, degrees of arc and millimetres of pitch.
struct StageWall {
    double widthM = 0;
    double heightM = 0;
    double curveDeg = 0;
    bool ceilingPanel = false;
    double pixelPitchMm = 0;
    bool operator==(const StageWall&) const = default;
};

struct StageOption {
    std::string id;  // "stg_" + short code
    std::string name;
    std::string city;
    std::string region;  // Region code
    StageWall wall;
    FloorSize floorM;  // usable floor, metres
    TrackingSystem tracking = TrackingSystem::Mosys;
    MediaServer mediaServer = MediaServer::UeNative;
    UeSupport ueSupport = UeSupport::None;
    std::int64_t dayRate = 0;      // US dollars per shoot day
    std::int64_t prepDayRate = 0;  // US dollars per prep day
    int minDays = 0;               // minimum booking in days
    bool includesBrainBar = false;
    bool carCapable = false;
    std::string notes;
    std::string source;      // provenance of the listing
    std::string verifiedAt;  // YYYY-MM-DD
    bool operator==(const StageOption&) const = default;
};

// Provenance of every built-in listing.
inline constexpr std::string_view kStageFeedSource = "feed:VS-2026.07";

// The ten built-in stages in catalog order (the order breaks ranking ties).
std::span<const StageOption> stageCatalog();

// The catalog entry with the given id; nullptr when there is none.
const StageOption* findStage(std::string_view id);

// Field lists in wire order (serialisers and the interface's generated types share them).
#define ORVEX_FIELDS_StageWall(F) F(widthM) F(heightM) F(curveDeg) F(ceilingPanel) F(pixelPitchMm)
// clang-format off
#define ORVEX_FIELDS_StageOption(F)                                                        \
    F(id)                                                                                  \
    F(name)                                                                                \
    F(city) F(region) F(wall) F(floorM) F(tracking) F(mediaServer) F(ueSupport) F(dayRate) \
        F(prepDayRate) F(minDays) F(includesBrainBar) F(carCapable) F(notes) F(source)     \
            F(verifiedAt)
// clang-format on

ORVEX_DECLARE_JSON(StageWall)
ORVEX_DECLARE_JSON(StageOption)

}  // namespace orvex::core
