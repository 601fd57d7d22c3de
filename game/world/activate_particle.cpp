/*
 * Fires a single burst of sound and particles when the player's car enters the trigger. hasSpawned
 * links the two halves: the trigger handler sets it and starts the systems listed in em, and
 * disabling stops their emission and clears it for the next pass.
 */
#include "game/world/activate_particle.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/vehicle/car_controller.h"

namespace game {

void ActivateParticle::OnStarted() { crackerAudio = GetComponent<engine::AudioSource>(); }

void ActivateParticle::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("CoinTrigger")) return;
    playerController = other.gameObject().GetComponentInParent<CarController>(true);
    em = particleList;
    GameManager* gm = GameManager::instance;
    // A car that is not the player's stops here with hasSpawned still false, so it does not use up
    // the fireworks.
    if (!playerController || playerController->controlType != CarController::ControlType::PLAYER)
        return;
    if ((gm && gm->isDead) || hasSpawned) return;
    if (crackerAudio) {
        // The setting is read at each firing and limited to the range 0 to 1.
        crackerAudio->SetVolume(std::clamp(static_cast<float>(Keys::CoinAudio.Get()), 0.f, 1.f));
        crackerAudio->Play();
    }
    hasSpawned = true;
    for (auto& system : em) {
        if (!system) continue;
        system->emission.enabled = true;
        system->Play();
    }
}

void ActivateParticle::OnDisabled() {
    if (!hasSpawned) return;
    hasSpawned = false;
    for (auto& system : em)
        if (system) system->emission.enabled = false;
}

}  // namespace game
