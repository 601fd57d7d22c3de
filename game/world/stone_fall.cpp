/*
 * Holds a body static until a trigger contact, makes it dynamic after a delay, and restores the
 * pose stored at enable when disabled.
 */
#include "game/world/stone_fall.h"

#include "engine/core/transform.h"
#include "engine/physics/rigid_body.h"
#include "game/world/set_piece_parts.h"

namespace game {

void StoneFall::OnEnabled() {
    if (!rigidStone) return;
    rigidStone->SetBodyType(engine::BodyType::Static);
    // Captured on each enable, so OnDisabled has to put the stone back first; otherwise a fallen
    // pose would become the rest pose.
    stoneLocation = rigidStone->transform().localPosition();
    stoneRotation = rigidStone->transform().localRotation();
}

void StoneFall::OnTriggerEnter(engine::Collider& other) {
    if (SetPieceParts::IsPickup(other)) StartRoutine(Fall());
}

engine::Routine StoneFall::Fall() {
    co_await engine::WaitSeconds(kFallDelay);
    if (rigidStone) rigidStone->SetBodyType(engine::BodyType::Dynamic);
}

void StoneFall::OnDisabled() {
    if (!rigidStone) return;
    rigidStone->SetBodyType(engine::BodyType::Static);
    rigidStone->transform().SetLocalPosition(stoneLocation);
    rigidStone->transform().SetLocalRotation(stoneRotation);
}

}  // namespace game
