#pragma once
// Shows the "more games" button only to players whose language is English.

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
}

namespace game {

class ManageMoreGamesButton : public engine::Component {
  public:
    engine::Ref<engine::Image> moreGamesButton;
    engine::Sprite moreGamesIMGforEnglish, moreGamesIMGforOthers;

    void SetMoreGamesVisibility();
    void OnCreated() override { SetMoreGamesVisibility(); }
};

}  // namespace game
