/*
 * Pins the display strings built from codes and enums, and shows how unknown codes fall back.
 * Covered are regions, genres, formats, flags, union status, methodology texts and colours, camera
 * moves, and shot and environment labels.
 */
#include "core/analysis/labels.hpp"

#include <gtest/gtest.h>

#include <set>

namespace orvex::core {
namespace {

TEST(Labels, RegionsKnownAndUnknown) {
    const struct {
        const char* code;
        const char* label;
    } cases[] = {{"uk", "United Kingdom"},     {"australia-nz", "Australia / NZ"},
                 {"us-midwest", "US Midwest"}, {"south-africa", "South Africa"},
                 {"nordics", "Nordics"},       {"", ""}};
    // The empty code maps to an empty label.
    for (const auto& c : cases) EXPECT_EQ(regionLabel(c.code), c.label) << c.code;
}

// Genre codes split on hyphens and capitalise each word, including a non-ASCII first letter.
// genreLine puts the primary genre before a slash and joins subgenres with commas.
TEST(Labels, GenreLabelAndLine) {
    EXPECT_EQ(genreLabel("scifi"), "Scifi");
    EXPECT_EQ(genreLabel("dark-comedy"), "Dark Comedy");
    EXPECT_EQ(genreLabel("élan-noir"), "Élan Noir");
    EXPECT_EQ(genreLine("drama", {"thriller"}), "Drama / Thriller");
    EXPECT_EQ(genreLine("drama", {"thriller", "neo-noir"}), "Drama / Thriller, Neo Noir");
    EXPECT_EQ(genreLine("horror", {}), "Horror");
}

TEST(Labels, FormatLineAndFlags) {
    EXPECT_EQ(projectFormatLine(98, "feature"), "98-minute Feature");
    EXPECT_EQ(projectFormatLine(22, "short"), "22-minute Short");
    // flagLabel is upper case with spaces, while flagDisplayLabel is sentence case but keeps FX
    // capitalised.
    EXPECT_EQ(flagLabel(FlagCode::NightExterior), "NIGHT EXTERIOR");
    EXPECT_EQ(flagLabel(FlagCode::MinorOnSet), "MINOR ON SET");
    const std::pair<FlagCode, const char*> display[] = {
        {FlagCode::NightExterior, "Night exterior"},
        {FlagCode::PracticalFx, "Practical FX"},
        {FlagCode::MinorOnSet, "Minor on set"},
        {FlagCode::Stunt, "Stunt"},
    };
    for (const auto& [flag, label] : display) EXPECT_EQ(flagDisplayLabel(flag), label);
}

TEST(Labels, UnionStatus) {
    // A known code gets its full name. iatse-tier-two shows title-cased word by word, while
    // non-union keeps its hyphen.
    EXPECT_EQ(unionStatusLabel("sag-modified-lb"), "SAG-AFTRA Modified Low Budget");
    EXPECT_EQ(unionStatusLabel("non-union"), "Non-union");
    EXPECT_EQ(unionStatusLabel("iatse-tier-two"), "Iatse Tier Two");
}

TEST(Labels, MethodologyTexts) {
    EXPECT_EQ(methodologyShortLabel(Methodology::AiAssist), "AI Assist");
    EXPECT_EQ(methodologyLongLabel(Methodology::Hybrid),
              "hybrid (practical foreground + Unreal extension)");
    // Every methodology in display order needs a distinct colour, written as # and six lowercase
    // hex digits.
    std::set<std::string_view> colours;
    for (Methodology m : kMethodologyDisplayOrder) {
        const std::string_view colour = methodologyColour(m);
        EXPECT_TRUE(colours.insert(colour).second) << "shared colour " << colour;
        ASSERT_EQ(colour.size(), 7u);
        EXPECT_EQ(colour[0], '#');
        EXPECT_EQ(colour.find_first_not_of("0123456789abcdef", 1), std::string_view::npos);
    }
    // The override flag only appends a suffix to the same tooltip.
    EXPECT_EQ(methodologyTooltip(Methodology::Volume, false),
              "Shoot primarily on an LED volume stage");
    EXPECT_EQ(methodologyTooltip(Methodology::Volume, true),
              "Shoot primarily on an LED volume stage (manually overridden)");
}

// Unknown moves show their code unchanged and have no setup time, while every entry of
// kCameraMoves must have one.
TEST(Labels, CameraMoves) {
    EXPECT_EQ(moveLabel("vehicle-rig"), "Vehicle rig");
    EXPECT_EQ(moveLabel("pan-tilt"), "Pan / Tilt");
    EXPECT_EQ(moveLabel("cable-cam"), "cable-cam");  // unknown shows as itself
    EXPECT_EQ(moveSetupMinutes("crane"), 75);
    EXPECT_EQ(moveSetupMinutes("cable-cam"), std::nullopt);
    EXPECT_EQ(moveGripNote("drone"), "Drone package + pilot");
    for (auto move : kCameraMoves) EXPECT_TRUE(moveSetupMinutes(move).has_value()) << move;
}

TEST(Labels, ShotAndEnvironmentTexts) {
    // Friction is a double, so it is compared within a few ulps rather than exactly.
    EXPECT_DOUBLE_EQ(complexityFriction(ShotComplexity::Hero), 0.28);
    EXPECT_EQ(complexityLabel(ShotComplexity::Complex), "Complex");
    EXPECT_EQ(vfxNeedLabel(VfxNeed::None), "None (in-camera)");
    EXPECT_EQ(lightingPresetLabel(LightingPreset::LowKey), "Low-key / noir");
    EXPECT_EQ(environmentLabel(EnvironmentClass::Impossible), "Impossible / fantastical");
}

}  // namespace
}  // namespace orvex::core
