#pragma once
// A decorative background layer (hills, trees, skyline) behind the road: an endless strip
// of pieces taken at random from its own pool and moved with the followed car by parallax
// factors. On objects tagged "BGSpawner"; the car controller sets `follow` when the
// player's car spawns and the level completion clears it, which freezes the layer.

#include "engine/core/component.h"

namespace game {

class GroundPiece;

class VantorTerrain2DEndlessBG : public engine::Component {
  public:
    // --- fields, in declaration order ---
    /// Set on the scene object: the pool of this layer's pieces (at least 1).
    engine::Ref<engine::Transform> groundContainer;
    /// Optional: the piece placed first in the middle.
    engine::Ref<GroundPiece> startGround;
    /// The followed car.
    engine::Ref<engine::Transform> follow;
    engine::Ref<GroundPiece> leftGround, middleGround, rightGround;
    /// Set on the scene object; the layer moves by the parallax rule whatever its value.
    bool parallaxScrolling = true;
    float xSpeed = 1.f, ySpeed = 1.f;
    float yOffset = 0.f;
    /// Set on the scene object: switch the layer off on slow devices.
    bool hideOnLowFPS = false;

    /// Where pieces leaving play are parked (switched off).
    static constexpr float kParkedAt = -40.f;

    void OnStarted() override;
    void OnAfterFrame() override;

  private:
    /// A random piece of the pool, re-parented under the layer and switched on.
    GroundPiece* RandomPiece();
    void Park(GroundPiece* piece);
    bool ready_ = false;
};

}  // namespace game
