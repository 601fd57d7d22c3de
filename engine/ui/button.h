#pragma once
// A button: press, release and click, so it works both as a tap target and as a control
// that is held (a paddle).
//
//   onPress    the first pointer went down on it (a second finger on it adds nothing)
//   onRelease  the last pointer holding it lifted, wherever it is by then
//   onClick    a pointer lifted still over it, without having dragged a scroll view
// Only an interactable button presses or clicks; a release always follows its press, also
// when the button was deactivated while held: it stays held by those pointers (switched
// off and on again it is still pressed), and their lift raises onRelease even while it is
// off. Only a click needs the button active under the lifted pointer.
//
// `action` binds the button to an input action: the keys and controller trigger of that
// action press and release it as a finger would (see Input). Scripted input clicks a
// button by its object's name (FindActiveByName + Click).

#include <string>

#include "engine/core/event.h"
#include "engine/input/input.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
  public:
    Event<> onClick;
    Event<> onPress;
    Event<> onRelease;
    /// The input action that holds this button as a finger would; none by default.
    InputAction action;

    /// Held by any pointer (finger, mouse or input action).
    bool isHeld() const { return IsPressed(); }
    /// Press, release and click as a tap would (nothing when not interactable).
    /// Returns whether it clicked.
    bool Click();

    /// The active, interactable button on an object named `name`; null when none.
    static Button* FindActiveByName(const std::string& name);
    /// The active, interactable button bound to `a`; null when none.
    static Button* FindForAction(InputAction a);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override { Click(); }
};

}  // namespace engine
