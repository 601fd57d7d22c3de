/*
 * Publishes the latest created holder, which the destruction of an older one leaves in place.
 */
#include "game/world/environment_2d.h"

namespace game {

void Environment2D::OnCreated() { instance = this; }

void Environment2D::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

}  // namespace game
