#pragma once
// On the body of every car: tells the other components what kind of car this is — the
// player's own, a friend's (or the rival group's), or one re-driving an earlier run of the
// player — and runs the scripted start of a previous-run car.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/material.h"
#include "game/rivals/rv_input_data.h"

namespace engine {
class RigidBody;
}

namespace game {

class CarController;

class RV_AIPlayer : public engine::Component {
  public:
    enum class AIType { MY_PLAY = 0, PREVIOUS_PLAY = 1, FRIEND_PLAY = 2 };
    /// The car controller's four driving actions: "Acceleration", "Brake",
    /// "AccelerateRelease", "GasBrakeRelease".
    enum class State {
        NONE = 0,
        ACCELERATE = 1,
        BRAKE = 2,
        ACCELERATE_RELEASE = 3,
        BRAKE_RELEASE = 4
    };

    // --- fields, in declaration order ---
    engine::Ref<CarController> carController;  ///< template
    /// The player's car body, found at creation by the tag "Player".
    engine::Ref<engine::Transform> playerTransform;
    engine::RaycastHit hit;  ///< not used
    uint32_t roadLayer = 0;  ///< template; not used
    AIType aiType = AIType::MY_PLAY;
    State state = State::NONE;
    /// Template: the grey look of a previous-run car.
    std::shared_ptr<engine::Material> bwMat;
    /// The record of the car's run; none unless one was handed over.
    std::optional<RV_InputData> carData;
    /// JSON text of the record handed to the car.
    std::string json;
    engine::Ref<engine::RigidBody> carRigid;
    std::vector<engine::Ref<engine::RigidBody>> rigids;
    bool isLastMoment = false;  ///< not used

    /// A car re-driving an earlier run: keeps and parses `json`, starts the scripted
    /// acceleration, greys the car and draws it on "GhostVehicle". A text that is not an
    /// input record is logged; the car then has no record.
    void StartPreviousReplayCar(const std::string& json);
    /// A friend's car with a recorded run (`json` kept and parsed as above).
    void StartFriendCar(const std::string& json);
    /// A friend's car or the rival group's car; the index is only passed through.
    void StartFriendCarRand(int carIndex);
    /// The car's record, or null.
    const RV_InputData* CarData() const { return carData ? &*carData : nullptr; }

    void OnCreated() override;

  private:
    void TakeRecord(const std::string& text);
    /// Scripted start of a previous-run car: "Acceleration" after 2 s and again 3 s later,
    /// unless the race manager froze the computer cars in the first 2 s.
    engine::Routine PlayGhostCar();
    engine::RoutineHandle ghost_;
};

}  // namespace game
