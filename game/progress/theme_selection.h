#pragma once
// A small panel switcher of the theme screen: theme group or car group, and one open
// upgrade group at a time.

#include "engine/core/component.h"

namespace game {

class ThemeSelection : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> themeGRP, carGRP;
    /// The city theme can be chosen.
    bool cityActive = false;
    engine::Ref<engine::SceneObject> engineUpdateGRP, gripUpdateGRP, suspensionUpdateGRP,
        speedUpdateGRP;
    /// One upgrade group is open.
    bool carUpdateOn = false;

    void SelectHillTheme();
    void SelectCityTheme();
    void BacktoThemefromCar();
    void ButtonEngineOn() { GroupOn(engineUpdateGRP); }
    void ButtonEngineOff() { GroupOff(engineUpdateGRP); }
    void ButtonGripOn() { GroupOn(gripUpdateGRP); }
    void ButtonGripOff() { GroupOff(gripUpdateGRP); }
    void ButtonSuspensionOn() { GroupOn(suspensionUpdateGRP); }
    void ButtonSuspensionOff() { GroupOff(suspensionUpdateGRP); }
    void ButtonSpeedOn() { GroupOn(speedUpdateGRP); }
    void ButtonSpeedOff() { GroupOff(speedUpdateGRP); }

  private:
    void GroupOn(const engine::Ref<engine::SceneObject>& group);
    void GroupOff(const engine::Ref<engine::SceneObject>& group);
};

}  // namespace game
