/*
 * Routes the pickup contact and the retry event to one Remove, listening for retries only while
 * enabled.
 */
#include "game/world/destroy_object.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/race/game_manager.h"
#include "game/world/set_piece_parts.h"

namespace game {

void DestroyObject::OnEnabled() {
    GameManager::OnGameRetry.Add(this, [this] { Remove(); });
}
void DestroyObject::OnDisabled() { GameManager::OnGameRetry.Remove(this); }

void DestroyObject::OnTriggerEnter(engine::Collider& other) {
    if (SetPieceParts::IsPickup(other)) Remove();
}

void DestroyObject::Remove() {
    // Both causes can occur in turn, so the target may be gone already; the call then does
    // nothing.
    if (destroyObject) engine::Destroy(destroyObject.get());
}

}  // namespace game
