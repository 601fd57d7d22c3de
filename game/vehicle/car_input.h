#pragma once
// The paddle input of the race HUD: the throttle paddle on the right, the brake paddle on
// the left. The paddles' press and release events are bound to these operations; they
// forward to the player's car controller and remember which paddle is held, so the race
// manager can apply a held paddle when the run goes live.

#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class CarController;

class CarInput : public engine::Component {
  public:
    /// The live input component, set when created.
    static inline engine::Ref<CarInput> instance;

    // --- fields, in declaration order ---
    /// The player's car controller (set by the car's SetPlayerCar or by SetController).
    engine::Ref<CarController> carController;
    /// Lerp parameter of the boost gauge: 0 at every press, advanced by the car.
    float t = 0;
    bool accelerateOn = false;
    bool brakeOn = false;
    /// Scene: plays the release sounds.
    engine::Ref<engine::AudioSource> carAcceleratingSound;
    /// Scene: [0] throttle release, [1] brake release.
    std::vector<std::shared_ptr<engine::AudioClip>> carAudios;
    bool carAccel = false;
    int accelTime = 0;
    bool startmasseage = false;

    /// Throttle paddle pressed.
    void Gas();
    /// Brake paddle pressed.
    void Brake();
    /// Throttle paddle released.
    void ReleaseAccelerate();
    /// Brake paddle released.
    void ReleaseGasBrake();
    void CarAccelerationReleaseAudio();
    void CarBrakeReleaseAudio();
    void SetController(CarController* controller);

    void OnCreated() override;
    void OnDestroyed() override;

  private:
    void PlayRelease(size_t index);
};

}  // namespace game
