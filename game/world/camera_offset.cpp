/*
 * Keeps a flag, not a count: the latest tagged enter or exit decides it, and other colliders leave
 * it alone.
 */
#include "game/world/camera_offset.h"

#include "engine/physics/collider.h"

namespace game {

void CameraOffset::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("CoinTrigger")) changecameraPosition = true;
}

void CameraOffset::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("CoinTrigger")) changecameraPosition = false;
}

}  // namespace game
