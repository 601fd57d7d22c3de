#pragma once
// The input record of a run: which driving actions the player took and when, with the
// car's motion at each one and the car's last moments; kept per level for the first four
// levels as the player's best run, and the form in which a rival's run and its car look
// are handed to a car.
//
// JSON: one object, fields in declaration order under their own names; vectors are
// {"x", "y"}, rotations unit quaternions {"x", "y", "z", "w"}.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game {

struct RV_InputData {
    int selectedCharacterIndex = 0;  ///< driver character 0..3 of the run
    int selectedCarIndex = 0;        ///< "SelectedCar" of the run
    std::vector<float> inputValue;   ///< reserved; the recorder leaves it empty
    /// Per input event: seconds since the previous one (the first: since the recorder
    /// started).
    std::vector<float> inputInterval;
    /// The run's result: floor of the player car's x when the record was saved.
    float distance = 0;
    std::vector<engine::Vec2> currentVelocity;  ///< per event, m/s
    std::vector<float> currentAngularVelocity;  ///< per event, degrees per second
    /// Per event: the car controller's action ("Acceleration", "Brake",
    /// "AccelerateRelease", "GasBrakeRelease").
    std::vector<std::string> methodName;
    std::vector<engine::Vec2> currentPosition;  ///< per event, world
    std::vector<engine::Quat> currentRotation;  ///< per event, world
    /// The car's pose once per frame over the run's last stretch.
    std::vector<engine::Vec2> lastMomentPosition;
    std::vector<engine::Quat> lastMomentRotation;
    int frontWheelIndex = 0;  ///< in the car's wheel table
    int backWheelIndex = 0;   ///< also used for an extra wheel
    int materialIndex = 0;    ///< in the car's body material table

    std::string ToJson() const;
    /// Parses `text` into `out`. False, with `error` saying why, when the text is not JSON,
    /// not an object, or a field has the wrong shape; `out` is then left as it was.
    static bool FromJson(const std::string& text, RV_InputData& out, std::string* error = nullptr);

    bool operator==(const RV_InputData& o) const;
};

}  // namespace game
