/*
 * Pays a coin step on a new day and offers one extra coin gift, keeping the step index in
 * Keys::VehicleDailyIndex. OnStarted runs SetFreeVehicle, which gets the amount from StepPayment,
 * stores the new index and paints the day cells through EnableCarButton. AddDailyCoins tests
 * NewDay again when the gift is taken, so the last-played date must not be moved to today before
 * then.
 */
#include "game/shell/daily_bonus.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progress/keys.h"
#include "game/shell/daily_bonus_value.h"
#include "game/shell/date_time_manager.h"

namespace game {

using namespace engine;

namespace {

// Scales channels from 0..255 to 0..1, so an alpha of 130 becomes about 0.51.
Color Rgba(int r, int g, int b, int a) { return Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f); }

void Tint(Transform& cell, const char* child, Color c) {
    Transform* t = cell.Find(child);
    if (!t) return;
    if (auto* img = t->gameObject().GetComponent<Image>()) img->color = c;
    if (auto* txt = t->gameObject().GetComponent<Text>()) txt->color = c;
}

// GetLastDate answers today when no date is stored, so a first launch is not a new day and pays
// nothing.
bool NewDay() {
    return !DateTimeManager::SameDate(DateTimeManager::GetLastDate(),
                                      DateTimeManager::GetCurrentDate());
}

}  // namespace

void DailyBonus::OnStarted() { SetFreeVehicle(); }

// The stored index is the step paid last, so 2 gives index 3 and 800 coins. A stored 5 was the
// last step and starts over at index 0 with 100.
int DailyBonus::StepPayment(int i, int& newIndex) {
    static constexpr int kSteps[] = {100, 200, 400, 800, 1600, 3200};
    if (i < -1) {
        newIndex = i + 1;
        return 0;
    }
    if (i == -1 || i > 4) {
        newIndex = 0;
        return kSteps[0];
    }
    newIndex = i + 1;
    return kSteps[newIndex];
}

void DailyBonus::SetFreeVehicle() {
    didGiftCoins = false;
    if (!NewDay()) {
        const int paid = Keys::VehicleDailyIndex.Get(-1);
        // Writing the default back matters: a first launch stores -1, and the next new day then
        // begins at index 0 with 100 coins. If the key stayed absent, the Get(0) below would begin
        // at index 1 with 200.
        Keys::VehicleDailyIndex.Set(paid);
        // Today is paid already: its cell and the ones before it carry the tick.
        EnableCarButton(kNoCell, paid + 1);
        return;
    }
    int newIndex = 0;
    const int coins = StepPayment(Keys::VehicleDailyIndex.Get(0), newIndex);
    if (coins > 0) {
        Keys::Coins.Add(coins);
        ShowCoins();
    }
    Log::Debug("newIndex = " + std::to_string(newIndex));
    Keys::VehicleDailyIndex.Set(newIndex);
    EnableCarButton(newIndex);
    // The player hears of the coins as they come, and may take the gift at once.
    if (coins > 0 && paidMessage) paidMessage->ShowPaid(coins, dailyCoinAmount);
    // Has to follow EnableCarButton, which turns the coin buttons off. EnableCoinButton(0) would
    // not do instead, because it also disables the day cell just lit.
    for (size_t i = 0; i < coinButtons.size(); ++i)
        if (coinButtons[i]) coinButtons[i]->interactable = i == 0;
}

void DailyBonus::ShowCoins() {
    if (coinText) coinText->SetText(std::to_string(Keys::Coins.Get()));
}

// An `index` outside the list, such as kNoCell, dims all cells, while `ticksBelow` still places
// the ticks. With index 2 paid earlier today the caller passes 3, which ticks cells 0, 1 and 2.
void DailyBonus::EnableCarButton(int index, int ticksBelow) {
    for (size_t i = 0; i < carButtons.size(); ++i) {
        Button* cell = carButtons[i];
        if (!cell) continue;
        auto* picture = cell->GetComponent<Image>();
        Transform& t = cell->transform();
        if (static_cast<int>(i) == index) {
            cell->interactable = true;
            if (picture) picture->color = Rgba(255, 255, 225, 255);
            Tint(t, "ImageCoin", Rgba(255, 255, 225, 255));
            Tint(t, "Imagedark", Rgba(155, 255, 120, 0));  // today: no tick yet
            Tint(t, "LabelTxtDay", Rgba(130, 100, 10, 255));
        } else {
            cell->interactable = false;
            if (picture) picture->color = Rgba(150, 150, 150, 128);
            Tint(t, "ImageCoin", Rgba(255, 255, 255, 130));
            // The tick: a day of this cycle that is paid, never one still to come.
            Tint(t, "Imagedark",
                 static_cast<int>(i) < ticksBelow ? Rgba(155, 255, 120, 130)
                                                  : Rgba(155, 255, 120, 0));
            Tint(t, "LabelTxtDay", Rgba(225, 255, 225, 255));
        }
    }
    for (auto& b : coinButtons)
        if (b) b->interactable = false;
}

void DailyBonus::AddDailyCoins() {
    if (!NewDay() || didGiftCoins) return;
    // Set before anything is paid, so a further click on the same panel returns at the check
    // above.
    didGiftCoins = true;
    Keys::Coins.Add(dailyCoinAmount);
    ShowCoins();
    EnableCoinButton(-1);  // nothing is left to take today
    if (paidMessage) paidMessage->ShowPaid(dailyCoinAmount, 0);
}

// An index that fits no button, such as -1, leaves the whole panel unclickable, since the day
// cells are disabled in either case.
void DailyBonus::EnableCoinButton(int index) {
    for (size_t i = 0; i < coinButtons.size(); ++i)
        if (coinButtons[i]) coinButtons[i]->interactable = static_cast<int>(i) == index;
    for (auto& c : carButtons)
        if (c) c->interactable = false;
}

}  // namespace game
