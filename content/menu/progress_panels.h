#pragma once
// The main menu panels that spend coins: the car garage, the character roster, the upgrade
// shop, the theme shop and the level list. RegisterProgressPanels() adds them to the hub's
// registry in the order they need each other (the roster points at the garage, the upgrade
// shop at both, the level list at the roster); each panel also builds without the others.
//
// Object names the input timeline can press: garage "CarPrev", "CarNext", "CarBuy", "CarRent",
// "CarUpgrade", "CarStart", "CarDriver", "CarBack"; roster "CharacterPrev",
// "CharacterNext", "CharacterBuy", "CharacterRent", "CharacterVideo", "CharacterSelect",
// "CharacterCar"; upgrade shop "EngineUpgrade", "SuspensionUpgrade", "FuelUpgrade",
// "SpeedUpgrade", "Wheel<n>", "Paint<n>", "Assistance", "UpgradeStart", "UpgradeBack";
// theme shop "Theme0".."Theme3", their price buttons "ButtonSamosa" and try buttons
// "ThemeTry1".."ThemeTry3"; level list "LevelButton0".."LevelButton5", "LevelBack".

#include "content/menu/menu_panels.h"

namespace content {

/// Registers the five panels (idempotent: a second call replaces the builders).
void RegisterProgressPanels();

game::ScreenItem* BuildGaragePanel(MenuParts& parts);
game::ScreenItem* BuildRosterPanel(MenuParts& parts);
game::ScreenItem* BuildUpgradePanel(MenuParts& parts);
game::ScreenItem* BuildThemePanel(MenuParts& parts);
game::ScreenItem* BuildLevelPanel(MenuParts& parts);

}  // namespace content
