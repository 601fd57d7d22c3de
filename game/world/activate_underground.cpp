/*
 * Passes the marker's isInUnderground to the race manager when a collider tagged CoinTrigger
 * enters, and does nothing without a manager.
 */
#include "game/world/activate_underground.h"

#include "engine/physics/collider.h"
#include "game/race/game_manager.h"

namespace game {

void ActivateUnderground::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("CoinTrigger") || !GameManager::instance) return;
    GameManager::instance->SetUnderground(isInUnderground);
}

}  // namespace game
