/*
 * Records a local pose once at creation and writes it back on each game start announced while
 * enabled, and again on disabling.
 */
#include "game/world/reset_anim.h"

#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "game/race/game_manager.h"

namespace game {

void ResetAnim::OnCreated() {
    localPosition = transform().localPosition();
    localRotation = transform().localRotation();
}

void ResetAnim::OnEnabled() {
    GameManager::OnGamePlaying.Add(this, [this] { ResetPose(); });
}

void ResetAnim::OnDisabled() {
    // Pairs with the Add() in OnEnabled() under the same key; the callback captures this object
    // and must not outlive it.
    GameManager::OnGamePlaying.Remove(this);
    ResetPose();
}

void ResetAnim::ResetPose() {
    if (!movingObjectAnim) return;
    transform().SetLocalPosition(localPosition);
    transform().SetLocalRotation(localRotation);
}

}  // namespace game
