#pragma once
// An object that never shows on Android phones (desktop-only help, for example): there it is
// hidden when created, or destroyed when `willDestroy` is set. Elsewhere it stays.

#include "engine/core/component.h"

namespace game {

class HideInAndroid : public engine::Component {
  public:
    bool willDestroy = false;

    void OnCreated() override;
};

}  // namespace game
