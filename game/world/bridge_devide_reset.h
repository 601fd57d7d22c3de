#pragma once
// A bridge of two halves hanging on hinges that splits under the car: the moment the car's
// pickup collider enters the trigger, the hinge that joins the halves lets go and both
// swing down. Switched off and on (with its road piece) it is whole again.

#include <vector>

#include "engine/core/component.h"
#include "game/world/bridge_devide_location.h"

namespace engine {
class RigidBody;
class SceneObject;
}  // namespace engine

namespace game {

class BridgeDevideReset : public engine::Component {
  public:
    /// Set on the scene object: the bridge's moving parts.
    std::vector<engine::Ref<engine::RigidBody>> bridgeParts;
    /// Set on the scene object: the part whose hinge joint holds the halves together.
    engine::Ref<engine::SceneObject> breakablepart;
    /// State: the parts' rest poses.
    std::vector<BridgeDevideLocation> brokenBridge;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine Split(engine::Ref<engine::Collider> other);
    void SetHinge(bool on);
};

}  // namespace game
