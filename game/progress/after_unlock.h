#pragma once
// On a button inside a SelectionHighlight group: a click hands the focus back to the
// parent's button at the end of the frame, and gaining the focus tells the group.

#include "engine/core/component.h"

namespace game {

class AfterUnlock : public engine::Component {
  public:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFrame() override;

  private:
    engine::Routine SelectParent();
    bool wasSelected_ = false;
};

}  // namespace game
