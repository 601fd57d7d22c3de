#pragma once
// What the progress panels of the menu being built know of each other (weak handles: a
// panel left out of the menu reads as null, and so does one of an earlier menu scene).

#include <memory>

#include "content/menu/garage_preview.h"
#include "engine/core/object.h"

namespace engine {
struct Material;
class SceneObject;
}  // namespace engine

namespace game {
class CharacterSelect;
class ItemSelect;
class LevelList;
class RCGShop;
class Upgrade;
}  // namespace game

namespace content::progress {

struct PanelsBuilt {
    engine::Ref<game::ItemSelect> garage;
    engine::Ref<engine::SceneObject> garagePanel;
    engine::Ref<game::CharacterSelect> roster;
    engine::Ref<game::Upgrade> upgrade;
    engine::Ref<engine::SceneObject> upgradePanel;
    engine::Ref<game::RCGShop> shop;
    engine::Ref<game::LevelList> levels;
    GaragePreview preview;
};

/// The panels built so far for the current menu.
PanelsBuilt& Built();

/// The garage preview world of the current menu, built on first use.
const GaragePreview& Preview();

/// The dark look of a locked car or driver (shared by the panels).
std::shared_ptr<engine::Material> LockedLook();
std::shared_ptr<engine::Material> NormalLook();

}  // namespace content::progress
