#pragma once
// A developer's scene stepper (the demo scene carries it): holding the primary pointer (the
// mouse, or the first finger) for more than a second after a scene loaded loads the next
// scene of the build list, wrapping round. One copy lives for the app's run; it keeps
// stepping in every scene it reaches, so a player's build never carries it.

#include "engine/core/component.h"

namespace game {

class ClickForNextScene : public engine::Component {
  public:
    static inline engine::Ref<ClickForNextScene> instance;
    /// The build position of the scene loaded last.
    int lvl = 0;

    void OnStarted() override;
    void OnFrame() override;
    void OnAppQuit() override;
    void OnDestroyed() override;

  private:
    /// Real time at which the current scene loaded.
    double sceneLoadedAt_ = 0;
    int sceneHandle_ = 0;
};

}  // namespace game
