/*
 * Reacts to the car's trigger touching the ground, with an outcome that depends on who controls
 * the car. Enabling caches the car's root, wheels and driver spawner, which the later steps rely
 * on. An AI car is frozen at once and destroyed after three seconds, a player's car goes through a
 * coroutine that lifts and straightens it, and an enemy's car is left alone.
 */
#include "game/race/dead_trigger.h"

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/rivals/character_spawner.h"
#include "game/vehicle/car_controller.h"

namespace game {

using namespace engine;

void DeadTrigger::OnEnabled() {
    manager = GameManager::instance;
    carController = GetComponentInParent<CarController>();
    if (SceneObject* player = SceneObject::FindWithTag("Player"))
        character = player->GetComponent<CharacterSpawner>();
    // The car's root is the trigger's grandparent; its wheels hang under "Wheels".
    Transform* body = transform().parent();
    // Without a grandparent the parent itself serves as the root.
    root = body && body->parent() ? body->parent() : body;
    wheelRoot = root ? root->Find("Wheels") : nullptr;
    // Enabling can happen again, and without clearing each wheel would be listed twice.
    wheels.clear();
    if (wheelRoot)
        for (RigidBody* rb : wheelRoot->gameObject().GetComponentsInChildren<RigidBody>(true))
            wheels.emplace_back(rb);
    themeID = Keys::SelectedTheme.Get();
}

void DeadTrigger::OnTriggerEnter(Collider& other) {
    if (playerCrash || !willFlip || !other.CompareTag("Ground") || !carController) return;
    GameManager* gm = GameManager::instance;
    switch (carController->controlType) {
        case CarController::ControlType::AI: {
            Transform* body = &carController->transform();
            for (RigidBody* rb : body->gameObject().GetComponentsInChildren<RigidBody>(true)) {
                rb->SetVelocity({0, 0});
                rb->SetAngularVelocity(0);
                // Kinematic and unsimulated bodies no longer answer to forces, so the car stays
                // where it stopped.
                rb->SetBodyType(BodyType::Kinematic);
                rb->SetSimulated(false);
            }
            // Further contacts during the three seconds must not schedule a second removal, which
            // would lower the friend count twice.
            if (!destroying_) {
                destroying_ = true;
                Invoke("DestroyCar", 3.f, [this] { DestroyCar(); });
            }
            break;
        }
        case CarController::ControlType::PLAYER:
            // StartFuelCalculation raises fuelReviveDone, so the car is not righted before that,
            // nor once the level is completed.
            if (gm && !gm->levelCompleted && gm->fuelReviveDone) StartRoutine(RightThePlayer());
            break;
        case CarController::ControlType::ENEMY:
            break;
    }
}

Routine DeadTrigger::RightThePlayer() {
    auto* box = GetComponent<BoxCollider>();
    // Switched off so that another ground contact cannot start a second righting while this one
    // runs.
    if (box) box->SetEnabled(false);
    // Real time, so the wait also passes while the time scale is 0.
    co_await WaitRealSeconds(1.f);
    if (!carController || !wheelRoot) co_return;
    Transform& body = carController->transform();
    // Carry the wheels with the body while it is lifted and turned upright.
    for (auto& w : wheels)
        if (w) {
            w->SetBodyType(BodyType::Static);
            w->transform().SetParent(&body);
        }
    Vec3 p = body.position();
    // Lifted 5 units, for example from height 2 to 7, before the rotation is reset.
    body.SetPosition({p.x, p.y + 5, p.z});
    body.SetRotation(0);
    if (auto* rb = body.gameObject().GetComponent<RigidBody>()) {
        // Clears the motion left from the roll, which would otherwise carry on after the lift.
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
    for (auto& w : wheels)
        if (w) {
            w->SetBodyType(BodyType::Static);
            // Back under "Wheels", and dynamic only once the parent has changed.
            w->transform().SetParent(wheelRoot.get());
            w->SetBodyType(BodyType::Dynamic);
        }
    co_await NextFrame();
    // Only character IDs up to 2 have their driver removed and set up again.
    if (Keys::CharacterID.Get() <= 2 && character) {
        character->RemoveCharacter();
        character->ResetCharacter();
    }
    if (box) box->SetEnabled(true);
    GameManager* gm = GameManager::instance;
    Log::Debug(std::string("Is Player Dead ") + (gm && gm->isDead ? "True" : "False"));
    enter = true;
}

void DeadTrigger::DestroyCar() {
    if (GameManager* gm = GameManager::instance) --gm->friendsCarSpawned;
    if (root) Destroy(&root->gameObject());
}

}  // namespace game
