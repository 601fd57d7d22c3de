#pragma once
// The race scene's panel switcher: shows one race screen at a time and remembers where
// the coin store was opened from.

#include <vector>

#include "engine/core/component.h"
#include "game/shell/screen_item.h"

namespace game {

class LevelCanvasControl : public engine::Component {
  public:
    engine::Ref<ScreenItem> gamePlayGRP, pauseGRP, signinGRP, gameOver, oOF_CrashGRP, lostGRP,
        winMenuGRP, imageCrselectedBackGround, shopGRP;
    std::vector<engine::Ref<ScreenItem>> allScreens;
    bool pauseOn = false, gameOverOn = false;

    void ShowGamePlay() { ShowScreen(gamePlayGRP, false); }
    void PauseGRP() { ShowScreen(pauseGRP, false); }
    void GameOver() { ShowScreen(gameOver, false); }
    void SigninGRP() { ShowScreen(signinGRP, false); }
    void OOF_CrashGRP() { ShowScreen(oOF_CrashGRP, false); }
    void LostGRP() { ShowScreen(lostGRP, false); }
    void WinMenuGRP() { ShowScreen(winMenuGRP, false); }
    void ImageCrselectedBackGround() { ShowScreen(imageCrselectedBackGround, false); }
    void ShowShop();
    void CloseShop();

    void OnStarted() override;

  private:
    void ShowScreen(const engine::Ref<ScreenItem>& screen, bool isOverlay);
    void HideAllScreenInstant();
    /// The driving HUD was up under the pause menu when the store opened (the store hides
    /// every other screen); closing the store puts it back.
    bool hudUnderShop_ = false;
};

}  // namespace game
