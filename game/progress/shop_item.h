#pragma once
// One theme of the theme shop (item i stands for theme i + 1), as set on the shop.

#include <string>

#include "engine/core/object.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

struct ShopItem {
    /// The theme's button; its children "ButtonSamosa" (price button) and
    /// "ButtonSamosa/ButtonSamosa" (price label) show the price while it is locked.
    engine::Ref<engine::SceneObject> itemButton;
    /// 0 or less locked, above 0 open; loaded from the `levelPrefsName` key.
    int lockState = 0;
    int ID = 0;
    int costToUnlock = 100;
    engine::Ref<engine::SceneObject> lockIcon;
    /// Key word of the theme's open flag ("Town"); + "Unlock" is its owned flag.
    std::string levelPrefsName = "LevelName";
    /// The video try button: shown while locked, usable while a video is available.
    engine::Ref<engine::SceneObject> tryButton;
    /// The best score and its heading, shown only while open.
    engine::Ref<engine::Text> bestScoreTXT, bestScoreHeadingTXT;
};

}  // namespace game
