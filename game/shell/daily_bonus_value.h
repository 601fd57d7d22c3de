#pragma once
// The bonus message of a day cell: shows the cell's amount and slides in.

#include <string>

#include "engine/core/component.h"

namespace engine {
class LocalizedText;
}

namespace game {

class DailyBonusValue : public engine::Component {
  public:
    /// Scene: the message object (animator bool "COME") and its two texts with one
    /// argument.
    engine::Ref<engine::SceneObject> bonusMesseage;
    engine::Ref<engine::LocalizedText> bonusText, bonusShadowText;

    void SetCurrentBonusValue(const std::string& text);
};

}  // namespace game
