/*
 * Turns physics simulation on or off for the rigid bodies under one object, following the
 * component's own enabled state.
 */
#include "game/world/reset_rope.h"

#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"

namespace game {

void ResetRope::Simulate(bool on) {
    // The list is rebuilt on every switch, so bodies are not listed twice.
    bridgeContents.clear();
    if (!Bridge) return;
    for (engine::RigidBody* rb : Bridge->GetComponentsInChildren<engine::RigidBody>(true)) {
        bridgeContents.emplace_back(rb);
        rb->SetSimulated(on);
    }
}

void ResetRope::OnEnabled() { Simulate(true); }
void ResetRope::OnDisabled() { Simulate(false); }

}  // namespace game
