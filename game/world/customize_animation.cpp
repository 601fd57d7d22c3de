/*
 * Starts a list of animators one by one from a coroutine and rewinds them all in a single reset.
 * That reset is reached from the race start event, subscribed to only while enabled, and from
 * disabling.
 */
#include "game/world/customize_animation.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "game/race/game_manager.h"
#include "game/world/set_piece_parts.h"
#include "game/world/unparent_objects.h"

namespace game {

void CustomizeAnimation::OnEnabled() {
    GameManager::OnGamePlaying.Add(this, [this] { ResetAnimation(); });
}

void CustomizeAnimation::OnDisabled() {
    GameManager::OnGamePlaying.Remove(this);
    ResetAnimation();
}

void CustomizeAnimation::OnTriggerEnter(engine::Collider& other) {
    // The flag stays set until ResetAnimation, so later contacts are ignored even where no
    // collisionComponent is set.
    if (activate || !SetPieceParts::IsPickup(other)) return;
    activate = true;
    StartRoutine(Animate());
}

engine::Routine CustomizeAnimation::Animate() {
    for (size_t i = 0; i < animatorData.size(); ++i) {
        engine::Animator* animator = animatorData[i].get();
        if (animator) {
            animator->SetBool("COME", true);
            if (collisionComponent) collisionComponent->SetEnabled(false);
            if (auto* leaving = animator->GetComponent<UnparentObjects>()) {
                currentTruck = leaving;
                leaving->Detach();
            }
        }
        // Empty slots wait too, which keeps the others on their times: at 0.5 seconds apart, the
        // third entry starts 1 second after the contact.
        co_await engine::WaitSeconds(animationOffset);
    }
}

void CustomizeAnimation::ResetAnimation() {
    // Without this, a sequence still under way would go on setting COME on animators that were
    // just reset.
    if (isActiveAndEnabled()) StopAllRoutines();
    activate = false;
    // Every animated object that left comes back, not only the last one.
    for (auto& animator : animatorData)
        if (animator)
            if (auto* leaving = animator->GetComponent<UnparentObjects>())
                leaving->ResetParentLink();
    if (currentTruck) currentTruck->ResetParentLink();
    if (collisionComponent) collisionComponent->SetEnabled(true);
    for (auto& animator : animatorData) {
        if (!animator) continue;
        // Cleared before Init is played, so a transition that waits for COME cannot fire on the
        // old value.
        animator->SetBool("COME", false);
        animator->Play("Init");
    }
}

}  // namespace game
