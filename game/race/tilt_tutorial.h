#pragma once
// A road-side tutorial zone on the first level: when the player's car leaves it in the air
// (or takes off within a moment after), the tilt tutorial overlay is shown and the game
// stands still until it is tapped.

#include "engine/core/component.h"
#include "engine/core/routine.h"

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

    /// How long after leaving the zone the car may still take off for the hint, seconds.
    static constexpr float kAirborneWait = 1.5f;

  private:
    engine::Routine ShowWhenAirborne();
    void Show();
    bool waiting_ = false;
    bool watching_ = false;
};

/// Tutorial-only scenery: gone once the tutorials were done, hidden until then.
class DeleteTutorial : public engine::Component {
  public:
    void OnStarted() override;
};

}  // namespace game
