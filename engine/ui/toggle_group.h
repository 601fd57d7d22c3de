#pragma once
// Makes the toggles that name it exclusive: switching one on switches the others off.
// With `allowSwitchOff` false the one that is on cannot be switched off by a tap.

#include <vector>

#include "engine/core/component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    /// The active toggles of this group.
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;  ///< those that are on
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    /// Switches every other toggle of the group off (with their events).
    void NotifyToggleOn(Toggle& on);
    void SetAllTogglesOff();
};

}  // namespace engine
