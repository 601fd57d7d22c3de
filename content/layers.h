#pragma once
// The project's physics layers, their collision matrix and the sorting layers: the one
// place where they are named. Call DefineLayers() once at start-up, before any scene is
// built (it is idempotent).
//
// Physics layers:
//   8  "GroundLYR"             road pieces and everything a car drives on; the car's ground
//                              probe and the wheel dust look for it
//   9  "Pickups"               coins, fuel cans, checkpoint and milestone triggers
//   10 "AICar"                 friends' and rival cars (the layer of every car template)
//   11 "PlayerInteractionLYR"  the player's car: the race grid moves its whole hierarchy
//                              here, and set pieces react to collisions on it
//   12 "Driver"                driver figures (created after the grid set the car's layer)
//   13 "SetPiece"              moving scenery parts (bridge planks, stones, pipes)
//   14 "Zones"                 kill zones, crash points, tutorial and camera zones
//   15 "Ghost"                 the replayed ghost car: touches nothing but the road
// Cars never collide with other cars, nor with drivers; a car's own colliders are never on
// a ground layer, so the ground probe cannot see its own car.

#include <cstdint>
#include <string>
#include <vector>

namespace content {

inline constexpr int kGroundLayer = 8;
inline constexpr int kPickupsLayer = 9;
inline constexpr int kAICarLayer = 10;
inline constexpr int kPlayerLayer = 11;
inline constexpr int kDriverLayer = 12;
inline constexpr int kSetPieceLayer = 13;
inline constexpr int kZonesLayer = 14;
inline constexpr int kGhostLayer = 15;

inline constexpr const char* kGroundLayerName = "GroundLYR";
inline constexpr const char* kPlayerLayerName = "PlayerInteractionLYR";

/// Names the physics layers, sets the collision matrix and the sorting-layer order.
void DefineLayers();

/// Layers the car's ground probe counts as ground: the road and drivable set pieces.
uint32_t CarGroundMask();

/// The sorting layers in drawing order (back to front).
const std::vector<std::string>& SortingLayerOrder();

}  // namespace content
