#pragma once
// One level button of the level list: its padlock, its stars and its global level number.

#include "engine/core/component.h"

namespace game {

class LevelLockData : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> lockObject;
    /// The star display; its stars are the children
    /// "VerticalLayoutGRPLevel/LevelStarFillGRP/1" .. "/3" (their parent is the star group).
    engine::Ref<engine::SceneObject> bestScoreObject;
    /// The button's level: its position in the theme while the stars are shown, its global
    /// level once the list has added the theme's offset.
    int levelNo = 0;

    /// Shows the stars stored for this button's level of theme `themeId`: none for 0, the
    /// first n of the three for n = 1..3; any other value changes nothing.
    void ShowStars(int themeId);
    /// Opens this level and selects it ("SelectedLevel" = levelNo).
    void UnlockLevel();
};

}  // namespace game
