#pragma once
// The race HUD's contents holder: the needles and the car shadow that the player's car
// drives.

#include "engine/core/component.h"

namespace engine {
class Image;
}

namespace game {

class UIContents : public engine::Component {
  public:
    static inline engine::Ref<UIContents> instance;
    engine::Ref<engine::Image> speedNeedle, FuelNeedle, boostNeedle;
    engine::Ref<engine::SceneObject> carShadow;

    void OnCreated() override { instance = this; }
    void OnDestroyed() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace game
