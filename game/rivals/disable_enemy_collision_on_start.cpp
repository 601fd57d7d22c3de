/*
 * Switches a part's colliders off when the run goes live and on again after a wait. The list is
 * collected once at creation, so colliders added later are not touched.
 */
#include "game/rivals/disable_enemy_collision_on_start.h"

#include "engine/physics/collider.h"
#include "game/race/game_manager.h"

namespace game {

using namespace engine;

void DisableEnemyCollisionOnStart::OnCreated() {
    colliders.clear();
    for (Collider* c : gameObject().GetComponents<Collider>()) colliders.emplace_back(c);
}

void DisableEnemyCollisionOnStart::OnEnabled() {
    // The callback tests a Ref, so a call that arrives after this component is gone does nothing.
    Ref<DisableEnemyCollisionOnStart> self = this;
    GameManager::OnGamePlaying.Add(this, [self] {
        if (self) self->RunStarted();
    });
}

void DisableEnemyCollisionOnStart::OnDisabled() { GameManager::OnGamePlaying.Remove(this); }

void DisableEnemyCollisionOnStart::RunStarted() {
    for (auto& c : colliders)
        if (c) c->SetEnabled(false);
    StartRoutine(CollideLater());
}

Routine DisableEnemyCollisionOnStart::CollideLater() {
    co_await WaitRealSeconds(2.f);
    for (auto& c : colliders)
        if (c) c->SetEnabled(true);
}

}  // namespace game
