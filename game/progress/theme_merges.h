#pragma once
// Keeps a preview group alive for a few frames: when first started it shows its children
// one per frame, then hides its own object.

#include "engine/core/component.h"

namespace game {

class ThemeMerges : public engine::Component {
  public:
    void OnStarted() override;

  private:
    engine::Routine StepThroughChildren();
};

}  // namespace game
