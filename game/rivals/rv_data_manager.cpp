#include "game/rivals/rv_data_manager.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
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
    // One capture per run: it ends for good at the first death.
    if (!captured_ && !capture_.IsRunning()) capture_ = StartRoutine(CaptureData());
}

void RV_DataManager::SetBodyMaterial(const std::string& materialName) {
    carData.carBodyMaterial = materialName;
}

Routine RV_DataManager::CaptureData() {
    carData.frameInterval = frameInterval;
    if (carRoot) carData.carRootPosition = carRoot->position().xy();
    if (upgradeLoader && upgradeLoader->carCustomizer) {
        CarCustomizationLoader& looks = *upgradeLoader->carCustomizer;
        if (looks.FrontWheel) carData.frontWheelSprite = looks.FrontWheel->sprite.name;
        if (looks.BackWheel) carData.rearWheelSprite = looks.BackWheel->sprite.name;
    }
    for (;;) {
        GameManager* gm = gameManager ? gameManager.get() : GameManager::instance.get();
        if (gm && gm->isDead) {
            captured_ = true;
            SaveData();
            co_return;
        }
        Sample();
        co_await WaitSeconds(frameInterval);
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
    RV_ReplayFiles::WriteLater(RV_ReplayFiles::PoseRecordPath(), carData);
}

}  // namespace game
