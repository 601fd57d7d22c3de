#pragma once
// Keeps a blocking volume at most 50 m behind its object, checked every 0.5 s.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class CarMovementLimitation : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> BlockVolume;  ///< scene
    /// Own position minus the volume's position.
    engine::Vec3 offset;

    /// The volume never trails by more than this, m.
    static constexpr float kMaxLag = 50.f;
    /// Seconds between two checks (game time).
    static constexpr float kInterval = 0.5f;

    void OnStarted() override;

  private:
    engine::Routine Follow();
};

}  // namespace game
