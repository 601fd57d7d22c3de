/*
 * Rewrites the x and y scale from height and aspectRatio, keeping z: 0.5 and 3.5 give a width of
 * 1.75.
 */
#include "game/vehicle/shadow_projector.h"

#include "engine/core/transform.h"

namespace game {

void ShadowProjector::OnAfterFrame() {
    engine::Vec3 s = transform().localScale();
    s.x = aspectRatio * height;
    s.y = height;
    transform().SetLocalScale(s);
}

}  // namespace game
