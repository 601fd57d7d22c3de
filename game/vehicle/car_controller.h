#pragma once
// The car controller: sits on the body of every drivable car (the player's, friends' cars
// driven by the computer and the rival group's car). It turns the paddle state into the
// drive wheel's motor speed, probes the ground once per physics step, rotates the car in
// the air and on two wheels, counts flips and air time and asks the race manager to pay
// the trick bonuses on landing, drives the HUD needles, the engine pitch, the wheel dust,
// the shadow, the name label and the camera zoom of the player's car, and freezes, wakes
// and removes computer-driven cars by their distance to the player.
//
// Three phases per frame: physics step (probe, air rotation, needles, zoom, computer
// upkeep), frame (motor), after frame (flip counter, name label). The car's loader writes
// motorPower, maxSpeed and RotateForce from the stored upgrade levels before it starts.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_material.h"
#include "engine/render/sprite.h"

namespace engine {
class AudioSource;
class Image;
class ParticleSystem;
class RigidBody;
class WheelJoint;
}  // namespace engine

namespace game {

class CarFallingAudio;
class CarInput;
class GameManager;
class StartPoint;
class UIContents;
class UpgradeLoader;
class WheelParticle;

class CarController : public engine::Component {
  public:
    /// Who drives the car.
    enum class ControlType { PLAYER = 0, AI = 1, ENEMY = 2 };

    // --- fields, in declaration order ("template": set by the car's builder) ---
    engine::Ref<GameManager> manager;
    ControlType controlType = ControlType::AI;  ///< template
    /// template; mat02 goes on both wheel colliders of computer-driven cars.
    engine::PhysicsMaterial mat01, mat02;
    engine::Ref<WheelParticle> wheelParticleCode;
    engine::Ref<CarFallingAudio> carFallingAudio;
    engine::Ref<engine::Transform> centerOfMass;  ///< template; its local position is the body's
    bool lockCarMovement = false;
    /// The motor setting steered here and written into the drive joint (speed deg/s, torque N·m).
    engine::JointMotor motorBack;
    engine::Ref<engine::WheelJoint> motorWheel;  ///< template: the drive wheel joint
    /// Body speed, m/s; negative while HoriTemp < 0.
    float speed = 0;
    bool isGrounded = true;
    bool isChangeMat = false;
    bool onGrounded = true;
    /// Probed height (m) below which the car counts as grounded.
    float groundDistance = 2.1f;
    /// Motor speed target of this frame, deg/s; rewritten every frame from powerTemp.
    float motorPower = 1400;
    float brakePower = -14, decelerationSpeed = 0.45f;
    /// Top speed, m/s: above it the motor gets no power.
    float maxSpeed = 14;
    bool carMassReset = false;
    float motorTemp = 0;
    bool canRotate = false;
    /// Air rotation torque, N·m (0 for computer-driven cars).
    float RotateForce = 140;
    engine::Ref<engine::AudioSource> EngineSoundS;
    engine::Ref<engine::RigidBody> rb;
    /// Half-turns counted during the current jump.
    int flips = 0;
    bool facingUp = true;
    bool isMobile = false;
    engine::Ref<engine::ParticleSystem> wheelParticle, wheelParticleFront, silencerParticle;
    /// Base motor power of this level, deg/s.
    float powerTemp = 0;
    float maxSpeedTemp = 0;
    /// Emission handles: the systems whose emission is switched (em: wheelParticle, emSmoke:
    /// smoke); the other four are unused.
    engine::Ref<engine::ParticleSystem> em, emSmoke, emF, emFSmoke, emS, emSSmoke;
    engine::Ref<engine::Transform> particlePosition, particlePositionFront,
        particlePositionSilencer;  ///< template: anchors of the three particle systems
    bool useSmoke = false;
    engine::Ref<engine::ParticleSystem> smoke;  ///< template, optional
    /// Smoke is emitted below this speed, m/s.
    float smokeTargetSpeed = 17;
    /// The camera sits this far in front of the scene plane, m.
    float cameraDistance = 15;
    engine::Ref<engine::SceneObject> shadowPosition;  ///< template: gives the shadow's height
    engine::Ref<engine::SceneObject> shadow;          ///< player only, from the HUD contents
    engine::Ref<engine::SceneObject> playerName;      ///< template: the name label
    engine::Ref<engine::Image> speedNeedle, boostNeedle;
    /// Speed needle angle, degrees.
    float speedAmount = 0;
    engine::Vec3 needleRotation;
    float minSpeedAmount = 0, maxSpeedAmount = -180;
    float minBoostAmount = 0, maxBoostAmount = 180;
    float speedFactor = 0;
    /// Boost gauge, 0..0.4.
    float boost = 0;
    float fuel = 0;
    int selectedCar = 0;
    float maxSpeedSquare = 0;
    engine::Ref<UIContents> uiContent;
    engine::Ref<CarInput> uiInput;
    /// Seconds in the air during the current jump.
    float airTime = 0;
    bool aiReady = false;
    /// The player's car was driven off (first grounded step with throttle).
    bool gameStarted = false;
    /// Body rotation about the screen axis, degrees 0..360.
    float currentRotation = 0;
    float currentRotationTimes = 0;
    /// Body mass as created, kg: the base of the computer cars' mass changes.
    float carBodyMass = 1;
    engine::Ref<engine::SceneObject> uiCanvas;
    /// Last probed height above the ground, m.
    float checkDistance = 0;
    /// Largest probed height (7 m or more) of the current jump; 0 when it stayed lower.
    float onAir = 0;
    float onWheelie = 0;
    int onRotate = 0;
    bool accel = false, brk = false, y = false;
    bool isPlayerCar = false;
    bool isFriedsBehind = false;
    /// Stored "SwipeControl" at creation: 0 standard layout, 1 swapped.
    int switchControl = 0;
    bool activateCarWeapons = false;
    engine::Ref<engine::Transform> weaponSpawnPoint;
    engine::Vec2 spawnDirection{1, 0};
    std::vector<engine::Template> weaponList;
    float throwingSpeed = 100;
    float weaponThrowTimeOffset = 1;
    engine::Ref<StartPoint> startPoint;  ///< the race grid, taken at start
    /// This computer-driven car is frozen.
    bool deactivateAIs = false;
    bool rv_facingUp = true;
    /// Every rigid body of the car, gathered 1 s after start for computer-driven cars.
    std::vector<engine::Ref<engine::RigidBody>> rigids;
    engine::Sprite gas, gasPressed;
    engine::Ref<engine::Image> throttleButton, brakeButton;
    float currentSpeed = 0;
    /// Last measured ground distance, m (kept when the probe misses).
    float distance = 0;
    /// template: layers that count as ground for the probe.
    uint32_t groundLayer = 0;
    float Multiplyer = 3;
    float minP = 1, maxP = 2.4f;
    /// Input: 1 throttle, -1 brake or reverse, 0 none.
    float HoriTemp = 0;
    /// Rival-group car's x minus the player's x, m.
    float enemyDistance = 0;
    bool activateWeapon = false;

    /// Pays a landing bonus: the race manager's AwardIfNotOut(coins, txt, delay) unless a
    /// test puts a recorder here.
    std::function<void(int coins, const std::string& txt, float delay)> awardIfNotOut;

    // --- stored statistics ---
    static int rv_backFlips();
    static void rv_backFlips(int value);
    static float rv_totalAirTime();
    static void rv_totalAirTime(float value);

    // --- operations ---
    /// Makes this the player's car: the road and background follow it, the camera and the
    /// input take it.
    void SetPlayerCar();
    /// Prepares the player's car (HUD, triggers, sounds); nothing for other control types.
    void StartNow();
    void Acceleration();
    void Brake();
    /// Brake paddle released.
    void GasBrakeRelease();
    /// Throttle paddle released.
    void AccelerateRelease();
    /// The rival group car's drive decision of this physics step.
    void AccelerateEnemy();
    void EngineSoundMobile();
    void EngineSoundMin();

    void OnCreated() override;
    void OnStarted() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnAfterFrame() override;

  private:
    void AICarMat();
    bool AIActions();
    void RaycCast();
    void ControlsPlay();
    void Rotate();
    void OnGroundRotate();
    void SmokeOn();
    void SpawnBG();
    void UISettings();
    void UpdateMin();
    void FreezeCar();
    void RemoveCar();
    engine::SceneObject* Child(const char* name) const;
    engine::RigidBody* WheelBody(const char* path) const;
    void Award(int coins, const std::string& txt, float delay);
    static void SetEmission(engine::ParticleSystem* system, bool on);
    bool removed_ = false;
};

}  // namespace game
