#pragma once
// A button: press, release and click, so it works both as a tap target and as a paddle
// that is held.
//
//   onPress    the first pointer went down on it (a second finger on it adds nothing)
//   onRelease  the last pointer holding it lifted, wherever it is by then
//   onClick    a pointer lifted still over it, without having dragged a scroll view
// Only an interactable button presses or clicks; a release always follows its press. A
// button that is deactivated while held forgets its pointers without onRelease.
//
// `paddle` binds the button to a paddle of the input: key and controller bindings of that
// paddle press and release it as a finger would (see Input). Scripted input clicks a
// button by its object's name (FindActiveByName + Click).

#include <optional>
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
    std::optional<Paddle> paddle;

    /// Held by any pointer (finger, mouse or paddle binding).
    bool isHeld() const { return IsPressed(); }
    /// Press, release and click as a tap would (nothing when not interactable).
    /// Returns whether it clicked.
    bool Click();

    /// The active, interactable button on an object named `name`; null when none.
    static Button* FindActiveByName(const std::string& name);
    /// The active, interactable button bound to `p`; null when none.
    static Button* FindForPaddle(Paddle p);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override { Click(); }
};

}  // namespace engine
