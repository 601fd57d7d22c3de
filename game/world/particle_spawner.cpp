/*
 * Runs one checkpoint from trigger contact to fireworks. Contacts are filtered down to a living
 * player's first pass, then the sound plays, the two saved counters advance, the race manager
 * receives a drop height and a shared particle system is moved into place. The saved progress
 * comes before the optional effects, so a missing manager, spawn point or particle system does not
 * hold it back.
 */
#include "game/world/particle_spawner.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/vehicle/car_controller.h"

namespace game {

void ParticleSpawner::OnStarted() { crackerAudio = GetComponent<engine::AudioSource>(); }

void ParticleSpawner::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("CoinTrigger")) return;
    playerController = other.gameObject().GetComponentInParent<CarController>(true);
    GameManager* gm = GameManager::instance;
    // The field is assigned before this test, so after a rejected contact it may hold null or a
    // computer-driven car.
    if (!playerController || playerController->controlType != CarController::ControlType::PLAYER)
        return;
    if ((gm && gm->isDead) || hasSpawned) return;

    if (crackerAudio) {
        crackerAudio->SetVolume(std::clamp(static_cast<float>(Keys::CoinAudio.Get()), 0.f, 1.f));
        crackerAudio->Play();
    }
    Keys::NextRoad.Add(1);
    Keys::NextRoadCar.Add(1);
    hasSpawned = true;

    float dropHeight = kDefaultDropHeight;
    if (carSpawningPoint) {
        dropHeight = carSpawningPoint->position().y;
    } else {
        engine::Log::Warning(
            engine::Str("ParticleSpawner: car spawn point is missing on ", gameObject().name));
    }
    if (gm) gm->SetDropHeight(dropHeight);

    // At a low frame rate just the fireworks are skipped; progress and drop height are already
    // set.
    if (gm && gm->isLowFPS()) return;
    engine::SceneObject* loadObjs = engine::SceneObject::FindWithTag("LoadObjs");
    engine::Transform* fxAt = loadObjs ? loadObjs->transform().Find("FX/HighScoreFx") : nullptr;
    auto* fx = fxAt ? fxAt->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
    if (!fx) return;
    const engine::Vec3 own = transform().position();
    const engine::Vec3 at = spawnpoint ? spawnpoint->position() : own;
    // Only x comes from the trigger: at x = 100 the effect stands at 120, wherever the spawn
    // point's x is.
    fxAt->SetPosition({own.x + kFireworksAhead, at.y, at.z});
    fxAt->SetEulerAngles({-90.f, 0.f, 0.f});
    fx->Play();
}

}  // namespace game
