/*
 * Builds a label text from the saved milestone on start and again on each pickup contact, and
 * writes it to the text when one is set.
 */
#include "game/world/set_mile_stone_value.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/progress/keys.h"

namespace game {

void SetMileStoneValue::Show() {
    if (mileStoneText) mileStoneText->SetText(milestext);
}

void SetMileStoneValue::OnStarted() {
    const int stored = Keys::Milestone.Get();
    milestext = stored != 0 ? std::to_string(stored) : "250m";
    Show();
}

void SetMileStoneValue::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("CoinTrigger")) return;
    // A stored 500 shows "750m". The key is only read here, so another contact shows the same
    // until the key changes.
    milestext = std::to_string(Keys::Milestone.Get() + 250) + "m";
    Show();
}

}  // namespace game
