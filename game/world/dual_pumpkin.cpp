/*
 * Answers the first contact from the player's layer with a timed routine: one pumpkin is squashed
 * as the other is pushed up, and the second is squashed a moment later. The routine counts real
 * seconds, putting the two squashes at about 0.2 and 0.3 seconds after the contact.
 */
#include "game/world/dual_pumpkin.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/world/coconut_crush.h"
#include "game/world/g_strings.h"

namespace game {

void DualPumpkin::OnTriggerEnter(engine::Collider& other) {
    engine::Log::Debug("On Logg enter");
    if (other.gameObject().layer != GStrings::PlayerInteractionLYR) return;
    // Every collider of the car enters on its own; the log throws once.
    if (fired_) return;
    fired_ = true;
    engine::Log::Debug("Player on Log");
    StartRoutine(Throw());
}

engine::Routine DualPumpkin::Throw() {
    co_await engine::WaitRealSeconds(kCrushDelay);
    if (crushPumpkin) crushPumpkin->CrushObject();
    if (throwPumpkin)
        if (auto* rb = throwPumpkin->GetComponent<engine::RigidBody>())
            rb->AddForce(engine::Vec2{0, 1} * throwingForce);
    co_await engine::WaitRealSeconds(kThrowCrushDelay);
    if (throwPumpkin) throwPumpkin->CrushObject();
}

}  // namespace game
