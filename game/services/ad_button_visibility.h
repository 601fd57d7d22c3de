#pragma once
// The look of a "watch a video" button: clickable in its own colours with the phrase
// "Rent" while a video is ready; otherwise not clickable, its pictures at 0.8 of their
// colours and the phrase "NoAds". Decided each time the button is shown, and again while it
// is shown whenever a video arrives or goes (a menu opened before the first video loaded
// wakes up by itself).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class Image;
class LocalizedText;
}  // namespace engine

namespace game {

class AdButtonVisibility : public engine::Component {
  public:
    engine::Ref<engine::Button> thisButton;
    engine::Ref<engine::Image> backgroundImage, imageAd;
    engine::Ref<engine::LocalizedText> textPrice;
    /// The pictures' colours when the component was created.
    engine::Color backgroundImageColorActive, imageAdColorActive;

    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;

  private:
    void Apply(bool available);
    bool shownAvailable_ = false;
};

}  // namespace game
