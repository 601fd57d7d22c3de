#pragma once
// Fills the set-piece slots of a road with their interactive scenery (see set_piece_kinds.h
// for the kinds). A slot object stands on the road surface at its place on the piece; the
// piece is built under it, in the slot's space (x along the road, y up, metres, 0 = the
// road surface at the slot). The level tool has already cut the gap of a bridge or a
// platform into the road.
//
// What the car meets, by kind (triggers the car's pickup collider sets off are on the
// "Pickups" layer, which computer cars pass through, so a piece is always at rest when the
// player arrives):
//   pumpkin        a log with two pumpkins (DualPumpkin, CoconutCrush, ResetRigidBody)
//   statue         a light stone statue that shatters (StatueCrush)
//   truck          a delivery truck that drives off, honked at (CustomizeAnimation,
//                  UnparentObjects, ResetAnim, PlayFX, CarHorn)
//   animal         a cow, dog, deer or bear by the road (AnimalSound, AnimationOffset)
//   bottle         a giant bottle that shatters (BottleCrush)
//   coconut        a heap of coconuts (CoconutCrush)
//   bridge         planks over a water gap that fall a second after the car is on them
//                  (BreakableBridge)
//   fence          a wooden fence that flies apart (ActivateRigidBody)
//   stoneFall      a stone on a rock ledge that falls behind the car (StoneFall)
//   pipe           a pipe over the road that swings down on its hinge (PipeBreaking)
//   ladder         a ladder hanging across the road that the car swings aside (ResetLadder)
//   bridgeDevide   a two-leaf bridge over spikes that splits under the car
//                  (BridgeDevideReset)
//   rockfall       a boulder let loose ahead of the car (SpawnObstacle, Destroy)
//   trap           a spring trap that kicks the car forward and up (AnimatorSingle)
//   rope           a rope bridge of planks on hinges over a pit (ResetRope)
//   movingPlatform a platform that carries the car over a pit (MovingObject)
// The big ones carry a CameraOffset zone.

#include "content/levels/level_world.h"
#include "engine/core/world.h"

namespace content {

/// Builds the piece of `slot.kind` into `slot.object`, for level `level` (0..23). An
/// unknown kind is logged and leaves the slot empty; false then.
bool BuildSetPiece(const SetPieceSlot& slot, int level);

/// The template of the boulder a "rockfall" lets loose (also used by tests).
engine::Template FallingRockTemplate();

}  // namespace content
