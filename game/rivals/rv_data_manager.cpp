#include "game/rivals/rv_data_manager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/rivals/rv_character_body.h"
#include "game/rivals/rv_replay_files.h"
#include "game/vehicle/car_customization_loader.h"
#include "game/vehicle/upgrade_loader.h"

namespace game {

using namespace engine;

void RV_DataManager::OnCreated() {
    if (SceneObject* gm = SceneObject::FindWithTag("GameManager"))
        gameManager = gm->GetComponent<GameManager>();
    frameInterval = framesPerSecond > 0 ? 1.f / static_cast<float>(framesPerSecond) : 0.1f;
    upgradeLoader = GetComponent<UpgradeLoader>();
}

void RV_DataManager::SetCharacter(RV_CharacterBody* character) {
    body = character;
    if (captured_ || capture_.IsRunning()) return;
    // A record runs from the start lights to the first death of the run. A car created
    // after the run went live (a death revive's new car at the checkpoint) does not start
    // one: its record would begin mid-road, and the run's first death is already saved.
    GameManager* gm = gameManager ? gameManager.get() : GameManager::instance.get();
    if (gm && gm->gameStarted) {
        captured_ = true;
        return;
    }
    capture_ = StartRoutine(CaptureData());
}

void RV_DataManager::SetBodyMaterial(const std::string& materialName) {
    carData.carBodyMaterial = materialName;
}

Routine RV_DataManager::CaptureData() {
    carData.frameInterval = frameInterval;
    carData.level = Keys::SelectedLevel.Get();
    // The race grid builds the player's car from the same keys.
    carData.selectedCharacterIndex = Keys::CharacterID.Get();
    carData.selectedCarIndex = carData.selectedCharacterIndex <= 2 ? Keys::SelectedCar.Get()
                                                                   : Keys::SelectedMogwitCar.Get();
    if (carRoot) carData.carRootPosition = carRoot->position().xy();
    if (upgradeLoader && upgradeLoader->carCustomizer) {
        CarCustomizationLoader& looks = *upgradeLoader->carCustomizer;
        if (looks.FrontWheel) carData.frontWheelSprite = looks.FrontWheel->sprite.name;
        if (looks.BackWheel) carData.rearWheelSprite = looks.BackWheel->sprite.name;
        if (looks.Body && looks.Body->material && carData.carBodyMaterial.empty())
            SetBodyMaterial(looks.Body->material->name);
    }
    // Sample k belongs at k * frameInterval after the first: each is taken on the first
    // frame at (or within rounding of) its time, so the samples keep to the interval at any
    // frame rate instead of drifting by a part of a frame each.
    const double start = Time::time;
    size_t taken = 0;
    for (;;) {
        GameManager* gm = gameManager ? gameManager.get() : GameManager::instance.get();
        if (gm && gm->isDead) {
            captured_ = true;
            // A run that died before it went live stands still for the whole record.
            if (carData.startTime < 0) carData.startTime = static_cast<float>(Time::time - start);
            SaveData();
            co_return;
        }
        const double now = Time::time - start;
        if (carData.startTime < 0 && gm && gm->gameStarted)
            carData.startTime = static_cast<float>(now);
        if (now >= static_cast<double>(taken) * frameInterval - 1e-6) {
            Sample();
            ++taken;
        }
        co_await NextFrame();
    }
}

void RV_DataManager::Sample() {
    auto pose = [](const Ref<Transform>& t, std::vector<Vec2>& at, std::vector<Quat>& turn) {
        at.push_back(t ? t->position().xy() : Vec2{});
        turn.push_back(Quat::FromAngle(t ? t->rotation() : 0.f));
    };
    pose(carBody, carData.carBodyPosition, carData.carBodyRotation);
    pose(carFrontWheel, carData.frontWheelPosition, carData.frontWheelRotation);
    pose(carRearWheel, carData.rearWheelPosition, carData.rearWheelRotation);
    // Every list gets an entry, so a frame without a driver (between a removal and the
    // new driver) keeps the lists in step.
    std::array<Transform*, RV_CharacterBody::kJointCount> joints{};
    if (body) joints = body->Joints();
    std::vector<Quat>* lists[] = {&carData.hip,   &carData.head,  &carData.shoulder, &carData.elbow,
                                  &carData.wrist, &carData.thigh, &carData.knee,     &carData.foot};
    for (size_t i = 0; i < RV_CharacterBody::kJointCount; ++i)
        lists[i]->push_back(Quat::FromAngle(joints[i] ? joints[i]->localRotation() : 0.f));
}

void RV_DataManager::SaveData() {
    // Off the frame that dies: a copy goes to the writer thread (a long run's record takes
    // longer to write than a frame may last); the next race's ghost waits for it.
    RV_ReplayFiles::WriteLater(RV_ReplayFiles::PoseRecordPath(carData.level), carData);
}

}  // namespace game
