#pragma once
// The bonus message: "You got N coins!" slides in whenever coins are paid (the day's step
// when the panel opens, the coin button's gift) and when the day's cell is tapped.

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
    /// Scene: the line under the figure: what is still to collect today, or "come back
    /// tomorrow" once nothing is.
    engine::Ref<engine::LocalizedText> nextLine;

    /// Shows the message with `text` as its figure (the day cells pass their amount).
    void SetCurrentBonusValue(const std::string& text);
    /// Shows the message for `coins` just paid, with `stillToCollect` coins waiting on the
    /// panel's coin button (0: nothing more today).
    void ShowPaid(int coins, int stillToCollect);
};

}  // namespace game
