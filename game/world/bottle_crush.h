#pragma once
// A giant bottle that shatters when the car's pickup collider reaches it: the shards show,
// the bottle's picture and colliders go, its glass sound plays. With `selfDestroy` the
// object is removed two seconds later; otherwise switching it off and on makes it whole.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class BottleCrush : public engine::Component {
  public:
    /// Set on the scene object: the shatter effect, off while the bottle is whole.
    engine::Ref<engine::SceneObject> crushFX;
    /// State: its own colliders and those of its children, taken when created.
    std::vector<engine::Ref<engine::Collider>> colliders;
    bool selfDestroy = false;

    static constexpr float kCrushDelay = 0.1f, kDestroyDelay = 2.f;

    void OnCreated() override;
    void OnDisabled() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// True from the contact that breaks it until it is whole again.
    bool crushed() const { return crushed_; }

  private:
    engine::Routine Crush();
    bool crushed_ = false;
};

}  // namespace game
