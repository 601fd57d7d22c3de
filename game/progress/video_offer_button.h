#pragma once
// A button that pays with a rewarded video (rent a car or a driver, try a theme): usable
// only while the ad facade has a video ready, and drawn in the "no video" look otherwise.
// Checked every frame, so the button wakes up as soon as a video arrives.

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class VideoOfferButton : public engine::Component {
  public:
    engine::Ref<engine::Button> button;
    /// The button's picture and its two looks (empty sprites leave the picture alone).
    engine::Ref<engine::Image> image;
    engine::Sprite availableSprite, unavailableSprite;

    /// True while a video can be shown.
    bool available() const { return available_; }

    void OnEnabled() override { Refresh(); }
    void OnFrame() override { Refresh(); }

  private:
    void Refresh();
    bool available_ = false;
};

}  // namespace game
