/*
 * Keeps the halves joined by one hinge and splits them by switching that hinge off. Enabling
 * records the rest poses and arms the trigger, a pickup contact starts the split, and disabling
 * restores poses, trigger and hinge.
 */
#include "game/world/bridge_devide_reset.h"

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/world/set_piece_parts.h"

namespace game {

using engine::BodyType;

void BridgeDevideReset::SetHinge(bool on) {
    if (!breakablepart) return;
    if (auto* hinge = breakablepart->GetComponent<engine::HingeJoint>()) hinge->SetEnabled(on);
}

void BridgeDevideReset::OnEnabled() {
    brokenBridge.clear();
    SetPieceParts::Switch(GetComponent<engine::BoxCollider>(), true);
    // Kinematic while the poses are recorded, so gravity cannot shift the parts; they turn dynamic
    // only once the hinge is on to hold them.
    SetPieceParts::SetType(bridgeParts, BodyType::Kinematic);
    SetPieceParts::Record(bridgeParts, brokenBridge);
    SetHinge(true);
    SetPieceParts::SetType(bridgeParts, BodyType::Dynamic);
}

void BridgeDevideReset::OnTriggerEnter(engine::Collider& other) {
    if (SetPieceParts::IsPickup(other)) StartRoutine(Split(&other));
}

engine::Routine BridgeDevideReset::Split(engine::Ref<engine::Collider> other) {
    // Suspends briefly, so the trigger and the hinge are changed after the contact callback has
    // returned.
    co_await engine::WaitSeconds(0.001f);
    if (!other) co_return;  // gone during the wait
    SetPieceParts::Switch(GetComponent<engine::BoxCollider>(), false);
    SetHinge(false);
}

void BridgeDevideReset::OnDisabled() {
    SetPieceParts::Switch(GetComponent<engine::BoxCollider>(), true);
    SetPieceParts::Restore(bridgeParts, brokenBridge);
    SetHinge(true);
}

}  // namespace game
