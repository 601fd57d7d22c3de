#pragma once
// A horizontal list that snaps to the button nearest its centre once the finger lets go.
// Bind StartDrag/EndDrag to the scroll view's drag begin and end.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class ScrollRectSnap : public engine::Component {
  public:
    /// Scene: the moving content, its buttons (evenly spaced) and the centre marker.
    engine::Ref<engine::RectTransform> panel;
    std::vector<engine::Ref<engine::Button>> bttn;
    engine::Ref<engine::RectTransform> center;
    /// Per button: its distance from the centre (screen pixels), refreshed every frame.
    std::vector<float> distance;
    bool dragging = false;
    /// Spacing of the first two buttons (UI units, whole).
    int bttnDistance = 0;
    /// The button nearest the centre (the last of equals).
    int minButtonNum = 0;

    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }

    void OnStarted() override;
    /// Finds the nearest button and, unless dragged, eases the content towards it.
    void OnFrame() override;

  private:
    void LerpToBttn(float position);
};

}  // namespace game
