/*
 * Lets a body move freely while the component is enabled and returns it to the pose recorded on
 * enabling.
 */
#include "game/world/reset_ladder.h"

#include "engine/core/transform.h"
#include "engine/physics/rigid_body.h"

namespace game {

void ResetLadder::OnEnabled() {
    if (!rigidLadder) return;
    // The pose is read before the body turns dynamic, while physics has not yet moved it.
    ladderLocation = rigidLadder->transform().localPosition();
    ladderRotation = rigidLadder->transform().localRotation();
    rigidLadder->SetBodyType(engine::BodyType::Dynamic);
}

void ResetLadder::OnDisabled() {
    if (!rigidLadder) return;
    rigidLadder->SetBodyType(engine::BodyType::Static);
    rigidLadder->transform().SetLocalPosition(ladderLocation);
    rigidLadder->transform().SetLocalRotation(ladderRotation);
}

}  // namespace game
