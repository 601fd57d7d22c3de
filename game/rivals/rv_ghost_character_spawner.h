#pragma once
// On the ghost car: seats the ghost's driver (the first of `characters`) at `hipPos` when
// it starts and hands its joints to the ghost's replay player, which then plays.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class RV_GhostCharacterSpawner : public engine::Component {
  public:
    /// Where the driver's hip goes.
    engine::Ref<engine::Transform> hipPos;
    /// Driver models; the first entry is used (none: the ghost plays without a driver).
    std::vector<engine::Template> characters;

    void OnStarted() override;
};

}  // namespace game
