#pragma once
// The race scene's scene loader (on the object tagged "GameController"): takes the
// loading overlay down when the race starts and offers home, retry and next level.

#include "engine/core/component.h"

namespace game {

class LoadingScenes : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> loadingBackGround;
    engine::Ref<engine::SceneObject> loading;
    int playerID = 0;
    int playerCarID = 0;

    void HomeMenu();
    void RetryGame();
    void NextLevel();
    engine::Routine Loading();

    /// The loader on the object tagged "GameController", or null.
    static LoadingScenes* Find();

    void OnCreated() override;
    void OnStarted() override;
};

}  // namespace game
