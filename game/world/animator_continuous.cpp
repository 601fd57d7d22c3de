/*
 * Keeps an animator disabled until an object on the layer PlayerInteractionLYR collides, then
 * leaves it running until the component is enabled anew.
 */
#include "game/world/animator_continuous.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"
#include "engine/render/animator.h"
#include "game/world/g_strings.h"

namespace game {

void AnimatorContinuous::OnEnabled() {
    if (animator) animator->SetEnabled(false);
}

void AnimatorContinuous::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider || collision.gameObject().layer != GStrings::PlayerInteractionLYR)
        return;
    if (animator) animator->SetEnabled(true);
}

}  // namespace game
