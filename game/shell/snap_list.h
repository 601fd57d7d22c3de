#pragma once
// What the two snapping lists of the menus share (ScrollRectSnap and the endless carousel
// ScrollRectSnap_CS): the spacing read from their first two buttons, the button nearest the
// centre, and the easing of the content towards it.

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class SnapList {
  public:
    /// Horizontal spacing of the first two buttons (UI units, whole); -1 with a warning
    /// naming `list` when there are fewer than two.
    static int Spacing(const std::vector<engine::Ref<engine::Button>>& buttons,
                       const std::string& list);
    /// The index of the smallest distance, the last of equals; 0 for none.
    static int Nearest(const std::vector<float>& distance);
    /// Moves `panel`'s anchored x a step of `rate` per second (of this frame) towards `x`.
    static void EaseTo(engine::RectTransform* panel, float x, float rate);
};

}  // namespace game
