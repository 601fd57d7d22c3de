#pragma once
// The daily bonus panel: on the first menu visit of a new calendar day it pays the next
// step of a six-step cycle (100, 200, 400, 800, 1600, 3200 coins, then 100 again; skipped
// days advance one step only), highlights that day's cell, ticks the days already paid in
// this cycle and says what it paid. Its coin button, clickable at once on a new day, pays
// `dailyCoinAmount` once more, once per panel, and says so too.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class DailyBonusValue;

class DailyBonus : public engine::Component {
  public:
    static constexpr const char* VEHICLE_KEY = "VehicleDailyIndex";
    /// The cell index that highlights no cell.
    static constexpr int kNoCell = 10;

    /// Scene: the six day cells (children "ImageCoin", "Imagedark", "LabelTxtDay").
    std::vector<engine::Ref<engine::Button>> carButtons;
    /// Scene: the coin buttons.
    std::vector<engine::Ref<engine::Button>> coinButtons;
    bool didGiftCoins = false;
    int dailyCoinAmount = 1000;
    /// Scene: the coin total.
    engine::Ref<engine::Text> coinText;
    /// Scene: the message that tells the player what was just paid (may be absent).
    engine::Ref<DailyBonusValue> paidMessage;

    /// Coins paid for a stored step index (-1 or above 4: 100 and step 0; 0..4: the next
    /// step; below -1: nothing) and the new index. Returns the coins.
    static int StepPayment(int storedIndex, int& newIndex);

    /// Pays the day's step (a new calendar day only), highlights its cell, says what it
    /// paid and makes the coin button clickable.
    void SetFreeVehicle();
    /// Cell `index` bright and clickable, every other dimmed, the tick on the cells before
    /// `index` only; coin buttons off.
    void EnableCarButton(int index) { EnableCarButton(index, index); }
    /// The same with the tick on the cells before `ticksBelow` (a day already paid shows
    /// no highlighted cell but its paid days).
    void EnableCarButton(int index, int ticksBelow);
    /// The coin button: `dailyCoinAmount` once per panel, on a new day only; then nothing
    /// on the panel is clickable any more.
    void AddDailyCoins();
    /// Coin button `index` clickable, every other and every cell not.
    void EnableCoinButton(int index);

    void OnStarted() override;

  private:
    void ShowCoins();
};

}  // namespace game
