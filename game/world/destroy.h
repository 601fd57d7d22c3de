#pragma once
// A spawned obstacle that removes itself: four seconds after the car's pickup collider
// touched it, and at once when the race restarts (OnGameRetry), so copies do not pile up.
// (The engine's function of the same name is engine::Destroy.)

#include "engine/core/component.h"

namespace game {

class Destroy : public engine::Component {
  public:
    static constexpr float kDelay = 4.f;

    void DestroySelf();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
