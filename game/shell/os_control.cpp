#include "game/shell/os_control.h"

#include "engine/core/world.h"

namespace game {

void OSControl::OnCreated() {
    if (!android) Deactivate();
}

void OSControl::Deactivate() {
    if (destroyMe)
        engine::Destroy(&gameObject());
    else
        gameObject().SetActive(false);
}

}  // namespace game
