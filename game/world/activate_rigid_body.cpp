/*
 * Holds a set of bodies still as kinematic and hands them to the physics when a pickup collider
 * enters. Enabling records their poses, the trigger starts the routine that makes them dynamic,
 * and disabling restores the recorded poses, so the record has to be made before the parts move.
 */
#include "game/world/activate_rigid_body.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/world/set_piece_parts.h"

namespace game {

using engine::BodyType;

void ActivateRigidBody::OnEnabled() {
    targetObjects.clear();
    SetPieceParts::Switch(GetComponent<engine::BoxCollider>(), true);
    SetPieceParts::SetType(rigidBodyParts, BodyType::Kinematic);
    SetPieceParts::Record(rigidBodyParts, targetObjects);
}

void ActivateRigidBody::OnTriggerEnter(engine::Collider& other) {
    if (SetPieceParts::IsPickup(other)) StartRoutine(Activate());
}

engine::Routine ActivateRigidBody::Activate() {
    // The short wait moves the collider and body type changes out of the trigger callback.
    co_await engine::WaitSeconds(0.001f);
    SetPieceParts::Switch(GetComponent<engine::BoxCollider>(), false);
    SetPieceParts::SetType(rigidBodyParts, BodyType::Dynamic);
    co_await engine::WaitSeconds(3.f);
}

void ActivateRigidBody::OnDisabled() {
    SetPieceParts::Switch(GetComponent<engine::BoxCollider>(), true);
    SetPieceParts::Restore(rigidBodyParts, targetObjects);
}

}  // namespace game
