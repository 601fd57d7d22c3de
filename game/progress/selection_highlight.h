#pragma once
// Keyboard and remote-control focus in the garage menus: a group that hands the focus to
// one of its buttons at the end of the frame (the highlight itself does not move).

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class SelectionHighlight : public engine::Component {
  public:
    engine::Sprite bgSprite;
    engine::Color bgColor = engine::Color::white();
    float sizeMultiplier = 1.1f;
    engine::Ref<engine::Button> buttonToPressOnSelection;
    engine::Ref<engine::RectTransform> rectTransform;

    /// Gives `button` the focus at the end of the frame.
    void SelectChild(engine::Button* button);
    void MoveHighlight() {}
    void OnSelect() {}

    void OnCreated() override;

  private:
    engine::Routine SelectAtEndOfFrame(engine::Ref<engine::Button> button);
};

}  // namespace game
