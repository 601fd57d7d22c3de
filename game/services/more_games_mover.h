#pragma once
// The floating "more games" button: it drifts inside its parent rectangle, 60 units from
// the edges, and bounces off them at a new random speed of 50 to 100 units per second.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class RectTransform;
}

namespace game {

class MoreGamesMover : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> parent;  ///< the rectangle it moves in
    float leftBorder = 0, rightBorder = 0, topBorder = 0, bottomBorder = 0;
    engine::Vec3 pos;
    float signX = 1, signY = 1;  ///< starting directions are set on the scene object
    float xSpeed = 75, ySpeed = 75;

    /// Both speeds drawn anew from 50 .. 100 units per second.
    void SetSpeed();

    void OnStarted() override;
    void OnFrame() override;
};

}  // namespace game
