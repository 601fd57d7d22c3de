#pragma once
// Switches its own object off when first started (scenery that shows only when code turns
// it on later).

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace game {

class ActiveOff : public engine::Component {
  public:
    void OnStarted() override { gameObject().SetActive(false); }
};

}  // namespace game
