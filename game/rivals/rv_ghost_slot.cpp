/*
 * Ties the ghost's replacement to the retry event: the slot listens only while enabled, and a
 * retry destroys the present ghost, if any, before building the next.
 */
#include "game/rivals/rv_ghost_slot.h"

#include "game/race/game_manager.h"

namespace game {

using namespace engine;

void RV_GhostSlot::OnEnabled() {
    GameManager::OnGameRetry.Add(this, [this] { Replace(); });
}

void RV_GhostSlot::OnDisabled() { GameManager::OnGameRetry.Remove(this); }

void RV_GhostSlot::Replace() {
    if (current) Destroy(current.get());
    current = ghost ? Instantiate(ghost) : nullptr;
}

}  // namespace game
