#pragma once
// De-synchronises repeated scenery animations (a row of animals, swaying fruit): the
// animator on the same object stands still for a random 1.1 to 2.7 s after it starts, then
// speeds up smoothly (4 × frame time per frame) to its own speed.

#include "engine/core/component.h"

namespace game {

class AnimationOffset : public engine::Component {
  public:
    void OnStarted() override;

  private:
    engine::Routine Offset();
};

}  // namespace game
