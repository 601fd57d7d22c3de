#pragma once
// Parts that stand still until the car comes (a fence, a stack): as soon as the car's
// pickup collider enters the trigger they fall free. Switched off and on (with its road
// piece) they stand again as they stood.

#include <vector>

#include "engine/core/component.h"
#include "game/world/rigid_body_location.h"

namespace engine {
class RigidBody;
}

namespace game {

class ActivateRigidBody : public engine::Component {
  public:
    /// Set on the scene object.
    std::vector<engine::Ref<engine::RigidBody>> rigidBodyParts;
    /// State: the parts' rest poses.
    std::vector<RigidBodyLocation> targetObjects;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine Activate();
};

}  // namespace game
