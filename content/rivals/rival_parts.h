#pragma once
// What the rivals and replays add to a race scene:
//   - on every race car (a car part builder): the driver spawner's models, seat and grey
//     look, the rival kind (RV_AIPlayer), both recorders (RV_DataManager on the root,
//     RV_InputDataManager on the body) and the rivals' collision pause at the start;
//   - the ghost car "GhostCar", which re-enacts the last recorded run (see BuildGhostCar).

#include "engine/core/world.h"

namespace content {

/// Adds the car parts above (once per program; later calls only replace the builder) and
/// the ghost car to the scene being built. The race scene builder calls it.
void AddRivalParts();

/// Registers the car part builder "rivals".
void AddRivalCarParts();

/// The ghost car in the scene being built, drawn like the selected car (the rival group's
/// for character 3 and above) in the translucent ghost tint on the sorting layer
/// "GhostVehicle", its objects on the physics layer "Ghost" without bodies or colliders:
///   "GhostCar"         RV_ReplayPlayer
///     Body             body picture (+ Trim)
///       GhostDriver    RV_GhostCharacterSpawner at the car's driver seat
///     FrontWheel, RearWheel
engine::SceneObject* BuildGhostCar();

}  // namespace content
