/*
 * Turns the run text handed to a car into a record, or none if it fails to parse, and sets the
 * car's kind. Only a previous-run car also gets the ghost look and a coroutine that accelerates it
 * on a timer.
 */
#include "game/rivals/rv_ai_player.h"

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "game/race/game_manager.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_customization_loader.h"

namespace game {

using namespace engine;

void RV_AIPlayer::OnCreated() {
    if (SceneObject* player = SceneObject::FindWithTag("Player"))
        playerTransform = &player->transform();
    carRigid = GetComponent<RigidBody>();
    rigids.clear();
    // Every body of the car: under the car's root, the object above this body.
    Transform* root = transform().parent() ? transform().parent() : &transform();
    for (RigidBody* rb : root->gameObject().GetComponentsInChildren<RigidBody>(true))
        rigids.emplace_back(rb);
}

void RV_AIPlayer::TakeRecord(const std::string& text) {
    json = text;
    RV_InputData record;
    std::string why;
    if (RV_InputData::FromJson(text, record, &why)) {
        carData = std::move(record);
    } else {
        // Drops any record from an earlier call, so CarData() does not pair an old run with the
        // new text.
        carData.reset();
        Log::Warning(Str("rival car ", gameObject().name,
                         ": the run handed to it is not an input record (", why, ")"));
    }
}

void RV_AIPlayer::StartPreviousReplayCar(const std::string& text) {
    TakeRecord(text);
    aiType = AIType::PREVIOUS_PLAY;
    // A routine still waiting from an earlier call would otherwise accelerate the car as well.
    StopRoutine(ghost_);
    ghost_ = StartRoutine(PlayGhostCar());
    if (auto* looks = GetComponentInParent<CarCustomizationLoader>(true)) {
        looks->AssignMaterial(bwMat);
        looks->AssignSortingLayer("GhostVehicle");
    }
}

void RV_AIPlayer::StartFriendCar(const std::string& text) {
    TakeRecord(text);
    aiType = AIType::FRIEND_PLAY;
}

void RV_AIPlayer::StartFriendCarRand(int /*carIndex*/) { aiType = AIType::FRIEND_PLAY; }

Routine RV_AIPlayer::PlayGhostCar() {
    co_await WaitSeconds(2.f);
    // Read once, at 2 s: a freeze set later does not stop the second Acceleration at 5 s.
    if (GameManager::instance && GameManager::instance->deactivateAIs) co_return;
    if (carController) carController->Acceleration();
    co_await WaitSeconds(3.f);
    if (carController) carController->Acceleration();
}

}  // namespace game
