#pragma once
// The coin store's controller: registers the six coin packs with the purchase service
// (once per app run), starts a purchase, credits the coins when the store confirms it,
// refreshes every coin display and saves the store at once.
//
// The purchase service may confirm a purchase while no controller is in the scene (a
// purchase confirmed on one screen and a scene change before the answer): it is then left
// pending and handed over again at the next start, never lost.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/reset.h"
#include "engine/platform/in_app_store.h"

namespace engine {
class Text;
}

namespace game {

/// Handler of the store's start-up events: no arguments.
using IAPHandler = engine::Event<>;

/// The run-long statics of InAppController.
struct InAppControllerStatics {
    /// The purchase service's controller and extensions, set when it is ready.
    engine::InAppStore::Controller* m_StoreController = nullptr;
    engine::InAppStore::Extensions* m_StoreExtensionProvider = nullptr;
};

class InAppController : public engine::Component {
  public:
    static inline engine::Ref<InAppController> instance;
    static inline IAPHandler OnStoreInitializeSuccess, OnStoreInitializeFail;
    /// What this class keeps for the whole run, in one place: engine::ResetAll puts it back
    /// with one assignment. The names below are the ones callers use.
    using Statics = InAppControllerStatics;
    static inline Statics statics;
    static inline engine::InAppStore::Controller*& m_StoreController = statics.m_StoreController;
    static inline engine::InAppStore::Extensions*& m_StoreExtensionProvider =
        statics.m_StoreExtensionProvider;

    /// The store's product ids of the six packs (settings of the store's console).
    static inline std::string idConsumable1000 = "hillvex.coins.pack1";
    static inline std::string idConsumable4000 = "hillvex.coins.pack2";
    static inline std::string idConsumable6000 = "hillvex.coins.pack3";
    static inline std::string idConsumable12000 = "hillvex.coins.pack4";
    static inline std::string idConsumable20000 = "hillvex.coins.pack5";
    static inline std::string idConsumable40000 = "hillvex.coins.pack6";

    /// The pack texts of the buy buttons, in table order, and what each pays.
    struct Pack {
        const char* name;  ///< "1000", "4000", ...
        std::string* productId;
        int coins;
        int tier;
    };
    static const std::vector<Pack>& Packs();

    engine::Ref<engine::Text> homeCoinText;  ///< the menu's coin text
    int totalCoins = 0;                      ///< the last balance computed

    /// Buys the pack named `productID` ("1000" ... "40000"); any other text does nothing.
    void BuyConsumable(const std::string& productID);
    /// Credits `amount` coins (tier 1..6 of the analytics; 0 with no purchase), refreshes
    /// the coin texts, saves the store and, in a race, adds them to the run's balance.
    void AddToTotalCoins(int amount, int tier);
    /// The store's local price of `inappId`, or "NO INTERNET" when the store is not ready.
    static std::string GetLocalizedPriceString(const std::string& inappId);
    static bool IsInitialized();
    static engine::InAppStore::Controller* StoreController() { return m_StoreController; }
    void RefreshCoinTexts();

    // --- the purchase service's listener ---
    void OnInitialized(engine::InAppStore::Controller& controller,
                       engine::InAppStore::Extensions& extensions);
    void OnInitializeFailed(engine::InAppStore::InitializationFailureReason error);
    engine::InAppStore::PurchaseProcessingResult ProcessPurchase(
        const engine::InAppStore::PurchaseEventArgs& args);
    void OnPurchaseFailed(const engine::InAppStore::Product& product,
                          engine::InAppStore::PurchaseFailureReason failureReason);

    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

  private:
    void InitializePurchasing();
    void BuyProductID(const std::string& productId);
    static void UA_IAPSucceded(int amount, int tier);
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetInAppController{"InAppController",
                                                     [] { InAppController::statics = {}; }};

}  // namespace game
