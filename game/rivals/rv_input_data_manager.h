#pragma once
// The input recorder on the player car's body: logs each driving action with the car's
// motion at that moment, follows the car's last moments, and when the run ends by a death,
// a completed level or the Return key keeps the run as the level's best input record
// (global levels 0..3 only) when it beats the stored one.
//
// The race's paddles drive the car through CarInput; after every frame the recorder
// logs each press and release it sees there under the car controller action it stands
// for ("Acceleration", "AccelerateRelease", "Brake", "GasBrakeRelease"), so a record can
// be re-driven by invoking those actions in order.

#include "engine/core/component.h"
#include "game/rivals/rv_input_data.h"

namespace engine {
class RigidBody;
}

namespace game {

class CarController;
class GameManager;

class RV_InputDataManager : public engine::Component {
  public:
    /// The recorder of the player's car (set when it starts; computer cars' recorders
    /// switch themselves off).
    static inline engine::Ref<RV_InputDataManager> instance;

    // --- fields, in declaration order ---
    engine::Ref<engine::Transform> carRoot;  ///< template; not used
    engine::Ref<CarController> carController;
    engine::Ref<GameManager> gameManager;
    /// The record being filled.
    RV_InputData carData;
    /// Game time (s) of the previous input event, or of the recorder's start.
    float changedTime = 0;
    engine::Ref<engine::RigidBody> carRigid;

    /// Logs one driving action by name.
    void CaptureEvent(const std::string& methodName);
    void SaveFriendCarUpgrades(int front, int back, int mat);
    /// Finishes the record (driver, car, last moments) and saves it.
    void SaveEventsData();
    /// Writes the record when it is the level's best: a distance above the stored best
    /// score, no file yet, or a stored record with a smaller distance. A stored file that
    /// cannot be read keeps its place and this run is not saved.
    void SaveData();

    void OnCreated() override;
    void OnStarted() override;
    void OnAfterFrame() override;
    void OnDestroyed() override;

  private:
    engine::Routine WaitForSaveEvents();
    bool throttleHeld_ = false, brakeHeld_ = false;
};

}  // namespace game
