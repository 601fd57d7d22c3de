#pragma once
// A road-side tutorial zone on the first level: when the player's car leaves it, the tilt
// tutorial overlay is shown and the game stands still until it is tapped.

#include "engine/core/component.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

class CarController;

class TiltTutorial : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> tutorialGRP;  ///< the overlay, with an animator
    engine::Ref<engine::Image> raycastButton;      ///< catches the tap
    bool isLastTutorial = false;
    engine::Ref<engine::Animator> tiltTutorial;
    engine::Ref<CarController> playerController;

    void OnStarted() override;
    void OnTriggerExit(engine::Collider& other) override;
    /// The overlay was tapped.
    void TilttutorialComplete();
    void StopTiltAnim();
    /// True while this zone's overlay is up and waiting for the tap.
    bool waiting() const { return waiting_; }

  private:
    bool waiting_ = false;
};

/// Tutorial-only scenery: gone once the tutorials were done, hidden until then.
class DeleteTutorial : public engine::Component {
  public:
    void OnStarted() override;
};

}  // namespace game
