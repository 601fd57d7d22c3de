#pragma once
// An endless carousel that snaps to the button nearest its centre: buttons that drift more
// than 1200 screen pixels from the centre jump to the other end, and one page dot per
// button shows which is centred. Bind StartDrag/EndDrag to the scroll view's drag events.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class ScrollRectSnap_CS : public engine::Component {
  public:
    /// How far (screen pixels) a button may drift from the centre before it wraps round.
    static constexpr float kWrapDistance = 1200;

    engine::Ref<engine::RectTransform> panel;
    std::vector<engine::Ref<engine::Button>> bttn;
    /// Scene: one dot per button; only the centred one's is on.
    std::vector<engine::Ref<engine::Image>> dots;
    engine::Ref<engine::RectTransform> center;
    std::vector<float> distance, distReposition;
    bool dragging = false;
    int bttnDistance = 0;
    int minButtonNum = 0;
    int bttnLength = 0;

    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }

    void OnStarted() override;
    void OnFrame() override;

  private:
    void LerpToBttn(float position);
};

}  // namespace game
