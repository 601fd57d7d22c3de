/*
 * Turns the first hazard the car touches into the end of the run, then hides the wreck if that
 * hazard was a kill zone. The trigger handler picks the case by tag, KillDriver reports the death
 * to the race manager, and DestroyCar follows a second later. playerCrash latches the first hit,
 * so later hazards are ignored by this car.
 */
#include "game/race/car_crash.h"

#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/race/death_reason.h"
#include "game/race/game_manager.h"
#include "game/rivals/character_spawner.h"

namespace game {

using namespace engine;

void CarCrash::OnStarted() { manager = GameManager::instance; }

// An empty phrase counts as none: a "CrashPoint" hazard without one gives "DeathRocks", and any
// other tag gives "DeathPit".
std::string DeathReasonOf(const SceneObject& hazard) {
    if (auto* r = hazard.GetComponent<DeathReason>(); r && !r->phrase.empty()) return r->phrase;
    return hazard.CompareTag("CrashPoint") ? kReasonRocks : kReasonPit;
}

void CarCrash::KillDriver(const SceneObject& hazard) {
    GameManager* gm = GameManager::instance;
    // A run that is already dead keeps its first reason.
    if (!gm || gm->isDead) return;
    // Stored before the two calls below, so the reason is already in place when the death sequence
    // starts.
    gm->runEndReason = DeathReasonOf(hazard);
    gm->CarCrashed();
    gm->StartDead();
}

void CarCrash::OnTriggerEnter(Collider& other) {
    if (playerCrash) return;
    if (other.CompareTag("DestroyZone")) {
        KillDriver(other.gameObject());
        playerCrash = true;
        if (carDestroyParticle) {
            carDestroyParticle->SetActive(true);
            if (auto* ps = carDestroyParticle->GetComponent<ParticleSystem>()) ps->Play();
        }
        // The wreck stays in view for one second while the particles play.
        Invoke("DestroyCar", 1.f, [this] { DestroyCar(); });
    } else if (other.CompareTag("CrashPoint")) {
        KillDriver(other.gameObject());
        playerCrash = true;
    }
}

void CarCrash::DestroyCar() {
    if (carIdentity) carIdentity->SetActive(false);
    for (auto& part : carBodyParts)
        if (part)
            if (auto* sr = part->GetComponent<SpriteRenderer>()) sr->SetEnabled(false);
    if (auto* spawner = GetComponentInParent<CharacterSpawner>()) spawner->RemoveCharacter();
}

}  // namespace game
