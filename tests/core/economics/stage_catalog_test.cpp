/*
 * Checks the fixed stage catalog: its ten entries in a set order with a shared source tag, lookup
 * by id, one entry's every field, and the JSON form. The JSON must keep a fixed key order, write
 * enums under hyphenated wire names, and round-trip every entry without loss. An enum wire name it
 * does not know must make decoding throw.
 */
#include "core/economics/stage_catalog.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/common/json.hpp"

namespace orvex::core {
namespace {

TEST(StageCatalog, HoldsTheTenStagesInCatalogOrder) {
    const char* ids[] = {"stg_atx01", "stg_atl02", "stg_alb01", "stg_la03",  "stg_tor01",
                         "stg_lon01", "stg_prg01", "stg_hyd01", "stg_chi01", "stg_syd01"};
    const auto catalog = stageCatalog();
    // ASSERT rather than EXPECT, so the loop below never indexes past the shorter of the two
    // lists.
    ASSERT_EQ(catalog.size(), std::size(ids));
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        EXPECT_EQ(catalog[i].id, ids[i]);
        EXPECT_EQ(catalog[i].source, "feed:VS-2026.07") << ids[i];
        // The pointer equality holds only if stageCatalog yields a view onto the same storage
        // findStage searches; a fresh copy would never compare equal.
        EXPECT_EQ(findStage(ids[i]), &catalog[i]);
    }
    EXPECT_EQ(findStage("stg_none"), nullptr);
}

TEST(StageCatalog, EntryCarriesEveryListedValue) {
    const StageOption* s = findStage("stg_tor01");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "Lakeshore Virtual Production");
    EXPECT_EQ(s->city, "Toronto, ON");
    EXPECT_EQ(s->region, "canada");
    // StageWall's brace order matches its JSON keys: widthM, heightM, curveDeg, ceilingPanel,
    // pixelPitchMm.
    EXPECT_EQ(s->wall, (StageWall{20, 6.5, 200, true, 2.1}));
    EXPECT_EQ(s->floorM, (FloorSize{15, 12}));
    EXPECT_EQ(s->tracking, TrackingSystem::Optitrack);
    EXPECT_EQ(s->mediaServer, MediaServer::Pixera);
    EXPECT_EQ(s->ueSupport, UeSupport::FullTeam);
    EXPECT_EQ(s->dayRate, 17500);
    EXPECT_EQ(s->prepDayRate, 8500);
    EXPECT_EQ(s->minDays, 2);
    EXPECT_TRUE(s->includesBrainBar);
    EXPECT_TRUE(s->carCapable);
    EXPECT_EQ(s->verifiedAt, "2026-06-11");
    EXPECT_EQ(s->notes,
              "Ontario tax-credit eligible; strong for US productions banking the FX rate. Full "
              "team can own environments end-to-end.");
}

TEST(StageCatalog, JsonKeepsFieldOrderAndWireNamesAndRoundTrips) {
    const StageOption& s = *findStage("stg_alb01");
    const Json j = s;
    // The compact dump pins the exact key order, with source and verifiedAt last, and the enum
    // spellings used on the wire.
    EXPECT_EQ(dumpCompact(j),
              R"({"id":"stg_alb01","name":"Rio Grande Virtual Stage","city":"Albuquerque, NM",)"
              R"("region":"us-west","wall":{"widthM":14,"heightM":5,"curveDeg":150,)"
              R"("ceilingPanel":false,"pixelPitchMm":2.6},"floorM":{"width":11,"depth":8},)"
              R"("tracking":"vive-mars","mediaServer":"ue-native","ueSupport":"operator-only",)"
              R"("dayRate":6200,"prepDayRate":3000,"minDays":2,"includesBrainBar":false,)"
              R"("carCapable":false,"notes":"Budget-friendly; NM incentive-eligible spend. )"
              R"(Brain bar crewed separately. Best for dialogue-scale scenes.",)"
              R"("source":"feed:VS-2026.07","verifiedAt":"2026-05-22"})");
    for (const StageOption& entry : stageCatalog()) {
        // Round-trips each entry, so a field missed by either direction of the conversion fails
        // here.
        EXPECT_EQ(Json(entry).get<StageOption>(), entry) << entry.id;
    }
}

TEST(StageCatalog, UnknownWireNameIsRejected) {
    Json j = *findStage("stg_chi01");
    // An unknown value must fail loudly rather than fall back to some default enumerator.
    j["ueSupport"] = "partial";
    EXPECT_ANY_THROW(j.get<StageOption>());
}

}  // namespace
}  // namespace orvex::core
