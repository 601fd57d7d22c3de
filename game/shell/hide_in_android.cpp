/*
 * Checks the platform once, at creation; a deactivated object can be switched on again later, a
 * destroyed one cannot.
 */
#include "game/shell/hide_in_android.h"

#include "engine/core/application.h"
#include "engine/core/world.h"

namespace game {

void HideInAndroid::OnCreated() {
    if (engine::Application::platform != engine::RuntimePlatform::Android) return;
    if (willDestroy)
        engine::Destroy(&gameObject());
    else
        gameObject().SetActive(false);
}

}  // namespace game
