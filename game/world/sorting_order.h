#pragma once
// Sets its renderer's order in layer when first started (if it has a renderer).

#include "engine/core/component.h"

namespace game {

class SortingOrder : public engine::Component {
  public:
    int Order = 0;
    void OnStarted() override;
};

}  // namespace game
