/*
 * Activates a UI control by its object's name, trying buttons before toggles.
 */
#include "app/button_clicker.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace app {

bool ClickButtonNamed(const std::string& name) {
    // A matching button decides the result: if its Click returns false, no toggle is tried and no
    // warning is logged here.
    if (engine::Button* b = engine::Button::FindActiveByName(name)) return b->Click();
    for (engine::Toggle* t : engine::SceneObject::FindObjectsOfType<engine::Toggle>())
        if (t->gameObject().name == name && t->IsInteractable()) {
            t->OnSubmit();
            return true;
        }
    engine::Log::Warning("input timeline: no active, interactable button named '" + name + "'");
    return false;
}

}  // namespace app
