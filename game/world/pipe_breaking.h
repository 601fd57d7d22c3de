#pragma once
// A pipe held up over the road that breaks loose and swings down on its hinge a moment
// after the car's pickup collider passes its trigger. Switched off and on (with its road
// piece) it is back in place.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class HingeJoint;
class RigidBody;
}  // namespace engine

namespace game {

class PipeBreaking : public engine::Component {
  public:
    /// Set on the scene object: the hinge the pipe swings on, and the pipe.
    engine::Ref<engine::HingeJoint> pipeHinge;
    engine::Ref<engine::RigidBody> rigidPipe;
    /// State: the pipe's rest pose, in its parent's space.
    engine::Vec3 pipeLocation{};
    float pipeRotation = 0;

    static constexpr float kBreakDelay = 0.1f;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine Break();
    void Rest();
};

}  // namespace game
