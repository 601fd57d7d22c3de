#pragma once
// Lets an animated object leave its parent (so it can drive off while its road piece is
// moved or parked) and come back to it with the local pose it left with.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class UnparentObjects : public engine::Component {
  public:
    /// Set on the scene object: where the object belongs.
    engine::Ref<engine::Transform> parentObject;

    /// Detaches the object to the scene root, keeping its world pose; remembers its local
    /// pose under `parentObject`.
    void Detach();
    /// Puts the object back under `parentObject` at the local pose it had when it left.
    /// Nothing when it never left or has no parent to go back to.
    void ResetParentLink();

    void OnCreated() override;

  private:
    engine::Vec3 localPosition_{};
    float localRotation_ = 0;
    bool detached_ = false;
};

}  // namespace game
