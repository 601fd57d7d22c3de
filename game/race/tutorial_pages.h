#pragma once
// The first-race tutorial as a row of pages, one hint on screen at a time: the throttle,
// the brake, the fuel. Each page's button turns to the next; the last one acknowledges
// the tutorial (the race manager's TutorialComplete), which starts the run.

#include <vector>

#include "engine/core/component.h"

namespace game {

class TutorialPages : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SceneObject>> pages;  ///< in order (scene)

    /// The page on screen, 0 .. pages - 1.
    int page() const { return page_; }
    /// The page's button: the next page, or after the last the tutorial is done.
    void Next();

    void OnEnabled() override;

  private:
    void Show(int page);
    int page_ = 0;
};

}  // namespace game
