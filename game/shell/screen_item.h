#pragma once
// One screen of a menu or of the race's panel switcher: shown and hidden by activating its
// object, slid in and out by its animator's bool "COME".

#include "engine/core/component.h"

namespace engine {
class Animator;
class Selectable;
}  // namespace engine

namespace game {

class ScreenItem : public engine::Component {
  public:
    /// Scene: the screen's animator with the bool "COME"; may be empty. When it is not set,
    /// the animator on the screen's own object (if any) is taken.
    engine::Ref<engine::Animator> anim;
    /// Scene: the button that gets the focus when the screen opens (TV remotes); may be empty.
    engine::Ref<engine::Selectable> firstSelectedButton;

    /// Activates the parent and the screen, then sets "COME" once the animator runs. A
    /// slide-out still under way is called off, so the screen stays.
    void Show();
    /// Deactivates the screen at once.
    void Hide();
    /// With `instantHide`, deactivates at once; otherwise, when the screen is shown, clears
    /// "COME" and deactivates it `after` seconds of real time later (the time scale does not
    /// stop it).
    void Hide(float after, bool instantHide);
    /// The screen's object is active itself.
    bool shown() const;

    void OnCreated() override;
    void OnEnabled() override;

  private:
    engine::Routine AnimateIn();
    engine::Routine AnimateOut(float after);
    engine::Routine FirstSelectedButton();
    void TakeOwnAnimator();
    engine::RoutineHandle animateOut_;
};

}  // namespace game
