/*
 * Records how the player drove a run and decides at its end whether to keep it. OnStarted admits
 * the player's car and starts a routine that stores the car's pose frame by frame, while
 * OnAfterFrame compares the pedals with their last known state and logs the changes; both fill
 * carData. Once the run is over, SaveEventsData adds the driver and car, trims the pose trail and
 * passes on to SaveData, which weighs the result against the stored best.
 */
#include "game/rivals/rv_input_data_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/rivals/character_selection_in_game.h"
#include "game/rivals/rv_persistent.h"
#include "game/rivals/rv_replay_files.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_input.h"

namespace game {

using namespace engine;

void RV_InputDataManager::OnCreated() {
    carRigid = GetComponent<RigidBody>();
    if (!carController) carController = GetComponent<CarController>();
}

void RV_InputDataManager::OnStarted() {
    // Friends' and rival cars carry the same recorder; only the player's car records.
    if (!carController || carController->controlType != CarController::ControlType::PLAYER ||
        !CompareTag("Player")) {
        SetEnabled(false);
        return;
    }
    instance = this;
    Log::Debug("RV_InputDataManager");
    gameManager = GameManager::instance;
    changedTime = static_cast<float>(Time::time);
    StartRoutine(WaitForSaveEvents());
}

void RV_InputDataManager::OnDestroyed() {
    // Another car's recorder may have taken `instance` since; this one must not clear it then.
    if (instance == this) instance = nullptr;
}

// Events come from changes against the held flags, so a pedal kept down logs once. The flags are
// updated last, after both comparisons.
void RV_InputDataManager::OnAfterFrame() {
    CarInput* in = CarInput::instance;
    if (!in || in->carController.get() != carController.get()) return;
    if (in->accelerateOn != throttleHeld_)
        CaptureEvent(in->accelerateOn ? "Acceleration" : "AccelerateRelease");
    if (in->brakeOn != brakeHeld_) CaptureEvent(in->brakeOn ? "Brake" : "GasBrakeRelease");
    throttleHeld_ = in->accelerateOn;
    brakeHeld_ = in->brakeOn;
}

// Adds one entry to each per-event list, with zero motion when there is no rigid body, so an index
// means the same event in all of them. With the recorder started at 10 s, a press at 12.5 s and a
// release at 14 s store the intervals 2.5 and 1.5.
void RV_InputDataManager::CaptureEvent(const std::string& methodName) {
    const float now = static_cast<float>(Time::time);
    carData.inputInterval.push_back(now - changedTime);
    carData.methodName.push_back(methodName);
    changedTime = now;
    carData.currentVelocity.push_back(carRigid ? carRigid->velocity() : Vec2{});
    carData.currentAngularVelocity.push_back(carRigid ? carRigid->angularVelocity() : 0.f);
    carData.currentPosition.push_back(transform().position().xy());
    carData.currentRotation.push_back(Quat::FromAngle(transform().rotation()));
}

void RV_InputDataManager::SaveFriendCarUpgrades(int front, int back, int mat) {
    carData.frontWheelIndex = front;
    carData.backWheelIndex = back;
    carData.materialIndex = mat;
}

Routine RV_InputDataManager::WaitForSaveEvents() {
    gameManager = GameManager::instance;
    for (;;) {
        // Without a race manager only the Return key ends the loop. The break comes before the
        // pushes, so the frame that ends the run adds no pose.
        GameManager* gm = gameManager.get();
        const bool over = gm && (gm->isDead || gm->levelCompleted);
        if (over || Input::GetKeyDown(Key::Return)) break;
        carData.lastMomentPosition.push_back(transform().position().xy());
        carData.lastMomentRotation.push_back(Quat::FromAngle(transform().rotation()));
        co_await NextFrame();
    }
    SaveEventsData();
}

void RV_InputDataManager::SaveEventsData() {
    // The first filled entry counts as the driver; with none filled the index stays as it was.
    if (CharacterSelectionInGame* selector = CharacterSelectionInGame::instance)
        for (size_t i = 0; i < selector->characters.size(); ++i)
            if (selector->characters[i]) {
                carData.selectedCharacterIndex = static_cast<int>(i);
                break;
            }
    carData.selectedCarIndex = Keys::SelectedCar.Get();
    auto& at = carData.lastMomentPosition;
    auto& turn = carData.lastMomentRotation;
    if (RV_Persistent::isRecordingMode) {
        at.clear();
        turn.clear();
    } else {
        // Keep only the stretch from 40 m behind where the car is now.
        const float x = transform().position().x;
        // Starts at the list's size, so both lists are emptied if no position qualifies. With x =
        // 100 and positions 0, 30, 60, 90 the limit is 60, `first` becomes 2, and 60 and 90 stay.
        size_t first = at.size();
        for (size_t i = 0; i < at.size(); ++i)
            if (at[i].x >= x - 40) {
                first = i;
                break;
            }
        at.erase(at.begin(), at.begin() + static_cast<long>(first));
        turn.erase(turn.begin(), turn.begin() + static_cast<long>(std::min(first, turn.size())));
    }
    SaveData();
}

void RV_InputDataManager::SaveData() {
    SceneObject* player = SceneObject::FindWithTag("Player");
    const float x = player ? player->transform().position().x : transform().position().x;
    carData.distance = std::floor(x);
    const int level = Keys::SelectedLevel.Get();
    const std::string name = RV_ReplayFiles::InputRecordName(level);
    const FloatKey* best = RV_ReplayFiles::InputRecordBestKey(level);
    if (name.empty() || !best) return;
    const std::string dir = RV_ReplayFiles::InputRecordFolder();
    const std::string path = dir.empty() ? std::string() : dir + name;
    bool write = carData.distance > best->Get() || !RV_ReplayFiles::Exists(path);
    // The best score alone does not settle it: with a best of 500, a file holding 420 and a run of
    // 450, the test 450 > 500 fails, but 420 < 450 still has the run written.
    if (!write && !path.empty()) {
        RV_InputData stored;
        if (RV_ReplayFiles::Read(path, stored))
            write = stored.distance < carData.distance;
        else
            Log::Warning(Str("input record of level ", level, " not saved: the stored one at ",
                             path, " cannot be read and is kept"));
    }
    if (level == 0)
        Log::Debug(Str("player current = ", carData.distance, " saved = ", best->Get()));
    if (!write) return;
    if (!RV_ReplayFiles::EnsureFolder(dir)) return;
    if (RV_ReplayFiles::Write(path, carData)) Log::Debug(Str("File saved at: ", path));
}

}  // namespace game
