#pragma once
// A road checkpoint: the trigger at "RoadObjects/HightScore/ParticleTrigger" of a piece.
// When the player's car drives through it, it moves the revive point on ("NextRoad" and
// "NextRoadCar" + 1), sets the race manager's revive drop height and plays fireworks.

#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

namespace game {

class CarController;

class ParticleSpawner : public engine::Component {
  public:
    /// The object's own audio source (fireworks sound), fetched when first started.
    engine::Ref<engine::AudioSource> crackerAudio;
    /// Set on the scene object: gives the height and depth of the fireworks effect.
    engine::Ref<engine::Transform> spawnpoint;
    /// True once this checkpoint fired; never reset while the scene lives.
    bool hasSpawned = false;
    /// Checkpoint number (1, 2, 3, ...), 0 for none; written by the milestone layout.
    int triggerID = 0;
    /// Optional: its y is the height at which a revived car is dropped.
    engine::Ref<engine::Transform> carSpawningPoint;
    /// The car that last entered the trigger.
    engine::Ref<CarController> playerController;

    /// Drop height used when `carSpawningPoint` is missing, metres.
    static constexpr float kDefaultDropHeight = 20.f;
    /// The fireworks stand this far ahead of the trigger, metres.
    static constexpr float kFireworksAhead = 20.f;

    void OnStarted() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
