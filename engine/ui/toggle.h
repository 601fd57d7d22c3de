#pragma once
// A toggle: a selectable that flips between on and off when clicked, showing `graphic`
// (the check mark) only while on. In a ToggleGroup only one is on at a time.
// onValueChanged carries the new value; SetIsOnWithoutNotify changes it silently.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
  public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;

    bool isOn() const { return isOn_; }
    /// Sets the value; raises onValueChanged (and turns the group's others off) when it
    /// changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnAfterFrame() override;

  private:
    void Flip();
    void Show();
    bool isOn_ = true;
};

}  // namespace engine
