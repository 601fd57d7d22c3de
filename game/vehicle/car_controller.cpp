/*
 * Drives one car, the player's or a computer's, through a wheel joint's motor. The pedal methods
 * set HoriTemp (1 gas, 0 coasting, -1 brake); the physics step casts a ray down to refresh the
 * grounded state and then the speed; the frame step eases the motor towards HoriTemp's target; the
 * after-frame step counts half rolls and stores the tilt for the next physics step. Computer cars
 * first pass a distance check against the player that freezes, wakes or removes them. OnStarted
 * has to run before the per-frame work, since it fills the motor copy and the scaled power.
 */
#include "game/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_joint.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/race/ui_contents.h"
#include "game/rivals/character_audio_set.h"
#include "game/rivals/start_point.h"
#include "game/vehicle/car_falling_audio.h"
#include "game/vehicle/car_input.h"
#include "game/vehicle/shadow_projector.h"
#include "game/vehicle/upgrade_loader.h"
#include "game/vehicle/wheel_particle.h"
#include "game/world/child_component_collector.h"
#include "game/world/environment_2d.h"
#include "game/world/smooth_follow_2d.h"
#include "game/world/vantor_sequencial.h"
#include "game/world/vantor_terrain_2d_endless_bg.h"

namespace game {

using engine::Mathf::Lerp;

namespace {

// Paths from the car's parent, not from the body: the wheels sit beside the body in the hierarchy.
constexpr const char* kDriveWheel = "Wheels/Drive_Wheel";
constexpr const char* kFrontWheel = "Wheels/Wheel_1";

// Covers each type other than PLAYER, so AI and ENEMY alike.
bool Computer(CarController::ControlType t) { return t != CarController::ControlType::PLAYER; }

void SetRotationZ(engine::Transform& t, float degrees) {
    engine::Vec3 e = t.localEulerAngles();
    e.z = degrees;
    t.SetLocalEulerAngles(e);
}

}  // namespace

// --- stored statistics -------------------------------------------------------------------

int CarController::rv_backFlips() { return Keys::CarBackFlips.Get(); }
void CarController::rv_backFlips(int value) { Keys::CarBackFlips.Set(value); }
float CarController::rv_totalAirTime() { return Keys::TotalAirTime.Get(); }
void CarController::rv_totalAirTime(float value) { Keys::TotalAirTime.Set(value); }

// --- creation and start --------------------------------------------------------------------

void CarController::OnCreated() {
    rv_totalAirTime(0);
    rb = GetComponent<engine::RigidBody>();
    // The base for the airborne multiples in RaycCast. Read any later, the body's mass could
    // already be a scaled one.
    if (rb) carBodyMass = rb->mass();
    switchControl = Keys::SwipeControl.Get();
    // Boot and menu scenes hold preview cars only.
    if (engine::SceneManager::GetActiveScene().buildIndex < 2) return;
    engine::SceneObject* controls = engine::SceneObject::Find("ControlGRP");
    if (!controls) return;
    engine::Transform* throttle =
        controls->transform().Find("GamePlayGRP/CanvasGamePlayControl/Throttle/RightPaddle");
    engine::Transform* brake =
        controls->transform().Find("GamePlayGRP/CanvasGamePlayControl/Brake/Leftpaddle");
    throttleButton = throttle ? throttle->GetComponent<engine::Image>() : nullptr;
    brakeButton = brake ? brake->GetComponent<engine::Image>() : nullptr;
    if (throttleButton) gas = throttleButton->sprite;
    if (engine::Transform* t =
            controls->transform().Find("GamePlayGRP/CanvasGamePlayControl/Throttle"))
        if (auto* button = t->GetComponent<engine::Button>()) gasPressed = button->pressedSprite;
}

void CarController::OnStarted() {
    isGrounded = true;
    gameStarted = false;
    startPoint = StartPoint::instance;
    // Only AI cars get the trigger here. The player's is switched on in StartNow, and an ENEMY
    // car's stays as the scene has it.
    if (controlType == ControlType::AI) {
        if (auto* dead = Child("DeadTrigger")) dead->SetActive(true);  // friends' cars can die
        aiReady = true;
    }
    manager = GameManager::instance;
    if (rb && centerOfMass) rb->SetCenterOfMass(centerOfMass->localPosition().xy());
    // A working copy: ControlsPlay eases motorSpeed in it and hands the whole motor back to the
    // joint.
    if (motorWheel) motorBack = motorWheel->motor();

    // Saved now because ControlsPlay overwrites motorPower each frame, with 0 above the top speed;
    // powerTemp is what it is restored from.
    powerTemp = motorPower;
    // Squared so that the physics step can compare squared speeds without a square root.
    maxSpeedSquare = maxSpeed * maxSpeed;
    // Later levels get a stronger motor; the top speed stays.
    const float f = static_cast<float>(Keys::SelectedLevel.Get()) / 20.f + 1.f;
    // Level 4 gives f = 1.2, so 1.2 times the power, while ControlsPlay still compares the speed
    // with the unscaled maxSpeed.
    powerTemp *= f;
    maxSpeedTemp = maxSpeed * f;

    em = wheelParticle;
    emSmoke = smoke;
    SetEmission(em, false);
    SetEmission(emSmoke, false);

    if (engine::Transform* parent = transform().parent()) {
        if (engine::Transform* drive = parent->Find(kDriveWheel)) {
            wheelParticleCode = drive->GetComponent<WheelParticle>();
            carFallingAudio = drive->GetComponent<CarFallingAudio>();
        }
    }
    aiReady = true;
    // AICarMat reads controlType when it runs, a second from now, so a SetPlayerCar call in
    // between still counts.
    Invoke("AICarMat", 1.f, [this] { AICarMat(); });
}

void CarController::StartNow() {
    // Does nothing for a computer car, so SetPlayerCar has to come first when the type isn't
    // PLAYER already.
    if (controlType != ControlType::PLAYER) return;
    UIContents* ui = UIContents::instance;
    if (ui) shadow = ui->carShadow;
    for (const char* name : {"Music", "DeadTrigger", "CoinTrigger", "Collider"})
        if (auto* child = Child(name)) child->SetActive(true);
    // The player's car uses the Collider child switched on above in place of the AI one.
    if (auto* ai = Child("AICollider")) ai->SetActive(false);
    selectedCar = Keys::SelectedCar.Get();
    uiInput = CarInput::instance;
    EngineSoundS = GetComponent<engine::AudioSource>();
    uiContent = ui;
    if (ui) {
        speedNeedle = ui->speedNeedle;
        boostNeedle = ui->boostNeedle;
    }
}

// Makes this the car the world follows: terrain, background layers, camera depth and pedal input
// are all pointed at it. Each part is optional and skipped when its instance is missing.
void CarController::SetPlayerCar() {
    if (Environment2D* env = Environment2D::instance) {
        if (env->mainTerrain) env->mainTerrain->follow = &transform();
        if (env->background)
            for (auto* layer : env->background->As<VantorTerrain2DEndlessBG>()) {
                layer->follow = &transform();
                layer->gameObject().SetActive(true);
            }
    }
    isPlayerCar = true;
    controlType = ControlType::PLAYER;
    if (auto* loader = GetComponentInParent<UpgradeLoader>(true))
        loader->SetRigidModeDynamic(true, true);
    if (engine::Camera* cam = engine::Camera::main()) {
        engine::Vec3 p = cam->transform().position();
        cam->transform().SetPosition({p.x, p.y, -cameraDistance});
    }
    if (CarInput::instance) CarInput::instance->carController = this;
}

// Branches on who drives. The player's wheels get a collision mode only: Continuous above 30
// frames per second, otherwise Discrete, which also applies without a manager. Computer cars lose
// the silencer effect, get mat02 on their wheel colliders and have their bodies collected.
void CarController::AICarMat() {
    if (controlType == ControlType::PLAYER) {
        const bool fast = manager && manager->deviceFPS > 30;
        for (const char* path : {kDriveWheel, kFrontWheel})
            if (auto* body = WheelBody(path))
                body->SetCollisionDetection(fast ? engine::CollisionDetection::Continuous
                                                 : engine::CollisionDetection::Discrete);
        return;
    }
    if (particlePositionSilencer) particlePositionSilencer->gameObject().SetActive(false);
    for (const char* path : {kDriveWheel, kFrontWheel})
        if (auto* body = WheelBody(path))
            for (auto* collider : body->GetComponentsInChildren<engine::Collider>(true))
                collider->SetMaterial(mat02);
    RotateForce = 0;
    // Holds each body under the parent, wheels included. FreezeCar and the waking loop in
    // AIActions work on this list, so that a car stops and resumes as a whole.
    rigids.clear();
    if (engine::Transform* parent = transform().parent())
        for (auto* body : parent->GetComponentsInChildren<engine::RigidBody>(true))
            rigids.emplace_back(body);
    // Acceleration returns early until the race runs, so this only sets off a car that joins a
    // race already started.
    Acceleration();
}

// --- physics step ----------------------------------------------------------------------------

void CarController::OnPhysicsStep() {
    // A car marked removed still gets steps until the frame ends, and must not be counted out or
    // driven again.
    if (!rb || removed_) return;
    // This check comes before any driving: false means the car was frozen or removed, or there is
    // no player to measure against. Before the race starts it is skipped and the step runs on.
    if (Computer(controlType) && manager && manager->gameStarted && !AIActions()) return;

    // Runs before speed is refreshed, so landings are judged by the speed of the previous step.
    RaycCast();
    speed = rb->velocity().magnitude();
    // The sign follows the pedal, not the direction of travel: rolling forward at 8 with the brake
    // held gives -8.
    if (HoriTemp < 0) speed = -speed;
    if (controlType != ControlType::PLAYER) return;

    const float step = engine::Time::fixedDeltaTime;
    EngineSoundMobile();

    // A ratio of squares, so half the top speed gives 0.25 and the needle moves little at first. A
    // zero maximum gives 0 instead of a division by zero.
    speedFactor = maxSpeedSquare > 0 ? rb->velocity().sqrMagnitude() / maxSpeedSquare : 0.f;
    speedAmount = Lerp(minSpeedAmount, maxSpeedAmount, speedFactor);
    if (speedNeedle) {
        needleRotation = speedNeedle->transform().localEulerAngles();
        needleRotation.z = speedAmount;
        speedNeedle->transform().SetLocalEulerAngles(needleRotation);
    }
    if (shadow && shadowPosition) {
        const engine::Vec3 body = transform().position();
        shadow->transform().SetPosition(
            {body.x + 1, shadowPosition->transform().position().y, body.z - 2});
    }
    // The limits run from max to min, so a boost of 0 puts the needle at maxBoostAmount.
    if (boostNeedle)
        SetRotationZ(boostNeedle->transform(), Lerp(maxBoostAmount, minBoostAmount, boost));

    SmoothFollow2D* cam = SmoothFollow2D::instance;
    // A one-shot request: cleared here so that the camera resets once, and cleared even when there
    // is no camera.
    if (GameManager::carReset) {
        if (cam) cam->ResetCam();
        GameManager::carReset = false;
    }
    CarInput* input = CarInput::instance;
    if (isGrounded) {
        if (cam) HoriTemp > 0 ? cam->ZoomIn() : cam->ZoomOut();
        if (input) {
            // t grows by about 0.05 for each second on the ground, so boost creeps towards 0.4
            // under gas, or 0 without it, in steps that get larger as t builds up.
            boost = Lerp(boost, HoriTemp > 0 ? 0.4f : 0.f, input->t);
            input->t += step / 20.f;
        }
        // The first gas on the ground starts this car's own run and its one spoken line. This flag
        // is separate from the manager's gameStarted.
        if (HoriTemp > 0 && !gameStarted) {
            gameStarted = true;
            if (auto* voice = GetComponent<CharacterAudioSet>())
                if (voice->playerTalk && voice->playerTalk->isActiveAndEnabled())
                    voice->playerTalk->Play();
        }
        if (!gameStarted && cam) cam->ZoomOut();
    } else {
        if (cam) gameStarted ? cam->ZoomIn() : cam->ZoomOut();
        // Only the airborne car gets the tilting torque. The return below skips the wheelie code,
        // so onWheelie keeps its value through a jump.
        Rotate();
        return;
    }
    if (currentRotation > 30) {
        onWheelie += step;
        OnGroundRotate();
    } else {
        onWheelie = 0;
    }
}

void CarController::RaycCast() {
    const engine::Vec2 origin = transform().position().xy();
    const engine::RaycastHit hit = engine::Physics::Raycast(origin, {0, -1}, 1000, groundLayer);
    // When the ray finds no ground within 1000, distance keeps its last value, and with it the
    // grounded state.
    if (hit) distance = std::fabs(origin.y - hit.point.y);
    checkDistance = distance;
    const float step = engine::Time::fixedDeltaTime;
    // Despite the name, true for any type that isn't static, kinematic included.
    const bool dynamicBody = rb->bodyType() != engine::BodyType::Static;

    if (distance < groundDistance) {
        isGrounded = true;
        if (controlType == ControlType::ENEMY) AccelerateEnemy();
        if (controlType == ControlType::AI) Acceleration();
        onGrounded = true;
        SmokeOn();
        if (Computer(controlType)) {
            // Undoes the multiple set in the air. The return below keeps computer cars out of the
            // bonuses and jump counters.
            rb->SetMass(carBodyMass);
            // Past a tilt of 24 on the ground the spin is stopped, so a computer car's nose
            // doesn't keep rising.
            if (dynamicBody && currentRotation > 24) rb->SetAngularVelocity(0);
            return;
        }
        if (shadow) {
            if (auto* projector = shadow->GetComponent<ShadowProjector>())
                projector->aspectRatio = Lerp(projector->aspectRatio, 3.5f, step * 10);
            // Landing bonuses.
            const int n = static_cast<int>(std::nearbyint(airTime));  // halves to even
            // onAir is above 0 only if this jump reached a height of 7, so small hops pay nothing.
            // An air time of 2.6 rounds to 3 and pays 15 coins; after a flip, the delay of 1.5
            // puts this award behind the roll's, which has none.
            if (manager && onAir > 0 && speed > 7 && n >= 1) {
                manager->AllowTrickBonus();
                if (manager->currentmiles > 20) Award(n * 5, "AirTime", flips < 1 ? 0.f : 1.5f);
            }
            // flips counts half rolls and the integer division comes first, so 2 and 3 both pay 25
            // coins and 4 pays 50.
            if (flips >= 1) Award(flips / 2 * 25, "GotRoll", 0);
        }
        // Cleared only after the awards above have read them; the next jump counts from zero.
        flips = 0;
        onAir = 0;
        airTime = 0;
        onRotate = 0;
        y = false;
        if (carFallingAudio) carFallingAudio->GroundIn(checkDistance);
        currentRotationTimes = 0;
        return;
    }

    isGrounded = false;
    if (controlType == ControlType::ENEMY) AccelerateEnemy();
    if (controlType == ControlType::AI) Acceleration();
    onGrounded = false;
    if (Computer(controlType)) {
        // Heavy, non-spinning computer cars fall back onto the road quickly.
        if (dynamicBody) {
            // Mass goes by height: a base of 2 becomes 20 from 5 up, 10 from 2 to 5 and 4 below
            // that. The spin is cancelled in the top band only, and landing restores the base.
            if (checkDistance >= 5) {
                rb->SetMass(carBodyMass * 10);
                rb->SetAngularVelocity(0);
            } else if (checkDistance >= 2) {
                rb->SetMass(carBodyMass * 5);
            } else {
                rb->SetMass(carBodyMass * 2);
            }
        }
        return;
    }
    airTime += step;
    rv_totalAirTime(rv_totalAirTime() + airTime);
    if (shadow)
        if (auto* projector = shadow->GetComponent<ShadowProjector>())
            projector->aspectRatio = Lerp(projector->aspectRatio, 4.5f, step * 10);
    if (checkDistance >= 7) {
        if (carFallingAudio && carFallingAudio->isHardPlayed) {
            carFallingAudio->isNormalPlayed = true;
            carFallingAudio->isHardPlayed = false;
        }
        // Keeps the peak height of the jump; staying at 0 means no air bonus on landing.
        onAir = std::max(onAir, checkDistance);
    }
}

// A set awardIfNotOut replaces the manager's award and doesn't add to it. With neither present the
// award is dropped.
void CarController::Award(int coins, const std::string& txt, float delay) {
    if (awardIfNotOut) {
        awardIfNotOut(coins, txt, delay);
        return;
    }
    if (manager) manager->AwardIfNotOut(coins, txt, delay);
}

void CarController::Rotate() {
    // Computer-driven cars always turn the standard way.
    const bool swapped = switchControl != 0 && controlType == ControlType::PLAYER;
    const float sign = swapped ? -1.f : 1.f;
    // Gas tilts the car from a height of 4 with 0.9 of the torque, the brake above 2 with all of
    // it the other way; lower down the car keeps its spin. rb needs no test because OnPhysicsStep
    // returns without one.
    if (HoriTemp > 0 && checkDistance >= 4) rb->AddTorque(sign * RotateForce * 0.9f);
    if (HoriTemp < 0 && checkDistance > 2) rb->AddTorque(-sign * RotateForce);
}

// Adds to the spin on each step past a tilt of 30: gas at speed 15 adds 0.5. Speed is negative
// under the brake, so dividing by -10 gives a positive amount as well, 1 at speed -10.
void CarController::OnGroundRotate() {
    if (HoriTemp > 0) rb->SetAngularVelocity(rb->angularVelocity() + speed / 30.f);
    if (HoriTemp < 0) rb->SetAngularVelocity(rb->angularVelocity() + speed / -10.f);
}

// --- frame ----------------------------------------------------------------------------------

void CarController::OnFrame() { ControlsPlay(); }

// Picks a power, eases the motor speed towards the pedal's target and writes it to the joint.
// Forward is negative, so gas aims at -motorPower and the brake at +motorPower.
void CarController::ControlsPlay() {
    // Above the top speed the target becomes 0, so the motor eases off and the body's velocity
    // isn't cut.
    if (speed > maxSpeed) {
        motorPower = 0;
    } else if (controlType == ControlType::PLAYER) {
        motorPower = powerTemp;
    } else {
        // The factor is drawn anew each frame and smoothed by the easing below. Cars flagged
        // isFriedsBehind get 3 to 5 times the power to catch up, the others full power at most.
        motorPower = powerTemp * (isFriedsBehind ? engine::Random::Range(3.f, 5.f)
                                                 : engine::Random::Range(0.5f, 1.f));
    }
    const float dt = engine::Time::deltaTime;
    if (HoriTemp > 0) {
        if (Computer(controlType) || isGrounded) {
            // Each frame closes a share of the gap. With dt at 0.02 that is 3.4 percent under gas,
            // 1.4 percent when coasting and 30 percent under the brake.
            motorBack.motorSpeed = Lerp(motorBack.motorSpeed, -motorPower, dt * 1.7f);
            SmokeOn();
        }
    } else if (HoriTemp == 0) {
        motorBack.motorSpeed = Lerp(motorBack.motorSpeed, 0, dt * 0.7f);
    } else if (isGrounded) {
        // The brake drives the wheel backwards.
        motorBack.motorSpeed = Lerp(motorBack.motorSpeed, motorPower, dt * 15);
    }
    // The player's joint is written only on the ground, so in the air it keeps the last speed
    // given. Computer cars are written in the air too, unless frozen.
    if (motorWheel && motorWheel->useMotor() &&
        (controlType == ControlType::PLAYER ? isGrounded : !deactivateAIs))
        motorWheel->SetMotor(motorBack);
}

// --- after frame ------------------------------------------------------------------------------

void CarController::OnAfterFrame() {
    if (controlType == ControlType::PLAYER && !isGrounded) {
        // The vertical part of the car's up axis: above 0 upright, below 0 on its back. Each
        // crossing counts half a roll, so a full turn adds 2; exactly 0 changes nothing.
        const float d = engine::Vec2::Dot({0, 1}, transform().up());
        if (facingUp && d < 0) {
            facingUp = false;
            ++flips;
        } else if (!facingUp && d > 0) {
            facingUp = true;
            ++flips;
        }
    }
    // A frozen car doesn't move, so its name tag and stored tilt can stay as they are.
    if (Computer(controlType) && deactivateAIs) return;
    const engine::Vec3 body = transform().position();
    if (playerName) playerName->transform().SetPosition({body.x, body.y + 4, body.z});
    // Read by the next physics step to detect a wheelie and to stop a computer car's spin.
    currentRotation = transform().rotation();
}

// --- throttle and brake ----------------------------------------------------------------------

void CarController::Acceleration() {
    // Pedals have no effect until the race runs; Brake has the same guard.
    if (!manager || !manager->gameStarted) return;
    if (motorWheel) motorWheel->SetUseMotor(true);
    accel = true;
    brk = false;
    HoriTemp = 1;
}

void CarController::Brake() {
    if (!manager || !manager->gameStarted) return;
    if (isGrounded && rb) rb->SetAngularVelocity(0);
    if (motorWheel) motorWheel->SetUseMotor(true);
    // accel is left alone, so GasBrakeRelease can tell that the gas is still held.
    brk = true;
    HoriTemp = -1;
}

// Ends braking: with accel still set the car drives on at once, otherwise the motor is switched
// off and the car coasts.
void CarController::GasBrakeRelease() {
    if (accel) {
        Acceleration();
    } else {
        if (motorWheel) motorWheel->SetUseMotor(false);
        HoriTemp = 0;
    }
    brk = false;
}

void CarController::AccelerateRelease() {
    // While the brake is held the motor and HoriTemp stay with it. Only accel is cleared, so the
    // later GasBrakeRelease coasts.
    if (!brk && accel) {
        if (motorWheel) motorWheel->SetUseMotor(false);
        HoriTemp = 0;
    }
    accel = false;
}

// --- effects ----------------------------------------------------------------------------------

void CarController::EngineSoundMobile() {
    if (!EngineSoundS) return;
    // With Multiplyer 2, minP 0.5 and maxP 1.5, say, gas aims at 1.5, while coasting and braking
    // both aim at 0.5.
    const float target = engine::Mathf::Clamp(HoriTemp * Multiplyer, minP, maxP);
    EngineSoundS->SetPitch(Lerp(EngineSoundS->pitch(), target, engine::Time::fixedDeltaTime * 5));
}

// Winds the pitch down by 1.4 a second and stops once it is at minP or below.
void CarController::EngineSoundMin() {
    if (!EngineSoundS || EngineSoundS->pitch() <= minP) return;
    EngineSoundS->SetPitch(EngineSoundS->pitch() - 1.4f * engine::Time::deltaTime);
}

void CarController::SetEmission(engine::ParticleSystem* system, bool on) {
    if (system) system->emission.enabled = on;
}

void CarController::SmokeOn() {
    if (controlType != ControlType::PLAYER || !manager || manager->isLowFPS()) return;
    if (!isGrounded) {
        SetEmission(em, false);
        SetEmission(emSmoke, false);
        return;
    }
    // The emitters are moved and switched only at low speed; from 4.3 up they are left as last
    // set.
    if (speed >= 4.3f) return;
    auto moveTo = [](engine::ParticleSystem* ps, engine::Transform* anchor) {
        if (ps && anchor) ps->transform().SetPosition(anchor->position());
    };
    moveTo(wheelParticle, particlePosition);
    moveTo(wheelParticleFront, particlePositionFront);
    moveTo(silencerParticle, particlePositionSilencer);
    SetEmission(em, true);
    SetEmission(emSmoke, speed < smokeTargetSpeed);
}

void CarController::SpawnBG() {}
void CarController::UISettings() {}
void CarController::UpdateMin() { EngineSoundMin(); }

// --- the rival group's car and computer upkeep ------------------------------------------------

void CarController::AccelerateEnemy() {
    // Unlike Acceleration, this doesn't wait for the race to start. RaycCast calls it on each
    // step, so the distance rules below are applied afresh every time.
    if (motorWheel) motorWheel->SetUseMotor(true);
    accel = true;
    brk = false;
    HoriTemp = 1;
    if (!manager || !manager->player || !rb) return;
    enemyDistance = transform().position().x - manager->player->position().x;
    if (auto* voice = GetComponent<CharacterAudioSet>()) voice->PlayMogwitsVoice();
    if (enemyDistance > 70) {
        // Far ahead: wait in place.
        if (rb->bodyType() == engine::BodyType::Dynamic) rb->SetBodyType(engine::BodyType::Static);
        return;
    }
    // Ahead of the player by less than 40 the car drives, from 40 to 70 it coasts, and beyond 70
    // it was made static above. At exactly 40 neither branch runs and the 1 set earlier holds.
    if (enemyDistance > 40 && enemyDistance < 70)
        HoriTemp = 0;
    else if (enemyDistance < 40)
        HoriTemp = 1;
    // Wakes a parked car once the player has closed the distance to 70 or less.
    if (rb->bodyType() == engine::BodyType::Static) rb->SetBodyType(engine::BodyType::Dynamic);
}

// Decides whether a computer car may be driven in this step. Distances are along x and positive
// when the car is ahead of the player.
bool CarController::AIActions() {
    if (!manager || !manager->player) return false;
    const float px = manager->player->position().x;
    const float ax = transform().position().x;
    const bool out = manager->isDead || manager->fuelFinished;
    // Two limits keep the flag from flickering: it turns on under 5 ahead and off above 20, and in
    // between it keeps its value.
    if (ax - px < 5) isFriedsBehind = true;
    if (ax - px > 20) isFriedsBehind = false;

    const float fallen = startPoint ? startPoint->fallenBelowY : StartPoint::kFallenBelowY;
    if (transform().position().y < fallen) {  // fell off the world
        RemoveCar();
        if (out) FreezeCar();
        return false;
    }
    if (deactivateAIs) {
        // Waking needs less than 70 while freezing needs more than 100, so a car near one limit
        // doesn't switch back and forth.
        if (ax - px < 70) {
            for (auto& body : rigids) {
                // A lost body means the car is no longer whole, so it is removed and not woken in
                // part.
                if (!body) {
                    RemoveCar();
                    return false;
                }
                body->SetBodyType(engine::BodyType::Dynamic);
                body->SetSimulated(true);
            }
            manager->SetAIsDeactivated(false);
            deactivateAIs = false;
            if (out) {
                FreezeCar();
                return false;
            }
            return true;
        }
        if (ax < px - 150) RemoveCar();
        if (out) FreezeCar();
        return false;
    }
    // A car on the ground freezes beyond 100, while one in the air has until 130 to land. A dead
    // player or an empty tank freezes it at any distance.
    if ((ax - px > 100 && isGrounded) || ax - px > 130 || out) {
        FreezeCar();
        return false;
    }
    return true;
}

void CarController::FreezeCar() {
    for (auto& body : rigids) {
        // A missing or static body gets the whole car removed and ends the loop; the deactivated
        // flags below are set all the same.
        if (!body || body->bodyType() == engine::BodyType::Static) {
            RemoveCar();
            break;
        }
        body->SetAngularVelocity(0);
        body->SetBodyType(engine::BodyType::Kinematic);
        body->SetSimulated(false);
    }
    if (manager) manager->SetAIsDeactivated(true);
    deactivateAIs = true;
}

void CarController::RemoveCar() {
    // Destroying waits for the end of the frame: count the car out once.
    if (removed_) return;
    removed_ = true;
    if (manager) --manager->friendsCarSpawned;
    engine::Transform* parent = transform().parent();
    // The parent is destroyed because the wheels hang beside the body under it and would otherwise
    // be left behind.
    engine::Destroy(parent ? &parent->gameObject() : &gameObject());
}

// --- look-ups ---------------------------------------------------------------------------------

engine::SceneObject* CarController::Child(const char* name) const {
    engine::Transform* t = transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

// Null when there is no parent, no object at the path or no body on it; the callers then skip that
// wheel.
engine::RigidBody* CarController::WheelBody(const char* path) const {
    engine::Transform* parent = transform().parent();
    engine::Transform* wheel = parent ? parent->Find(path) : nullptr;
    return wheel ? wheel->GetComponent<engine::RigidBody>() : nullptr;
}

}  // namespace game
