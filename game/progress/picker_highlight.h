#pragma once
// Frames the chosen entry of a wheel or paint picker: the slot whose value the key holds
// shows the chosen frame, the others the plain one. Follows the key every frame while
// shown, so a choice made anywhere (the garage's defaults, the picker itself) shows at once.

#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "game/progress/stored_key.h"

namespace engine {
class Image;
}

namespace game {

class PickerHighlight : public engine::Component {
  public:
    IntKey key;
    /// One frame per slot and the value each slot stands for.
    std::vector<engine::Ref<engine::Image>> frames;
    std::vector<int> values;
    engine::Sprite chosenFrame, plainFrame;

    void OnEnabled() override { Refresh(); }
    void OnFrame() override { Refresh(); }
    void Refresh();
};

}  // namespace game
