#pragma once
// The boot scene's first-launch analytics: the splash event once per install, and the
// abandon event when the app is paused or closed during the boot.

#include <string>

#include "engine/core/component.h"

namespace game {

class Permissions : public engine::Component {
  public:
    /// 1: the splash opened ("Firstlaunch_Splash_Screen_Open"); any other value: the app
    /// was left during the boot ("Firstlaunch_Splash_Screen_Abandon").
    void TDLog_Firstlaunch_Splash_Screen(int action);

    /// Keeps the screen awake.
    void OnCreated() override;
    /// One frame later, on the first launch only: the splash event.
    void OnStarted() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

  private:
    engine::Routine FirstLaunch();
};

}  // namespace game
