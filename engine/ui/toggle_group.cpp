/*
 * Finds its members by searching the scene for toggles that point at it, so it keeps no list to
 * maintain.
 */
#include "engine/ui/toggle_group.h"

#include "engine/core/scene_object.h"
#include "engine/ui/toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : SceneObject::FindObjectsOfType<Toggle>())
        if (t->group.get() == this) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    // Switching a member off does not call back into the group, so this cannot recurse.
    for (Toggle* t : Toggles())
        if (t != &on) t->SetIsOn(false);
}

void ToggleGroup::SetAllTogglesOff() {
    for (Toggle* t : Toggles()) t->SetIsOn(false);
}

}  // namespace engine
