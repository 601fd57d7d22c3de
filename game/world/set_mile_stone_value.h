#pragma once
// A distance label on the road: shows the stored "Milestone" (or "250m" when it is 0)
// and, when the player car's pickup collider passes, "Milestone" + 250 followed by "m".

#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace game {

class SetMileStoneValue : public engine::Component {
  public:
    engine::Ref<engine::Text> mileStoneText;
    std::string milestext;

    void OnStarted() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void Show();
};

}  // namespace game
