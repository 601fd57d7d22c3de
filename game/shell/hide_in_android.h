#pragma once
// An object that never shows on Android (the platform the game runs on): hidden, or
// destroyed when `willDestroy` is set.

#include "engine/core/component.h"

namespace game {

class HideInAndroid : public engine::Component {
  public:
    bool willDestroy = false;
    void OnCreated() override;
};

}  // namespace game
