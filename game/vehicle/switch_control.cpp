/*
 * Stores the control layout and tints two buttons and two pictures to show it. Creation goes
 * through the same two methods as a new choice, so it also writes the key back.
 */
#include "game/vehicle/switch_control.h"

#include "engine/ui/image.h"
#include "game/progress/keys.h"

namespace game {

namespace {
constexpr engine::Color kChosenPicture{1, 1, 1, 1};
constexpr engine::Color kOtherPicture{100 / 255.f, 100 / 255.f, 100 / 255.f, 1};

void Tint(const engine::Ref<engine::SceneObject>& button, engine::Color c) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = c;
}
}  // namespace

void SwitchControl::OnCreated() {
    // Any stored value other than 1 counts as the standard layout and is rewritten as 0.
    if (Keys::SwipeControl.Get() == 1)
        LeftControlOn();
    else
        RightControlOn();
}

void SwitchControl::LeftControlOn() {
    Show(true);
    Keys::SwipeControl.Set(1);
}

void SwitchControl::RightControlOn() {
    Show(false);
    Keys::SwipeControl.Set(0);
}

void SwitchControl::Show(bool left) {
    // Buttons take the tints set in the scene, pictures the fixed white and grey above; the two
    // sides always get opposite states.
    Tint(leftSwitch, left ? switchOn : switchOff);
    Tint(rightSwitch, left ? switchOff : switchOn);
    if (leftPaddle) leftPaddle->color = left ? kChosenPicture : kOtherPicture;
    if (rightPaddle) rightPaddle->color = left ? kOtherPicture : kChosenPicture;
}

}  // namespace game
