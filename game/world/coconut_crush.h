#pragma once
// A heap of coconuts (or one pumpkin) that the car squashes: its pieces fly, the fruit is
// hidden and its collider goes. Whole again whenever it is switched on or off.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CoconutCrush : public engine::Component {
  public:
    /// Set on the scene object: the squash effect.
    engine::Ref<engine::SceneObject> crushFX;
    /// Set on the scene object: the fruit pictures.
    std::vector<engine::Ref<engine::SpriteRenderer>> coconuts;

    static constexpr float kCrushDelay = 0.1f;

    /// Squashes it now (DualPumpkin calls this for its two pumpkins).
    void CrushObject();
    bool crushed() const { return crushed_; }

    void OnEnabled() override { Whole(); }
    void OnDisabled() override { Whole(); }
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine Crush();
    void Whole();
    bool crushed_ = false;
    bool pending_ = false;
};

}  // namespace game
