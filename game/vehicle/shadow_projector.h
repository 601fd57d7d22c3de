#pragma once
// The car's shadow picture on the road: a sprite stretched by an aspect ratio that the
// car's controller eases between 3.5 on the ground and 4.5 in the air (a wider, softer
// shadow while the car flies).

#include "engine/core/component.h"

namespace game {

class ShadowProjector : public engine::Component {
  public:
    /// Width ÷ height of the shadow.
    float aspectRatio = 3.5f;
    /// Height of the shadow, m; its width is aspectRatio × height.
    float height = 0.5f;

    /// Sets the object's scale from the aspect ratio, after every frame.
    void OnAfterFrame() override;
};

}  // namespace game
