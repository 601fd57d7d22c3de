#pragma once
// The finish marker's trigger ("ThemeComplete"): completes the level once when the
// player's car crosses it, and plays the level-end or theme-end celebration.

#include "engine/core/component.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game {

class CarController;

class LevelCompleteScript : public engine::Component {
  public:
    static inline engine::Ref<LevelCompleteScript> instance;
    engine::Ref<engine::SceneObject> manager;
    engine::Ref<CarController> playerController;
    int currentLevelID = -1;  ///< theme-score slot handed to LevelCompleteScore
    bool completelevel = false;
    engine::Ref<engine::SceneObject> winGRP, winGRPLevel;
    engine::Ref<engine::Animator> winAnim;
    engine::Ref<engine::ParticleSystem> confetti, candleFire, candleSmoke, cakeDestroy;
    engine::Ref<engine::SceneObject> cake, victoryFlag;
    engine::Ref<engine::ParticleSystem> levelEndConfetti, levelEndColorfullConfetti;
    engine::Ref<engine::SceneObject> levelCompleteFlag;

    bool CompleteLevel() const { return completelevel; }
    /// The last level of a theme (5, 11, 17, 23) ends with the cake.
    static bool IsThemeEnd(int level) { return level % 6 == 5; }

    /// Puts the finish back as it stood at the start of the level: not crossed, flags and
    /// cake up, celebrations off (a retry of the level in the same scene).
    void ResetFinish();

    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine FinishCrossed(engine::Ref<engine::SceneObject> other);
    engine::Routine ThemeEnd();
    engine::Routine LevelEnd();
};

}  // namespace game
