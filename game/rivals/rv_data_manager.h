#pragma once
// The pose recorder on the root of every car (only the player's car records): from the
// moment its driver is seated it samples the car body, both wheels and the driver's
// joints every 1 / framesPerSecond seconds of game time, and at the first death of the
// run writes the samples to "Level" + L + "_player.replay" for the ghost of the next race
// on the same level L, with the level, the driver, the car, its paint and wheels, and the
// moment the run went live. A run that ends otherwise writes nothing, and so does the car
// of a death revive (the record is the run from the lights to its first death).

#include "engine/core/component.h"
#include "game/rivals/rv_car_data.h"

namespace game {

class GameManager;
class RV_CharacterBody;
class UpgradeLoader;

class RV_DataManager : public engine::Component {
  public:
    // --- fields, in declaration order (template data unless said) ---
    /// Samples per second.
    int framesPerSecond = 10;
    engine::Ref<engine::Transform> carRoot, carBody, carFrontWheel, carRearWheel;
    /// The race manager, found at creation on the object tagged "GameManager".
    engine::Ref<GameManager> gameManager;
    /// 1 / framesPerSecond, computed at creation (10 per second when that is not above 0).
    float frameInterval = 0.1f;
    /// The record being filled.
    RV_CarData carData;
    /// The driver's joints, given when the driver starts.
    engine::Ref<RV_CharacterBody> body;
    /// The car's loader (source of the wheel sprites), on the same object.
    engine::Ref<UpgradeLoader> upgradeLoader;

    /// Takes the driver's joints and starts the capture (once: a driver seated again only
    /// takes over the joints of the running capture, and nothing restarts it after the
    /// first death has been saved).
    void SetCharacter(RV_CharacterBody* character);
    /// The body material resource the ghost shows.
    void SetBodyMaterial(const std::string& materialName);
    /// Writes the record to its level's file, replacing any earlier one.
    void SaveData();
    /// Number of samples taken so far.
    size_t SampleCount() const { return carData.carBodyPosition.size(); }

    void OnCreated() override;

  private:
    engine::Routine CaptureData();
    void Sample();
    engine::RoutineHandle capture_;
    bool captured_ = false;
};

}  // namespace game
