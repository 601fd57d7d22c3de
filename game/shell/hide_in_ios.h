#pragma once
// Marks an object as not meant for an iOS build (the games service's Google Play sign-in).
// No build of this game runs on iOS, so it hides nothing.

#include "engine/core/component.h"

namespace game {

class HideInIOS : public engine::Component {
  public:
    bool willDestroy = false;
};

}  // namespace game
