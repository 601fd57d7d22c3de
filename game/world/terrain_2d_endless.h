#pragma once
// An endless strip of ground pieces taken at random from a pool, like a background layer
// but every frame, without the slow-device switch, and moved by parallax only when
// `parallaxScrolling` is set. Needs more than two pieces in its pool.

#include "engine/core/component.h"

namespace game {

class GroundPiece;

class Terrain2DEndless : public engine::Component {
  public:
    engine::Ref<engine::Transform> groundContainer;
    engine::Ref<GroundPiece> startGround;
    engine::Ref<engine::Transform> follow;
    engine::Ref<GroundPiece> leftGround, middleGround, rightGround;
    bool parallaxScrolling = false;
    float xSpeed = 1.f, ySpeed = 1.f;
    float yOffset = 0.f;

    void OnStarted() override;
    void OnFrame() override;

  private:
    GroundPiece* RandomPiece();
    bool ready_ = false;
};

}  // namespace game
