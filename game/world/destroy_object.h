#pragma once
// Removes another object when the car's pickup collider touches this one, and when the
// race restarts (OnGameRetry).

#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class DestroyObject : public engine::Component {
  public:
    /// Set on the scene object.
    engine::Ref<engine::SceneObject> destroyObject;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void Remove();
};

}  // namespace game
