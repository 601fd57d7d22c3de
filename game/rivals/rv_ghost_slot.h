#pragma once
// The place of the race's ghost: it holds the ghost car of the level (built with the
// scene) and, when the race restarts in the scene (OnGameRetry), puts a new ghost in its
// place, built from `ghost`, so the restarted run races the level's latest record (the run
// just lost may have left one, maybe in another car) from the lights again. A ghost that
// removed itself for want of a record is built again too.

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class RV_GhostSlot : public engine::Component {
  public:
    /// Scene: builds the level's ghost car (a root with an RV_ReplayPlayer).
    engine::Template ghost;
    /// The ghost car now in the race; none once it removed itself.
    engine::Ref<engine::SceneObject> current;

    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void Replace();
};

}  // namespace game
