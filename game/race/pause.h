#pragma once
// The pause menu (on the race scene's object tagged "UIcanvas").

#include <string>

#include "engine/core/component.h"
#include "engine/core/reset.h"

namespace game {

class Pause : public engine::Component {
  public:
    static inline bool pauseGame = false;  ///< carries no behaviour
    engine::Ref<engine::SceneObject> PauseMen;
    std::string menuLevelName = "MainMenu";

    /// Opens the menu and stops time; only once the loading overlay is down.
    void PauseGame();
    void Resume();
    /// Back to the menu scene.
    void Exit();
    /// Resume, then the race manager's fast restart.
    void ReloadFast();
    void Retry();

    /// The pause menu on the object tagged "UIcanvas", or null.
    static Pause* Find();
    bool IsShown() const;
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetPause{"Pause", [] { Pause::pauseGame = false; }};

}  // namespace game
