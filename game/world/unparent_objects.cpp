/*
 * Detaches an object from its parent and later reattaches it, using a flag to pair the two steps.
 */
#include "game/world/unparent_objects.h"

#include "engine/core/transform.h"

namespace game {

void UnparentObjects::OnCreated() {
    if (!parentObject) parentObject = transform().parent();
}

void UnparentObjects::Detach() {
    // A second call would overwrite the stored pose with one relative to the scene root.
    if (detached_) return;
    // Read before the parent changes, since local values are relative to it.
    localPosition_ = transform().localPosition();
    localRotation_ = transform().localRotation();
    transform().SetParent(nullptr, true);
    detached_ = true;
}

void UnparentObjects::ResetParentLink() {
    if (!detached_ || !parentObject) return;
    transform().SetParent(parentObject.get(), false);
    transform().SetLocalPosition(localPosition_);
    transform().SetLocalRotation(localRotation_);
    detached_ = false;
}

}  // namespace game
