/*
 * Plays the driver's impact clips through one shared source: a ground contact raises a static flag
 * and may play the crack, while hurt sounds are picked at random on request.
 */
#include "game/vehicle/bone_break.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/collision.h"
#include "game/race/game_manager.h"

namespace game {

void BoneBreak::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider || !collision.gameObject().CompareTag("Ground")) return;
    playerDropped = true;
    GameManager* manager = GameManager::instance;
    // The flag above is set on ground contact even when the manager grants no sound here.
    if (manager && manager->TakePlayerDeadSound()) PlayOnce(bonebreakAudio);
}

void BoneBreak::BoneBreakingSound() {
    if (playerHurtAudio.empty()) return;
    PlayOnce(playerHurtAudio[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(playerHurtAudio.size())))]);
}

void BoneBreak::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!playerWounded || !clip) return;
    playerWounded->clip = clip;
    if (!playerWounded->isPlaying()) playerWounded->Play();
}

}  // namespace game
