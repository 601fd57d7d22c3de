/*
 * Hides or destroys an object as it is created when the running platform is one whose flag is off;
 * the platform check picks the flag, and the creation hook acts on the answer.
 */
#include "game/shell/os_control.h"

#include "engine/core/application.h"
#include "engine/core/world.h"

namespace game {

using engine::RuntimePlatform;

bool OSControl::ForThisPlatform() const {
    switch (engine::Application::platform) {
        case RuntimePlatform::Android:
            return android;
        case RuntimePlatform::IPhone:
            return iOS;
        case RuntimePlatform::Tizen:
            return tizen;
        case RuntimePlatform::OSX:
            return macOS;
        case RuntimePlatform::Windows:
            return windows;
        default:
            return true;  // the desktop (and a TV) are not among the five
    }
}

void OSControl::OnCreated() {
    if (!ForThisPlatform()) Deactivate();
}

void OSControl::Deactivate() {
    // Destroying is final, while a deactivated object can still be switched on again by other
    // code.
    if (destroyMe)
        engine::Destroy(&gameObject());
    else
        gameObject().SetActive(false);
}

}  // namespace game
