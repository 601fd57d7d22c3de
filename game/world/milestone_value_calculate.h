#pragma once
// Marks a road piece that takes part in the milestone layout and keeps the layout's
// verdict for it: whether it shows a checkpoint, and the checkpoint's distance label.

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace game {

class MilestoneValueCalculate : public engine::Component {
  public:
    /// True when the piece shows a checkpoint.
    bool mileStoneAvailable = false;
    /// The checkpoint's distance label (null on pieces without one).
    engine::Ref<engine::Text> mileStoneTXT;
};

}  // namespace game
