#pragma once
// Breakdown elements: the tagged items of a scene in the production categories a first AD
// breaks a script into (cast, background, stunts, props ...), and the numbered cast list.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/enum_json.hpp"

namespace orvex::core {

// Declaration order is the order of the boxes on a breakdown sheet and of every picker.
enum class ElementCategory {
    Cast,
    Background,
    Stunts,
    SpecialEffects,
    Props,
    Vehicles,
    Animals,
    Wardrobe,
    MakeupHair,
    SoundMusic,
    SpecialEquipment,
    VisualEffects,
    Greenery,
    SetDressing,
    Notes
};
// Wire names: "cast", "background", "stunts", "special-effects", "props", "vehicles", "animals",
// "wardrobe", "makeup-hair", "sound-music", "special-equipment", "visual-effects", "greenery",
// "set-dressing", "notes".
ORVEX_DECLARE_WIRE_ENUM(ElementCategory)

inline constexpr std::array<ElementCategory, 15> kElementCategories = {
    ElementCategory::Cast,
    ElementCategory::Background,
    ElementCategory::Stunts,
    ElementCategory::SpecialEffects,
    ElementCategory::Props,
    ElementCategory::Vehicles,
    ElementCategory::Animals,
    ElementCategory::Wardrobe,
    ElementCategory::MakeupHair,
    ElementCategory::SoundMusic,
    ElementCategory::SpecialEquipment,
    ElementCategory::VisualEffects,
    ElementCategory::Greenery,
    ElementCategory::SetDressing,
    ElementCategory::Notes};

// Where an element came from: the script's text (cues, action, flags), the scene's shots, its
// methodology, or the producer. Shot and methodology elements follow every re-plan.
enum class ElementOrigin { Script, Shots, Methodology, User };
// Wire names: "script", "shots", "methodology", "user".
ORVEX_DECLARE_WIRE_ENUM(ElementOrigin)

struct SceneElement {
    ElementCategory category = ElementCategory::Props;
    std::string name;
    std::string source;  // the text it was found in (or why it was suggested)
    ElementOrigin origin = ElementOrigin::Script;
    bool operator==(const SceneElement&) const = default;
};

// One line of the numbered cast list. `tier` is a cast band wire name.
struct CastMember {
    int number = 0;
    std::string name;
    std::string tier;
    int sceneCount = 0;
    int dialogueLines = 0;
    int firstSceneIndex = 0;
    bool operator==(const CastMember&) const = default;
};

// "Background/Extras", "Special Effects", "Makeup/Hair" ...
std::string_view elementCategoryLabel(ElementCategory category);
// The breakdown colour as "#rrggbb": cast red, background green, stunts orange, special effects
// blue, props violet, vehicles and animals pink, sound/music brown ...
std::string_view elementCategoryColour(ElementCategory category);

// clang-format off
#define ORVEX_FIELDS_SceneElement(F) F(category) F(name) F(source) F(origin)
#define ORVEX_FIELDS_CastMember(F) \
    F(number) F(name) F(tier) F(sceneCount) F(dialogueLines) F(firstSceneIndex)
// clang-format on

void to_json(Json& j, const SceneElement& v);
void from_json(const Json& j, SceneElement& v);
void to_json(Json& j, const CastMember& v);
void from_json(const Json& j, CastMember& v);

}  // namespace orvex::core
