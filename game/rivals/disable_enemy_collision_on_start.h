#pragma once
// On a collider-carrying part of a rival car: when the run goes live the part's colliders
// are off for 2 s of real time, so the cars at the start do not knock each other about.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class Collider;
}

namespace game {

class DisableEnemyCollisionOnStart : public engine::Component {
  public:
    /// Every collider on this object, collected when created.
    std::vector<engine::Ref<engine::Collider>> colliders;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void RunStarted();
    engine::Routine CollideLater();
};

}  // namespace game
