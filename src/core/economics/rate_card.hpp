/*
 * Defines the shape of the rate card that prices budgets and one built-in instance of it, plus the
 * budget department enum and its string conversions. The card groups US-dollar figures by kind:
 * crew day rates, stage rates per volume tier, virtual-art, AI-assist, practical, post and cast
 * rates, and percentage uplifts. Per-tier entries sit in fixed arrays indexed by the tier enum's
 * value, so the enum's declaration order and the array order must agree. kDepartments lists every
 * Department in declaration order for code that walks all departments.
 */
#pragma once
// The built-in rate card every budget is priced on, and the budget departments.

#include <array>
#include <optional>
#include <string_view>

#include "core/analysis/records.hpp"

namespace orvex::core {

// ---------------------------------------------------------------------------------------------
// Rate card (US dollars)

struct CrewDayRates {
    // Dollars per crew day for each role; no member has a default, so any member left out of an
    // initialiser becomes 0.
    double lineProducer;
    double firstAD;
    double dp;
    double cameraOp;
    double firstAC;
    double gaffer;
    double keyGrip;
    double swing;
    double productionDesigner;
    double artDirector;
    double setDresser;
    double wardrobeSup;
    double hmuKey;
    double soundMixer;
    double boomOp;
    double scripty;
    double locationManager;
    double driver;
    double stuntCoordinator;
    double vpSupervisor;
    double ueTechnicalDirector;
    double brainBarOperator;
    double trackingTech;
    double mediaServerOp;
};

// Declaration order is the order of the tiers from smallest to largest.
enum class VolumeTier { Micro, MidMarket, Major, Flagship };

// Card keys: "micro", "midMarket", "major", "flagship".
std::string_view toString(VolumeTier tier);
// The tier keys in declaration order; the argument only selects the overload.
std::span<const std::string_view> namesOf(VolumeTier);

// label is display text; shootDay and prepDay are the tier's day rates for shooting and for prep,
// such as 9,500 and 4,500 for the mid-market tier.
struct VolumeRates {
    std::string_view label;
    double shootDay;
    double prepDay;
};

struct VadRates {
    double marketplaceAdapt;
    double bespokeEnvironment;
    double heroSetPiece;
};

struct AiAssistRates {
    double setExtensionPerShot;
    double crowdTilePerShot;
    double cleanupPerShot;
};

struct PracticalRates {
    double locationFeeDay;
    double permitPerLocation;
    double companyMove;
    double stageBuildPerSceneEighth;
    // Percentages are held as whole figures such as 30 and 6, not as fractions like 0.30.
    double nightPremiumPct;
    double weatherRiskPct;
};

struct PostRates {
    double vfxShotSimple;
    double vfxShotComplex;
    double editorialWeek;
    double soundMixFlatPerMin;
    double colorFlatPerMin;
    // Same percent form: 2.2 here, and 22 for fringes and 4.5 for insurance and legal on the card.
    double musicAllowPct;
};

struct CastRates {
    double leadWeek;
    double supportWeek;
    double dayPlayerDay;
};

// kRateCard is the one instance declared here; because it is constexpr, its figures are fixed at
// compile time.
struct RateCard {
    std::string_view version;
    std::string_view region;
    CrewDayRates crewDay;
    // Entry i belongs to the tier whose value is i: Micro, MidMarket, Major and Flagship, in that
    // order.
    std::array<VolumeRates, 4> volume;  // indexed by VolumeTier
    VadRates vad;
    AiAssistRates aiAssist;
    PracticalRates practical;
    PostRates post;
    // Four entries, one for each CastTier value in declaration order; kRateCard fills a lead-week,
    // support-week and day-player-day rate for each.
    std::array<CastRates, 4> cast;  // indexed by CastTier
    double fringesPct;
    double insuranceLegalPct;
    PagesPerDay pagesPerDay;

    // The enum value is used as the index with no range check, so only the four declared tiers are
    // valid; MidMarket reads entry 1, which is 9,500 a shoot day and 4,500 a prep day.
    const VolumeRates& volumeRates(VolumeTier tier) const {
        return volume[static_cast<std::size_t>(tier)];
    }
    // Indexed the same way by CastTier; value 0 reads 2,400, 1,500 and 250.
    const CastRates& castRates(CastTier tier) const { return cast[static_cast<std::size_t>(tier)]; }
};

// The card "RC-2026.07" (us-south). locationManager, heroSetPiece and cleanupPerShot are carried
// for reference and priced by no budget line.
inline constexpr RateCard kRateCard{
    .version = "RC-2026.07",
    .region = "us-south",
    .crewDay = {.lineProducer = 1100,
                .firstAD = 900,
                .dp = 1500,
                .cameraOp = 750,
                .firstAC = 650,
                .gaffer = 750,
                .keyGrip = 700,
                .swing = 450,
                .productionDesigner = 900,
                .artDirector = 700,
                .setDresser = 500,
                .wardrobeSup = 600,
                .hmuKey = 650,
                .soundMixer = 800,
                .boomOp = 500,
                .scripty = 600,
                .locationManager = 700,
                .driver = 450,
                .stuntCoordinator = 1200,
                .vpSupervisor = 1500,
                .ueTechnicalDirector = 1200,
                .brainBarOperator = 800,
                .trackingTech = 725,
                .mediaServerOp = 850},
    .volume = {{{"Community / micro stage", 3500, 1800},
                {"Secondary-market mid stage", 9500, 4500},
                {"Major-market full-service stage", 28000, 14000},
                {"Flagship large-format w/ UE team", 62000, 30000}}},
    .vad = {.marketplaceAdapt = 5500, .bespokeEnvironment = 22000, .heroSetPiece = 13000},
    .aiAssist = {.setExtensionPerShot = 380, .crowdTilePerShot = 560, .cleanupPerShot = 150},
    .practical = {.locationFeeDay = 3200,
                  .permitPerLocation = 650,
                  .companyMove = 11000,
                  .stageBuildPerSceneEighth = 900,
                  .nightPremiumPct = 30,
                  .weatherRiskPct = 6},
    .post = {.vfxShotSimple = 900,
             .vfxShotComplex = 4200,
             .editorialWeek = 3200,
             .soundMixFlatPerMin = 380,
             .colorFlatPerMin = 210,
             .musicAllowPct = 2.2},
    .cast = {{{2400, 1500, 250}, {6500, 3200, 450}, {32000, 6000, 750}, {45000, 18000, 1050}}},
    .fringesPct = 22,
    .insuranceLegalPct = 4.5,
    .pagesPerDay = kPagesPerDay,
};

// ---------------------------------------------------------------------------------------------
// Budget departments, in their fixed order (the order of every department list and table).

enum class Department {
    // Enumerator values 0 to 22 index the key and label tables and set the order of the ledger's
    // DepartmentAmounts maps.
    AtlStory,
    AtlProducers,
    AtlDirector,
    AtlCast,
    ProdStaff,
    Camera,
    GripElectric,
    ArtSet,
    Wardrobe,
    Hmu,
    Sound,
    Locations,
    Transport,
    StuntsSfx,
    VirtualProduction,
    PostEditorial,
    PostSound,
    PostColor,
    PostVfx,
    Music,
    InsuranceLegal,
    MarketingDeliverables,
    Contingency
};

// All 23 departments in declaration order, for loops that must cover every department.
inline constexpr std::array<Department, 23> kDepartments = {Department::AtlStory,
                                                            Department::AtlProducers,
                                                            Department::AtlDirector,
                                                            Department::AtlCast,
                                                            Department::ProdStaff,
                                                            Department::Camera,
                                                            Department::GripElectric,
                                                            Department::ArtSet,
                                                            Department::Wardrobe,
                                                            Department::Hmu,
                                                            Department::Sound,
                                                            Department::Locations,
                                                            Department::Transport,
                                                            Department::StuntsSfx,
                                                            Department::VirtualProduction,
                                                            Department::PostEditorial,
                                                            Department::PostSound,
                                                            Department::PostColor,
                                                            Department::PostVfx,
                                                            Department::Music,
                                                            Department::InsuranceLegal,
                                                            Department::MarketingDeliverables,
                                                            Department::Contingency};

// Key ("ATL_STORY", "VIRTUAL_PRODUCTION", ...).
std::string_view toString(Department department);
// The 23 department keys, each at the position of its enumerator's value.
std::span<const std::string_view> namesOf(Department);
// Label ("Story & Rights", "Virtual Production", ...).
std::string_view departmentLabel(Department department);
// Returns no value for a key outside the department table.
std::optional<Department> departmentFromKey(std::string_view key);

// Writes and reads a Department as its key string; reading an unknown key throws
// std::invalid_argument.
void to_json(Json& j, Department v);
void from_json(const Json& j, Department& v);

}  // namespace orvex::core
