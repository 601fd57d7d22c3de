#pragma once
// Loose parts that lie free (planks, pumpkins): when the car's pickup collider passes they
// are woken, and three seconds later they freeze where they came to rest. Switched off
// and on (with its road piece) they lie again where they lay.

#include <vector>

#include "engine/core/component.h"
#include "game/world/rb_location.h"

namespace engine {
class RigidBody;
}

namespace game {

class ResetRigidBody : public engine::Component {
  public:
    /// Set on the scene object.
    std::vector<engine::Ref<engine::RigidBody>> rigidBodyParts;
    /// State: the parts' rest poses.
    std::vector<RBLocation> targetObjects;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine Settle();
};

}  // namespace game
