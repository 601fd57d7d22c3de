#pragma once
// The theme shop of the main menu (one per menu scene). Theme 0 is open from the start;
// themes 1..3 (shop items 0..2) open by finishing the theme before (the race does that),
// by paying their price, or for one race by watching a video (a trial).
//
// Keys: the item's `levelPrefsName` ("Town", "Hill", "Winter") holds 1 while the theme is
// open (bought, earned or tried), + "Unlock" 1 once it is owned; "TryingLevel" + i holds i
// while item i is tried and -1 after. "SelectedTheme" = item + 1 when an item is chosen.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/progress/shop_item.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class BuyRentButtonControl;

class RCGShop : public engine::Component {
  public:
    static inline engine::Ref<RCGShop> instance;

    int coinsLeft = 0;
    /// Balance displays refreshed when an item is chosen (optional).
    engine::Ref<engine::Text> themeCoinUpgrade, coinUpgradeTXT;
    /// Best scores of themes 0..3, shown as "1200M".
    engine::Ref<engine::Text> firstThemeTXT, secondThemeTXT, thirdThemeTXT, fourthThemeTXT;
    engine::Ref<engine::Animator> noSamosaAnim;
    /// Holds the balance text the video coin gift refreshes.
    engine::Ref<engine::SceneObject> coinsText;
    std::string coinsStoreKey = "Coins";
    std::vector<ShopItem> shopItems;
    int currentItem = 0;
    std::string playerPrefsName = "CurrentPlayer";
    engine::Color unselectedColor = engine::Color::white();
    engine::Color selectedColor = engine::Color::white();

    /// Coin packs whose prices are shown, and the coin store behind them: set by the
    /// builder when the store is in the scene (without it the packs show "Not Available").
    std::vector<engine::Ref<BuyRentButtonControl>> buttonPurchaseCoins;
    std::function<bool()> storeIsInitialized;
    std::function<std::string(int)> storeProductPrice;

    /// Buys theme `itemNumber` + 1 (price buttons).
    void BuyItem(int itemNumber);
    /// Chooses theme `levelID` (theme buttons): item `levelID` - 1.
    void UnlockLevel(int levelID);
    /// Opens item `itemNumber` for one race (the "THEME0".."THEME2" video rewards).
    void TryTheme(int itemNumber);
    /// Ends the trial of item `itemNumber`: locked again unless it is owned by now.
    void TrialOver(int itemNumber);
    /// The coin pack prices, or "Not Available" without an initialised store.
    void PrintPriceTexts();

    bool IsOpen(int itemNumber) const;

    void OnCreated() override;
    void OnStarted() override;
    /// Enabled, it listens to the coin store's "initialised" event for the pack prices.
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    void SelectItem(int itemNumber);
    void UpdateItems();
    void RV_SetThemeButtonState();
    /// The open or locked look of an item.
    void ShowItem(ShopItem& item, bool open);
    void ShowTryButton(ShopItem& item, bool open);
    bool ValidItem(int itemNumber, const char* what) const;
    void ShowBalance();
};

}  // namespace game
