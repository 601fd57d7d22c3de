#pragma once
// The race car's loader, on the car's root object: turns the stored upgrade levels of its
// car into the controller's motor power, top speed and air torque and the race manager's
// fuel time; applies the stored wheels and paint (or random looks for friends' and rival
// cars, or the looks of a replay record); switches the car's bodies between dynamic and
// static; starts the engine sounds of the player's car.
//
// Stored indices are checked: a level, wheel or paint beyond its table is logged and
// replaced (a level by the table's last entry, a wheel or paint by entry 0).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace engine {
class AudioSource;
}

namespace game {

class CarController;
class CarCustomizationLoader;
class GameManager;

class UpgradeLoader : public engine::Component {
  public:
    // --- fields, in declaration order (template data unless said) ---
    /// The car's number in the catalogue, 0-based; the stored keys are built from it.
    int carID = 0;
    engine::Ref<CarController> carController;
    engine::Ref<CarCustomizationLoader> carCustomizer;
    /// Per upgrade level: motor speed target (deg/s), top speed (m/s), air torque (N·m),
    /// seconds per fuel step.
    std::vector<float> engineUpgrade, speedUpgrade, rotateUpgrade, fuelUpgrade;
    /// Wheel sprite names; a wheel's sprite is looked up when it is put on the car, so a
    /// race holds (and decodes) only the wheel sheets its cars show.
    std::vector<std::string> wheelUpgrade;
    std::vector<std::shared_ptr<engine::Material>> bodyUpgrade;
    std::vector<std::string> mogwitsWheelUpgrade;
    std::vector<std::shared_ptr<engine::Material>> mogwitsBodyUpgrade;
    engine::Ref<GameManager> manager;  ///< taken when created
    /// The car's own audio source (engine start), taken before the start routine.
    engine::Ref<engine::AudioSource> engineStart;
    /// The running-engine sound.
    engine::Ref<engine::AudioSource> engineSound;
    /// Seconds between the start sound and the running sound.
    float audioWait = 1;
    /// Rest poses used by ResetCar.
    engine::Ref<engine::Transform> defaultBodyLocation, defaultFrontWheelLocation,
        defaultBackWheelLocation, defaultMidWheelLocation;

    /// Every rigid body of the car: dynamic (continuous or discrete detection) when
    /// `permission`, else static.
    void SetRigidModeDynamic(bool permission, bool isContinusDetection);
    /// Dresses the car from the JSON text of a replay input record (wheel and material
    /// indices). Malformed text is logged and changes nothing.
    void LoadUpgrades(const std::string& json);
    /// Random wheels and paint for a friend's car (carIndex 0..12) or the rival car (18).
    void LoadUpgradesRand(int carIndex);
    /// Makes every body static and puts body and wheels back at their rest poses.
    void ResetCar();
    /// A better engine for this run only: when `upgradeID` is inside the table and above
    /// the stored level.
    void LiveCarEngineUpgrade(int upgradeID);
    void LiveCarSpeedUpgrade(int upgradeID);

    /// `index` when inside a table of `size` entries; otherwise logs "<what> <index> is
    /// outside its table of <size>" and returns the last entry (`toLast`) or 0. -1 for an
    /// empty table.
    static int SafeIndex(int index, size_t size, const std::string& what, bool toLast);

    void OnCreated() override;
    void OnStarted() override;

  private:
    void carCustomize(int n);
    void StartLate();
    engine::Routine EngineStartRoutine();
    void ApplyLooks(int wheel, int paint, const std::string& why);
};

}  // namespace game
