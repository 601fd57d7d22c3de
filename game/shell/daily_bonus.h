#pragma once
// The daily bonus panel: on the first menu visit of a new calendar day it pays the next
// step of a six-step cycle (100, 200, 400, 800, 1600, 3200 coins, then 100 again; skipped
// days advance one step only) and highlights that day's cell. Its coin button pays
// `dailyCoinAmount` once more, once per panel, on a new day.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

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

    /// Coins paid for a stored step index (-1 or above 4: 100 and step 0; 0..4: the next
    /// step; below -1: nothing) and the new index. Returns the coins.
    static int StepPayment(int storedIndex, int& newIndex);

    /// Pays the day's step (a new calendar day only) and highlights its cell.
    void SetFreeVehicle();
    /// Cell `index` bright and clickable, every other dimmed; coin buttons off.
    void EnableCarButton(int index);
    /// The coin button: `dailyCoinAmount` once per panel, on a new day only.
    void AddDailyCoins();
    /// Coin button `index` clickable, every other and every cell not.
    void EnableCoinButton(int index);

    void OnStarted() override;

  private:
    void ShowCoins();
};

}  // namespace game
