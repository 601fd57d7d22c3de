/*
 * Takes a list of bodies through kinematic while their poses are recorded, dynamic while loose and
 * static once settled; disabling restores the recorded poses.
 */
#include "game/world/reset_rigid_body.h"

#include "engine/physics/rigid_body.h"
#include "game/world/set_piece_parts.h"

namespace game {

using engine::BodyType;

void ResetRigidBody::OnEnabled() {
    // Restore() matches records to parts by index, so leftovers from an earlier enabling would
    // push the new poses out of place.
    targetObjects.clear();
    SetPieceParts::SetType(rigidBodyParts, BodyType::Kinematic);
    SetPieceParts::Record(rigidBodyParts, targetObjects);
    SetPieceParts::SetType(rigidBodyParts, BodyType::Dynamic);
}

void ResetRigidBody::OnTriggerEnter(engine::Collider& other) {
    if (SetPieceParts::IsPickup(other)) StartRoutine(Settle());
}

engine::Routine ResetRigidBody::Settle() {
    co_await engine::WaitSeconds(0.001f);
    SetPieceParts::SetType(rigidBodyParts, BodyType::Dynamic);
    co_await engine::WaitSeconds(3.f);
    SetPieceParts::SetType(rigidBodyParts, BodyType::Static);
}

void ResetRigidBody::OnDisabled() { SetPieceParts::Restore(rigidBodyParts, targetObjects); }

}  // namespace game
