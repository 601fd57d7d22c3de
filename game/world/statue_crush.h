#pragma once
// A stone statue that shatters when the car's pickup collider reaches it, or when it falls
// over onto the ground (an object tagged "Ground") by itself. Switched off and on (with its
// road piece) it is whole again.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class StatueCrush : public engine::Component {
  public:
    /// Set on the scene object: the shatter effect, off while the statue is whole.
    engine::Ref<engine::SceneObject> crushFX;
    /// State: its own colliders and those of its children, taken when created.
    std::vector<engine::Ref<engine::Collider>> colliders;

    static constexpr float kCrushDelay = 0.1f;

    void OnCreated() override;
    void OnDisabled() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool crushed() const { return crushed_; }

  private:
    engine::Routine Crush();
    bool crushed_ = false;
};

}  // namespace game
