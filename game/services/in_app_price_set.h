#pragma once
// The coin store panel: shows the balance and, once the network answers, the store's local
// price on each pack's button. Until then — and for good without network or store — the
// buttons stay inactive with their "not available" caption.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Text;
}

namespace game {

class BuyRentButtonControl;

class InAppPriceSet : public engine::Component {
  public:
    /// The panel shown last (set whenever it is enabled).
    static inline engine::Ref<InAppPriceSet> instance;
    /// The page the network check asks for (a setting).
    static inline std::string connectivityCheckUrl =
        "https://connectivitycheck.gstatic.com/generate_204";

    /// The buy buttons: each control's `identifier` is its product id, its `textPrice`
    /// shows the price; a LocalizedText beside that text is the "not available" caption.
    std::vector<engine::Ref<BuyRentButtonControl>> storePrices;
    engine::Ref<engine::Text> coinText, themeCoinTXT;  ///< the second may be absent
    /// The object HideShop hides (the panel itself when not set).
    engine::Ref<engine::SceneObject> shopPanel;
    /// Fill the prices whenever the panel is shown (a panel no menu hub opens).
    bool showPriceWhenEnabled = false;

    /// Called when the shop screen opens: balance, buttons off, then the network check.
    void ShowPrice();
    void ShowCoinAmount();
    /// The close button: refreshes the balance, lets a race re-check the coin revive, hides.
    void HideShop();
    /// A buy button: the pack text ("1000" ... "40000").
    void PurchaseItem(const std::string& itemSKU);

    void OnEnabled() override;
    void OnStarted() override;
    void OnDestroyed() override;

  private:
    engine::Routine SetPrice();
    static void ShowFallback(BuyRentButtonControl& button, bool fallback);
};

}  // namespace game
