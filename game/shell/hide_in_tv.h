#pragma once
// Marks an object as not meant for a TV build (a button a remote cannot reach well, such as
// the drifting "more games" button). No build of this game runs on a TV, so it hides nothing.

#include "engine/core/component.h"

namespace game {

class HideInTV : public engine::Component {
  public:
    bool willDestroy = false;
};

}  // namespace game
