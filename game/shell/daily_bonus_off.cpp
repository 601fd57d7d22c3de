/*
 * Clears the animator's "COME" flag and deactivates the object through a delayed call named
 * "Deactive", the name DailyBonusValue uses to cancel it.
 */
#include "game/shell/daily_bonus_off.h"

#include "engine/render/animator.h"

namespace game {

void DailyBonusOff::MessageOff() {
    if (auto* a = GetComponent<engine::Animator>()) a->SetBool("COME", false);
    Invoke("Deactive", 1.f, [this] { Deactive(); });
}

void DailyBonusOff::Deactive() { gameObject().SetActive(false); }

}  // namespace game
