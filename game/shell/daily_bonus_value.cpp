/*
 * Fills the texts of a message object and brings it in through the animator flag "COME". ShowPaid
 * sets the line under the figure and then hands over to SetCurrentBonusValue; when that is called
 * directly, the line keeps its earlier phrase.
 */
#include "game/shell/daily_bonus_value.h"

#include "engine/render/animator.h"
#include "engine/ui/localized_text.h"
#include "game/shell/daily_bonus_off.h"

namespace game {

void DailyBonusValue::SetCurrentBonusValue(const std::string& text) {
    if (!bonusMesseage) return;
    // DailyBonusOff deactivates this object after a message, so it is switched on again before its
    // texts and animator are set.
    bonusMesseage->SetActive(true);
    // A message still sliding out would hide itself a moment later, over the new figure.
    if (auto* off = bonusMesseage->GetComponent<DailyBonusOff>()) off->CancelInvoke("Deactive");
    if (bonusText) bonusText->SetArguments({text});
    if (bonusShadowText) bonusShadowText->SetArguments({text});
    if (auto* a = bonusMesseage->GetComponent<engine::Animator>()) a->SetBool("COME", true);
}

void DailyBonusValue::ShowPaid(int coins, int stillToCollect) {
    if (nextLine) {
        if (stillToCollect > 0)
            nextLine->SetPhrase("DailyGiftWaiting", {std::to_string(stillToCollect)});
        else
            nextLine->SetPhrase("ComeBackTomorrow");
    }
    SetCurrentBonusValue(std::to_string(coins));
}

}  // namespace game
