#pragma once
// The car templates: builders that make a drivable car (or a menu preview) from its entry
// in assets/cars.json.
//
// A race car:
//   "Car<n>"                 root: UpgradeLoader, CarCustomizationLoader, engine-start sound
//     Body                   tag "Player": RigidBody, CarController, both WheelJoints,
//                            body picture, running-engine sound, CharacterAudioSet,
//                            CharacterSpawner
//       Trim, BodyExtra      pictures drawn over the body
//       Collider             the hull for the player's car (inactive until StartNow)
//       AICollider           the same hull for computer-driven cars
//       DeadTrigger          roof trigger (inactive until the car is someone's)
//       CoinTrigger          tag "CoinTrigger": the pickup trigger (inactive until StartNow),
//                            AnimalAudioSet
//       Music                inactive until StartNow
//       centerOfMass, ShadowPosition, HipPosition,
//       ParticlePosition, ParticlePositionFront, ParticlePositionSilencer   anchors
//       WheelDust, WheelDustFront, Exhaust, Smoke                          particle systems
//       Talk                 the driver's voice source
//     Wheels
//       Drive_Wheel          back wheel, motor: RigidBody, CircleCollider, picture,
//                            WheelParticle, WheelAudio, CarFallingAudio
//       Wheel_1              front wheel: RigidBody, CircleCollider, picture, WheelParticle,
//                            WheelAudio
//     NameTag                SetPlayersName
//     Defaults               rest poses of body and wheels (UpgradeLoader::ResetCar)
// Every object is on the "AICar" layer; the race grid moves the player's car to layer 11.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/material.h"

namespace content {

struct CarData;

/// The parts of a car just built, for builders that add their own components to it.
struct CarParts {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* body = nullptr;
    engine::SceneObject* driveWheel = nullptr;
    engine::SceneObject* frontWheel = nullptr;
    engine::SceneObject* nameTag = nullptr;
    const CarData* data = nullptr;
    bool rivalGroup = false;
};

using CarPartBuilder = std::function<void(const CarParts&)>;

/// Adds (or, with the same name, replaces) a builder that runs on every race car after
/// its own parts are in place: the roof trigger's and crash detector's components, the
/// driver's seat, the recorders and rival players of the replays.
void AddCarPartBuilder(const std::string& name, CarPartBuilder builder);

/// Hero car `c` (0..12), named "Car<c>". An index outside the list is logged and gives
/// car 0.
engine::Template HeroCarTemplate(int c);
/// Rival-group car `k` (0..3), named "Car<k + 7>" (the names overlap hero cars 7..10 on
/// purpose: only one player car exists at a time). Outside the list: logged, car 0.
engine::Template RivalCarTemplate(int k);
/// A non-driving copy of hero car `c` (or rival-group car `c` with `rivalGroup`) for the
/// garage: pictures, UpgradeLoaderUI and CarCustomizationLoader; no physics.
engine::Template PreviewCarTemplate(int c, bool rivalGroup = false);

/// Every hero car template, by car id (the race grid's `cars`).
std::vector<engine::Template> HeroCarTemplates();
/// Every rival-group car template, by car id (the race grid's `enemyCar`).
std::vector<engine::Template> RivalCarTemplates();

/// Builds a race car under `root` from `data`.
void BuildCar(engine::SceneObject& root, const CarData& data, bool rivalGroup);

/// Paint `i` of the catalogue as a shared material (one per paint for the whole game).
std::shared_ptr<engine::Material> PaintMaterial(int i);

}  // namespace content
