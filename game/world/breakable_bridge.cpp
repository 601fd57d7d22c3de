/*
 * Runs the fall as a coroutine between two resets. Enabling holds the planks kinematic and records
 * their poses, a trigger contact starts the timed drop, and disabling puts the recorded poses
 * back.
 */
#include "game/world/breakable_bridge.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/world/set_piece_parts.h"

namespace game {

using engine::BodyType;

void BreakableBridge::OnEnabled() {
    brokenBridge.clear();
    SetPieceParts::Switch(GetComponent<engine::BoxCollider>(), true);
    SetPieceParts::SetType(bridgeParts, BodyType::Kinematic);
    SetPieceParts::Record(bridgeParts, brokenBridge);
}

// Whatever touches the trigger starts a routine; the pickup test comes only after the delay,
// inside Break.
void BreakableBridge::OnTriggerEnter(engine::Collider& other) { StartRoutine(Break(&other)); }

engine::Routine BreakableBridge::Break(engine::Ref<engine::Collider> other) {
    co_await engine::WaitSeconds(kFallDelay);
    // The collider may have gone during the wait (a car removed at a revive).
    if (!other || !SetPieceParts::IsPickup(*other)) co_return;
    SetPieceParts::Switch(GetComponent<engine::BoxCollider>(), false);
    SetPieceParts::SetType(bridgeParts, BodyType::Dynamic);
    co_await engine::WaitSeconds(kSettleTime);
    // Static bodies ignore gravity and pushes, so the planks stay as they lie from 1 + 3 = 4
    // seconds after the contact.
    SetPieceParts::SetType(bridgeParts, BodyType::Static);
}

void BreakableBridge::OnDisabled() {
    SetPieceParts::Switch(GetComponent<engine::BoxCollider>(), true);
    SetPieceParts::Restore(bridgeParts, brokenBridge);
}

}  // namespace game
