#pragma once
// The level bar of one upgrade kind on the upgrade screen: one segment per level that can
// be bought, lit up to the car's level, and the "MAX" badge once every level is bought.

#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
}

namespace game {

class UpgradeLevelBar : public engine::Component {
  public:
    /// One per level, left to right.
    std::vector<engine::Ref<engine::Image>> segments;
    engine::Sprite segmentOn, segmentOff;
    /// Shown when the level reaches the number of levels (optional).
    engine::Ref<engine::SceneObject> maxBadge;

    /// Lights `level` segments of `levels` (values outside 0..levels are clamped).
    void SetLevel(int level, int levels);
    /// The level last shown.
    int value() const { return value_; }

  private:
    int value_ = 0;
};

}  // namespace game
