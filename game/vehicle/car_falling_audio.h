#pragma once
// The landing sound of a car, on its drive wheel: one landing clip plays at the first
// ground contact after each flight high enough to arm it. Player's car only.

#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class CarController;

class CarFallingAudio : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> carJerkNormal;  ///< template
    /// Template: landing clips; entry 0 is never played.
    std::vector<std::shared_ptr<engine::AudioClip>> audioList;
    /// Both true when created: nothing armed.
    bool isNormalPlayed = true, isHardPlayed = true;
    engine::Ref<CarController> controller;  ///< template
    int roadLayer = 0;                      ///< template

    /// On the ground, `distance` m above it (from the car's ground probe).
    void GroundIn(float distance);
    /// In the air: arms the landing sound once the car is 4 m or more above the ground.
    void GroundOut(float distance);

    void OnStarted() override;

  private:
    bool PlayerCar() const;
    void PlayLanding();
};

}  // namespace game
