#pragma once
// A car pop-up ("got it" window) that slides in with a car picture.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace game {

class GotItWindowControl : public engine::Component {
  public:
    static inline engine::Ref<GotItWindowControl> instance;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Image> socCarImage;
    engine::Ref<engine::Text> textUsesLeft;
    std::vector<std::string> carImages;  ///< sprite names
    int index = 0;

    void WindowCome(int index);
    void WindowGo();
    void SetPlayer() {}

    void OnCreated() override { instance = this; }
    void OnDestroyed() override {
        if (instance == this) instance = nullptr;
    }

  private:
    engine::Routine GoLater();
};

}  // namespace game
