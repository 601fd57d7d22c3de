#pragma once
// The level list of the main menu: the six level buttons of the chosen theme with their
// padlocks and stars. The first level of a theme is always open; a locked level shows the
// lock message (holding the O key on a keyboard chooses it anyway, for testing).

#include <vector>

#include "engine/core/component.h"
#include "game/progress/menu_hub_link.h"

namespace engine {
class Animator;
}

namespace game {

class CharacterSelect;
class LevelLockData;

class LevelList : public engine::Component {
  public:
    /// The six level buttons, in order.
    std::vector<engine::Ref<LevelLockData>> totalLevelList;
    /// First global level of the shown theme.
    int defaultNum = 0;
    engine::Ref<CharacterSelect> characterSelect;
    /// The hub: told when a level was chosen.
    MenuHubLink characterSelection;
    /// Takes the trigger "COME" when a locked level is chosen.
    engine::Ref<engine::Animator> levelLockMessage;

    /// Shows the levels of theme `themeID` (0..3; another value is logged and shows theme 0)
    /// and selects its first level.
    void SetCurrentLevelList(int themeID);
    /// The level button at position `levelNum` was pressed.
    void SelectCurrentLevel(int levelNum);
    void SetLevelNumber(int levelNum);
};

}  // namespace game
