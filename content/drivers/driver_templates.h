#pragma once
// The driver models: jointed figures of TAVIK, MIRRA and BENDO made from their part
// sprites and the seated pose in assets/art/atlases/looks.json.
//
//   "<Name>"                  CharacterConnection, RV_CharacterBody (layer "Driver")
//     Hip                     root part; hip hinge and hip spring to the car
//       Thigh / Shin / Foot   foot hinge to the car
//       Torso
//         Head (+ Face)
//         UpperArm / Forearm / Hand   hand hinge to the car
// Each part's pivot is its joint to its parent. With physics every part is a light
// dynamic body with a box collider, held to its parent by a limited hinge; the joints to
// the car get the car body when the driver is seated. Shirt and trouser parts take the
// dress tints (dress 0 until the connection dresses them).

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/material.h"

namespace game {
class CharacterSpawner;
class CharacterSpawnerUI;
}  // namespace game

namespace content {

struct DriverLook {
    /// A rag-doll (true) or a figure that only poses (the ghost's driver).
    bool physics = true;
    /// Multiplies every sprite (the ghost's translucent tint).
    engine::Color tint = engine::Color::white();
    std::string sortingLayer = "Driver";
};

/// Driver model of character 0..2 (TAVIK, MIRRA, BENDO), named "Tavik", "Mirra",
/// "Bendo". Any other id is logged and gives TAVIK.
engine::Template DriverTemplate(int character, const DriverLook& look = {});

/// The models of a car's driver spawner (`tibbo`, `lunette`, `vargotheDon`; `dorrin`
/// stays empty: the rival group is drawn into its cars).
void SetDriverModels(game::CharacterSpawner& spawner);
/// The same models for the menu's driver preview.
void SetDriverModels(game::CharacterSpawnerUI& preview);

/// The look of a previous-run car and driver: greyscale, then (200, 200, 200, 230).
std::shared_ptr<engine::Material> PreviousRunMaterial();
/// The ghost's translucent tint (170, 215, 255, 120).
engine::Color GhostTint();

}  // namespace content
