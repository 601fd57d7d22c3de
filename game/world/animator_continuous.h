#pragma once
// Scenery that starts moving for good once the player's car bumps into it: its animator is
// off until a collision with an object on the layer PlayerInteractionLYR.

#include "engine/core/component.h"

namespace engine {
class Animator;
}

namespace game {

class AnimatorContinuous : public engine::Component {
  public:
    /// Set on the scene object.
    engine::Ref<engine::Animator> animator;

    void OnEnabled() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
