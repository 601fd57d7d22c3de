/*
 * Gives the object two ways out, delayed after a pickup contact and immediate on a retry, both
 * through DestroySelf.
 */
#include "game/world/destroy.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/race/game_manager.h"
#include "game/world/set_piece_parts.h"

namespace game {

void Destroy::OnEnabled() {
    GameManager::OnGameRetry.Add(this, [this] { DestroySelf(); });
}
void Destroy::OnDisabled() { GameManager::OnGameRetry.Remove(this); }

void Destroy::OnTriggerEnter(engine::Collider& other) {
    // The first countdown stands: another contact at second 3 does not move the removal past
    // second 4.
    if (SetPieceParts::IsPickup(other) && !IsInvoking("DestroySelf"))
        Invoke("DestroySelf", kDelay, [this] { DestroySelf(); });
}

void Destroy::DestroySelf() { engine::Destroy(&gameObject()); }

}  // namespace game
