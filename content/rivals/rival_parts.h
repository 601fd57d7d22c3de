#pragma once
// What the rivals and replays add to a race scene:
//   - on every race car (a car part builder): the driver spawner's models, seat and grey
//     look, the rival kind (RV_AIPlayer), both recorders (RV_DataManager on the root,
//     RV_InputDataManager on the body) and the rivals' collision pause at the start;
//   - the ghost car "GhostCar", which re-enacts the last recorded run of the level (see
//     BuildGhostCar), held by "GhostSlot" (RV_GhostSlot), which builds a new one when the
//     race restarts in the scene.

#include "engine/core/world.h"

namespace content {

/// Adds the car parts above (once per program; later calls only replace the builder) and
/// the ghost slot with the ghost car of global level `level` to the scene being built. The race
/// scene builder calls it.
void AddRivalParts(int level);

/// Registers the car part builder "rivals".
void AddRivalCarParts();

/// The ghost car of global level `level` in the scene being built: it loads the level's
/// pose record and is drawn as the record's car and driver (older records, which name
/// none: the selected car, the rival group's for character 3) in the translucent ghost tint
/// on the sorting layer "GhostVehicle", its objects on the physics layer "Ghost" without
/// bodies or colliders; the record's paint and wheels are put on when it plays:
///   "GhostCar"         RV_ReplayPlayer
///     Body             body picture (+ Trim, + BodyExtra with its Trim)
///       GhostDriver    RV_GhostCharacterSpawner at the car's driver seat
///     FrontWheel, RearWheel
engine::SceneObject* BuildGhostCar(int level);

}  // namespace content
