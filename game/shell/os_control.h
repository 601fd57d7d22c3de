#pragma once
// An object meant for some platforms only (`android`, `iOS`, `tizen`, `macOS`, `windows`):
// on one of those platforms that it is not for, it is hidden when created, or destroyed
// when `destroyMe` is set. The Linux desktop is none of them, so there it always stays.

#include "engine/core/component.h"

namespace game {

class OSControl : public engine::Component {
  public:
    /// Scene: the platforms the object is for.
    bool android = false, iOS = false, tizen = false, macOS = false, windows = false;
    bool destroyMe = false;

    /// True when the object is for the platform the game runs on.
    bool ForThisPlatform() const;
    void Deactivate();
    void OnCreated() override;
};

}  // namespace game
