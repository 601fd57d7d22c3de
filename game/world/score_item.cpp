/*
 * Decides whether a contact collects the pickup, then pays out or refuels through the race
 * manager, plays a shared effect and hides the item. References are looked up on start, or earlier
 * if a contact or a re-arm comes first. Hiding switches off only the renderer and collider, so the
 * object itself stays active.
 */
#include "game/world/score_item.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/race/game_manager.h"
#include "game/vehicle/car_controller.h"

namespace game {

namespace {

// Gives null when the tagged object, the path below it or the particle system is missing; PlayAt()
// then does nothing.
engine::ParticleSystem* SharedEffect(const char* path) {
    engine::SceneObject* loadObjs = engine::SceneObject::FindWithTag("LoadObjs");
    engine::Transform* at = loadObjs ? loadObjs->transform().Find(path) : nullptr;
    return at ? at->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
}

void PlayAt(engine::ParticleSystem* fx, engine::Vec3 at) {
    if (!fx) return;
    fx->transform().SetPosition(at);
    fx->transform().SetEulerAngles({-90.f, 0.f, 0.f});
    fx->Play();
}

}  // namespace

// Setting trans also marks the lookup as done: the other methods call this only while it is null.
void ScoreItem::FindParts() {
    trans = &transform();
    man = GameManager::instance;
    fxCoin = SharedEffect("FX/SamosaCollectFX");
    fxFuel = SharedEffect("FX/FuelCollectFx/Particle System");
    collectionCollider = GetComponent<engine::BoxCollider>();
    sprite = type == ScoreType::Coin ? GetComponent<engine::SpriteRenderer>()
                                     : GetComponentInChildren<engine::SpriteRenderer>(true);
}

void ScoreItem::OnStarted() { FindParts(); }

void ScoreItem::OnDisabled() { powerTaken = false; }

void ScoreItem::CoinFadeOff() {
    // The generator may re-arm an item that has not started yet.
    if (!trans) FindParts();
    if (sprite) sprite->SetEnabled(true);
    if (collectionCollider) collectionCollider->SetEnabled(true);
}

void ScoreItem::OnTriggerEnter(engine::Collider& other) {
    // A contact can arrive before FindParts() has filled the cached manager, so the global
    // instance stands in.
    GameManager* gm = man ? man.get() : GameManager::instance.get();
    if (!gm || gm->levelCompleted) return;
    if (!other.CompareTag("CoinTrigger") || powerTaken) return;
    if (!trans) FindParts();  // contacts can come before the item's first frame
    // The search for the car starts at the collider's parent, so a pickup collider without a
    // parent collects nothing.
    engine::Transform* parent = other.transform().parent();
    auto* car = parent ? parent->gameObject().GetComponentInParent<CarController>(true) : nullptr;
    if (!car || car->controlType != CarController::ControlType::PLAYER) return;
    if (gm->fuelFinished) return;

    if (type == ScoreType::Coin) {
        gm->AddCoin(Score);
        gm->SetGumbolVoice();
        powerTaken = true;
        PlayAt(fxCoin, transform().position());
    } else {
        powerTaken = true;
        // The effect is shared by the fuel cans, so particles left from the previous can are
        // cleared before it is moved and played again.
        if (fxFuel) fxFuel->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
        PlayAt(fxFuel, sprite ? sprite->transform().position() : transform().position());
    }
    if (collectionCollider) collectionCollider->SetEnabled(false);
    if (sprite) sprite->SetEnabled(false);
    if (type == ScoreType::Fuel) {
        gm->FuelCanCollected();
    }
    canCompute = true;
    Fade = true;
}

}  // namespace game
