/*
 * Springs a trap animation on contact and, after a delay, pushes the player's car and plays the
 * trap's sound. pending_ is held from the trigger to the end of the delay, so several colliders of
 * one car start a single routine.
 */
#include "game/world/animator_single.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "game/progress/keys.h"
#include "game/rivals/start_point.h"
#include "game/vehicle/car_controller.h"
#include "game/world/g_strings.h"

namespace game {

void AnimatorSingle::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer != GStrings::PlayerInteractionLYR) return;
    engine::Log::Debug(other.gameObject().name);
    if (pending_) return;
    pending_ = true;
    if (trapAnimator) trapAnimator->SetTrigger("COME");
    StartRoutine(Kick(&other));
}

engine::Routine AnimatorSingle::Kick(engine::Ref<engine::Collider> other) {
    co_await engine::WaitRealSeconds(delay);
    // From here on a newly entering collider can spring the trap again.
    pending_ = false;
    CarController* car = StartPoint::PlayerCarController();
    // Without a race grid (a test scene) the car that sprang the trap is kicked.
    if (!car && other) car = other->gameObject().GetComponentInParent<CarController>(true);
    // A missing car or body skips only the push; the sound below still plays.
    if (car && car->rb) {
        // CharacterID 2 still gets force, while 3 gets mogwitCarForce.
        const bool heroDriver = Keys::CharacterID.Get() < 3;
        car->rb->AddForce(heroDriver ? force : mogwitCarForce, engine::ForceMode::Impulse);
    }
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Play();
}

}  // namespace game
