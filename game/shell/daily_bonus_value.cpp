#include "game/shell/daily_bonus_value.h"

#include "engine/render/animator.h"
#include "engine/ui/localized_text.h"

namespace game {

void DailyBonusValue::SetCurrentBonusValue(const std::string& text) {
    if (!bonusMesseage) return;
    bonusMesseage->SetActive(true);
    if (bonusText) bonusText->SetArguments({text});
    if (bonusShadowText) bonusShadowText->SetArguments({text});
    if (auto* a = bonusMesseage->GetComponent<engine::Animator>()) a->SetBool("COME", true);
}

}  // namespace game
