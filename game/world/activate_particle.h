#pragma once
// One-shot fireworks on the road: when the player's car drives through, its own sound
// plays and every particle system of the list starts emitting. It fires again only after
// it has been disabled (which stops the emission) and enabled.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class CarController;

class ActivateParticle : public engine::Component {
  public:
    /// Own audio source.
    engine::Ref<engine::AudioSource> crackerAudio;
    /// Set on the scene object.
    std::vector<engine::Ref<engine::ParticleSystem>> particleList;
    /// The systems whose emission modules were taken at the last contact.
    std::vector<engine::Ref<engine::ParticleSystem>> em;
    bool hasSpawned = false;
    /// The car controller of the last entering car.
    engine::Ref<CarController> playerController;

    void OnStarted() override;
    void OnDisabled() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
