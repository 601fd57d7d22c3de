#pragma once
// Objects meant for some platforms only: on a platform it is not for (the game runs on
// Android), the object is hidden, or destroyed when `destroyMe` is set.

#include "engine/core/component.h"

namespace game {

class OSControl : public engine::Component {
  public:
    /// Scene: the platforms the object is for.
    bool android = false, iOS = false, tizen = false, macOS = false, windows = false;
    bool destroyMe = false;

    void Deactivate();
    void OnCreated() override;
};

}  // namespace game
