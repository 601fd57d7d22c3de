#include "game/world/change_layer.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/world/set_piece_parts.h"

namespace game {

void ChangeLayer::OnTriggerEnter(engine::Collider& other) {
    // Each contact holds the ground layer for its own three seconds.
    if (SetPieceParts::IsPickup(other)) StartRoutine(Hold());
}

engine::Routine ChangeLayer::Hold() {
    co_await engine::WaitSeconds(0.001f);
    gameObject().layer = kGroundLayer;
    co_await engine::WaitSeconds(kHold);
    gameObject().layer = kRestLayer;
}

void ChangeLayer::OnDisabled() { gameObject().layer = kRestLayer; }

}  // namespace game
