#pragma once
// Puts an animated object back at the local pose it had when created, whenever the race
// manager announces a new start (OnGamePlaying) and when it is switched off — when its
// animator `movingObjectAnim` is set.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Animator;
}

namespace game {

class ResetAnim : public engine::Component {
  public:
    /// Optional: the animator that moves the object; without it nothing is reset.
    engine::Ref<engine::Animator> movingObjectAnim;
    /// State: the local pose when created.
    engine::Vec3 localPosition{};
    float localRotation = 0;

    void ResetPose();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace game
