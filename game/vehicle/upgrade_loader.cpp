/*
 * Turns stored upgrade levels and looks into the values and pictures of one car. Creation fills
 * the controller's motor power, top speed and rotation torque from the level tables and puts on
 * the stored wheel and paint. At start the player's car also sets the race manager's fuel time,
 * and its engine and voice sounds are switched on shortly after. Stored, random and recorded
 * indexes go through SafeIndex, which replaces a bad one, while the live upgrades refuse it.
 */
#include "game/vehicle/upgrade_loader.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/storage/json_file.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/rivals/character_audio_set.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_customization_loader.h"

namespace game {

using engine::Log;
using engine::Str;

int UpgradeLoader::SafeIndex(int index, size_t size, const std::string& what, bool toLast) {
    // With an empty table there is no valid entry to fall back to, so callers must test for -1
    // before indexing.
    if (size == 0) {
        Log::Warning(Str(what, " ", index, ": the table is empty"));
        return -1;
    }
    if (index >= 0 && static_cast<size_t>(index) < size) return index;
    // In a table of 5, index 7 becomes 4 with toLast, so a level beyond the table keeps the last
    // entry; without toLast it becomes 0. A negative index becomes 0 either way.
    const int fallback = toLast && index > 0 ? static_cast<int>(size) - 1 : 0;
    Log::Warning(Str(what, " ", index, " is outside its table of ", size, "; using ", fallback));
    return fallback;
}

namespace {

/// The entry of an upgrade table for a stored level; `fallback` when the table is empty.
float LevelValue(const std::vector<float>& table, int level, const std::string& what,
                 float fallback) {
    const int i = UpgradeLoader::SafeIndex(level, table.size(), what, true);
    // Callers pass the field's present value as the fallback, so an empty table leaves that field
    // unchanged.
    return i < 0 ? fallback : table[static_cast<size_t>(i)];
}

}  // namespace

void UpgradeLoader::OnCreated() {
    if (carController) {
        // Read without a default: a missing key is level 0. Every copy of the template does
        // this, so a friend's car of the same template drives with the player's levels.
        const std::string id = std::to_string(carID);
        carController->motorPower =
            LevelValue(engineUpgrade, Keys::Engine(carID).Get(), "Engine level of car " + id,
                       carController->motorPower);
        carController->maxSpeed = LevelValue(speedUpgrade, Keys::Speed(carID).Get(),
                                             "Speed level of car " + id, carController->maxSpeed);
        carController->RotateForce =
            LevelValue(rotateUpgrade, Keys::Suspension(carID).Get(),
                       "Suspension level of car " + id, carController->RotateForce);
    }
    manager = GameManager::instance;
    // The race grid sets the control type after the copy is made: this is the template's.
    if (!carController || carController->controlType != CarController::ControlType::ENEMY)
        carCustomize(carID + 1);
}

void UpgradeLoader::OnStarted() {
    // The fuel time belongs to the manager and not to the car, so a computer-driven car must not
    // overwrite it.
    if (carController && carController->controlType == CarController::ControlType::PLAYER &&
        manager) {
        manager->FuelTime =
            LevelValue(fuelUpgrade, Keys::Fuel(carID).Get(),
                       "Fuel level of car " + std::to_string(carID), manager->FuelTime);
    }
    Invoke("StartLate", 0.3f, [this] { StartLate(); });
}

void UpgradeLoader::carCustomize(int n) {
    // Character ids up to 2 read the plain wheel and colour keys, higher ones the Mgw pair. The
    // keys count cars from 1, hence carID + 1 in OnCreated.
    const bool hero = Keys::CharacterID.Get() <= 2;
    const int w = hero ? Keys::WheelID(n).Get() : Keys::MgwWheelID(n).Get();
    const int c = hero ? Keys::CarColorID(n).Get() : Keys::MgwCarColorID(n).Get();
    ApplyLooks(w, c, Str("stored look ", n, hero ? "" : " (rival group)"));
}

void UpgradeLoader::ApplyLooks(int wheel, int paint, const std::string& why) {
    if (!carCustomizer) return;
    // Wheel and paint are resolved separately: a bad index falls back to entry 0 of its own table,
    // and an empty table leaves that part as it was.
    const int w = SafeIndex(wheel, wheelUpgrade.size(),
                            "Wheel of car " + std::to_string(carID) + ", " + why + ",", false);
    const int c = SafeIndex(paint, bodyUpgrade.size(),
                            "Paint of car " + std::to_string(carID) + ", " + why + ",", false);
    if (w >= 0)
        carCustomizer->ShowWheel(engine::Sprites::Get(wheelUpgrade[static_cast<size_t>(w)]));
    if (c >= 0) carCustomizer->PaintBody(bodyUpgrade[static_cast<size_t>(c)]);
}

void UpgradeLoader::StartLate() {
    auto* own = GetComponent<engine::AudioSource>();
    // The volume is set for cars of every control type; the steps after the check below are for
    // the player's car alone.
    if (own) own->SetVolume(Keys::EngineVolume.Get());
    if (!carController || carController->controlType != CarController::ControlType::PLAYER) return;
    engineStart = own;
    if (engineStart) engineStart->SetEnabled(true);
    if (engineSound) engineSound->SetEnabled(true);
    if (auto* voice = GetComponentInChildren<CharacterAudioSet>(true)) {
        voice->SetEnabled(true);
        if (voice->playerTalk) voice->playerTalk->SetEnabled(true);
    }
    StartRoutine(EngineStartRoutine());
}

// The start sound comes about 0.55 s after OnStarted (0.3 s before StartLate, 0.25 s here), and
// engineSound follows audioWait seconds later.
engine::Routine UpgradeLoader::EngineStartRoutine() {
    co_await engine::WaitSeconds(0.25f);
    if (engineStart) engineStart->Play();
    co_await engine::WaitSeconds(audioWait);
    if (engineSound) engineSound->Play();
}

// Switches every rigid body of the car and its children together. With permission false they turn
// static and isContinusDetection is ignored.
void UpgradeLoader::SetRigidModeDynamic(bool permission, bool isContinusDetection) {
    for (auto* body : GetComponentsInChildren<engine::RigidBody>(true)) {
        if (permission) {
            body->SetBodyType(engine::BodyType::Dynamic);
            body->SetCollisionDetection(isContinusDetection ? engine::CollisionDetection::Continuous
                                                            : engine::CollisionDetection::Discrete);
        } else {
            body->SetBodyType(engine::BodyType::Static);
        }
    }
}

void UpgradeLoader::LoadUpgradesRand(int carIndex) {
    int w = 0, c = 0;
    if (carIndex >= 0 && carIndex <= 11) {
        // The range of car n starts at entry 4n: car 2 draws between the bounds 8 and 11. Wheel
        // and paint are drawn separately, so their indexes may differ.
        w = engine::Random::Range(4 * carIndex, 4 * carIndex + 3);
        c = engine::Random::Range(4 * carIndex, 4 * carIndex + 3);
    } else if (carIndex == 12) {
        w = engine::Random::Range(48, 52);
        c = engine::Random::Range(48, 52);
    } else {
        // Indexes outside 0 to 12 have no range of their own: they get wheel 0 and a random paint.
        w = 0;
        c = engine::Random::Range(0, 27);
    }
    // A draw beyond the end of a shorter table still ends at entry 0, through SafeIndex.
    ApplyLooks(w, c, Str("random look of car index ", carIndex));
}

void UpgradeLoader::LoadUpgrades(const std::string& json) {
    nlohmann::ordered_json record;
    std::string error;
    // Text that does not parse, or parses to something other than an object, leaves the car's look
    // untouched.
    if (!engine::JsonFile::Parse(json, record, &error) || !record.is_object()) {
        Log::Warning(Str("LoadUpgrades: not a replay input record: ", error));
        return;
    }
    auto intField = [&](const char* name) {
        auto it = record.find(name);
        // A missing or non-integer field reads as 0, which selects the first table entry.
        return it != record.end() && it->is_number_integer() ? it->get<int>() : 0;
    };
    if (!carCustomizer) return;
    const std::string what = "of car " + std::to_string(carID) + " in a replay record";
    const int front =
        SafeIndex(intField("frontWheelIndex"), wheelUpgrade.size(), "Front wheel " + what, false);
    const int back =
        SafeIndex(intField("backWheelIndex"), wheelUpgrade.size(), "Back wheel " + what, false);
    const int mat =
        SafeIndex(intField("materialIndex"), bodyUpgrade.size(), "Paint " + what, false);
    if (front >= 0 && carCustomizer->FrontWheel)
        carCustomizer->FrontWheel->sprite =
            engine::Sprites::Get(wheelUpgrade[static_cast<size_t>(front)]);
    // Front and back wheels share one table but have separate indexes; the extra wheel follows the
    // back one.
    if (back >= 0) {
        const engine::Sprite backWheel =
            engine::Sprites::Get(wheelUpgrade[static_cast<size_t>(back)]);
        if (carCustomizer->BackWheel) carCustomizer->BackWheel->sprite = backWheel;
        if (carCustomizer->ExtraWheel) carCustomizer->ExtraWheel->sprite = backWheel;
    }
    if (mat >= 0) carCustomizer->PaintBody(bodyUpgrade[static_cast<size_t>(mat)]);
}

void UpgradeLoader::ResetCar() {
    // The bodies turn static before the parts are placed, so that physics does not move them
    // afterwards. They stay static until SetRigidModeDynamic is called with permission true.
    SetRigidModeDynamic(false, false);
    if (!carCustomizer) return;
    auto place = [](engine::SpriteRenderer* r, engine::Transform* at) {
        // A missing renderer or location skips that part only; the others are still placed.
        if (!r || !at) return;
        r->transform().SetPosition(at->position());
        r->transform().SetRotation(at->rotation());
    };
    place(carCustomizer->Body, defaultBodyLocation);
    place(carCustomizer->bodyExtra, defaultBodyLocation);
    place(carCustomizer->FrontWheel, defaultFrontWheelLocation);
    place(carCustomizer->BackWheel, defaultBackWheelLocation);
    // All listed wheels go to the one mid location. This runs last, so it also decides the place
    // of a listed wheel that is FrontWheel or BackWheel too. ExtraWheel is moved only in this
    // case.
    if (carCustomizer->UsesWheelList()) {
        for (auto& w : carCustomizer->wheels) place(w, defaultMidWheelLocation);
        place(carCustomizer->ExtraWheel, defaultMidWheelLocation);
    }
}

void UpgradeLoader::LiveCarEngineUpgrade(int upgradeID) {
    // An id outside the table is refused here and not replaced, so no other upgrade is given in
    // its place.
    if (upgradeID < 0 || static_cast<size_t>(upgradeID) >= engineUpgrade.size()) return;
    // Only a step up counts: with level 2 stored, ids 0 to 2 do nothing and 3 is applied. The
    // stored level itself is not changed here.
    if (Keys::Engine(carID).Get() >= upgradeID || !carController) return;
    carController->motorPower = engineUpgrade[static_cast<size_t>(upgradeID)];
    // The controller rebuilds its motor power from its level-scaled base every frame, so
    // the better engine has to reach that base too or it would last a single frame.
    const float levelFactor = static_cast<float>(Keys::SelectedLevel.Get()) / 20.f + 1.f;
    // Selected level 10 gives a factor of 1.5, so a table value of 1400 becomes a base of 2100.
    carController->powerTemp = carController->motorPower * levelFactor;
    // Game time runs at normal speed again once the upgrade is in; the early returns above leave
    // the time scale alone.
    engine::Time::timeScale = 1;
}

void UpgradeLoader::LiveCarSpeedUpgrade(int upgradeID) {
    if (upgradeID < 0 || static_cast<size_t>(upgradeID) >= speedUpgrade.size()) return;
    if (Keys::Speed(carID).Get() >= upgradeID || !carController) return;
    // No level factor applies to the top speed: the table value is used as it stands, in m/s.
    carController->maxSpeed = speedUpgrade[static_cast<size_t>(upgradeID)];
    engine::Time::timeScale = 1;
}

}  // namespace game
