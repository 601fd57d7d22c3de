#pragma once
// The control layout switch of the settings screen: standard (the throttle tilts the car
// nose up in the air) or swapped. The choice is stored in "SwipeControl" (0 standard, 1
// swapped) and read by each car when it is created.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Image;
}

namespace game {

class SwitchControl : public engine::Component {
  public:
    /// Scene: the two layout buttons (objects with an image).
    engine::Ref<engine::SceneObject> leftSwitch, rightSwitch;
    /// Scene: pictures of the two layouts.
    engine::Ref<engine::Image> leftPaddle, rightPaddle;
    /// Scene: tint of the chosen and of the other layout button.
    engine::Color switchOn, switchOff;

    /// Chooses the swapped layout ("SwipeControl" = 1).
    void LeftControlOn();
    /// Chooses the standard layout ("SwipeControl" = 0).
    void RightControlOn();

    /// Shows the stored choice.
    void OnCreated() override;

  private:
    void Show(bool left);
};

}  // namespace game
