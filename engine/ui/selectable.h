#pragma once
// Base of the interactive widgets (Button, Toggle, Slider): the interactable switch, the
// look of each state (a colour tint of the target graphic, or a sprite swap of the target
// image), and keyboard / controller focus.
//
// States: normal, highlighted (the mouse is over it), pressed (a pointer holds it),
// selected (it has the focus), disabled (not interactable). A widget is interactable when
// `interactable` is set, it is active and enabled, and no opacity group above switches
// interaction off. The look is refreshed every frame (after OnFrame), so writing
// `interactable` or `colors` anywhere takes effect on the next drawn frame.

#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

enum class SelectionTransition { None, ColorTint, SpriteSwap };

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable : public Component, public PointerHandler {
  public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    SelectionTransition transition = SelectionTransition::ColorTint;
    /// The graphic the states tint; null: the first graphic on this object.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    /// Sprite swap: shown by the target image in these states (empty: its own sprite).
    Sprite highlightedSprite, pressedSprite, selectedSprite, disabledSprite;

    bool IsInteractable() const;
    /// Held by at least one pointer.
    bool IsPressed() const { return !holders_.empty(); }
    State CurrentState() const;

    /// Gives this widget the focus (EventSystem::SetSelected).
    void Select();
    bool IsSelected() const;

    /// Navigation arrived while focused: true when the widget used it (a slider moving).
    virtual bool OnMove(Vec2 /*direction*/) { return false; }
    /// Submit (Return, controller A) while focused.
    virtual void OnSubmit() {}

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void OnDisabled() override;
    void OnAfterFrame() override { UpdateVisual(); }
    /// Applies the look of the current state to the target graphic now.
    void UpdateVisual();

    /// Every active, enabled selectable.
    static std::vector<Selectable*> AllActive();

  protected:
    /// Pointer ids holding the widget; ids of paddles included.
    std::vector<int> holders_;
    std::vector<int> hovering_;
    Graphic* Target() const;

  private:
    mutable OpacityGroup::Chain groups_;  ///< the groups above, asked every frame
};

}  // namespace engine
