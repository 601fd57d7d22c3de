#pragma once
// The race scene's panel switcher: shows one race screen at a time and remembers where
// the coin store was opened from.

#include <vector>

#include "engine/core/component.h"

namespace game {

/// A screen that can be shown and hidden; animated screens use the bool "COME".
class ScreenItem : public engine::Component {
  public:
    void Show();
    /// Hides the screen: `mode` 1 at once, 2 clears "COME" and deactivates it 2 s of real
    /// time later.
    void Hide(int mode, bool instant);
    bool shown() const { return gameObject().activeSelf(); }

  private:
    engine::Routine HideLater();
};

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
};

}  // namespace game
