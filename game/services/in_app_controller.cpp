/*
 * Sells coin packs through the platform's store and credits them to the saved balance. Starting up
 * registers the packs with a Listener, which passes the store's answers to the controller now in
 * the scene. A purchase goes from pack name to product id to the store, and comes back later
 * through ProcessPurchase, which adds the coins. The store pointers are static and outlast a
 * single controller, while `instance` follows the scene. Buying and price lookups need the store
 * to be initialized first.
 */
#include "game/services/in_app_controller.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/platform/analytics_queue.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/services/in_app_price_set.h"

namespace game {

using namespace engine;

namespace {

const char* ReasonText(InAppStore::InitializationFailureReason r) {
    switch (r) {
        case InAppStore::InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InAppStore::InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        default:
            return "AppNotKnown";
    }
}

const char* ReasonText(InAppStore::PurchaseFailureReason r) {
    // Indexed by the enum's value, so the order and number of names must match
    // PurchaseFailureReason.
    static const char* names[] = {"PurchasingUnavailable", "ExistingPurchasePending",
                                  "ProductUnavailable",    "SignatureInvalid",
                                  "UserCancelled",         "PaymentDeclined",
                                  "DuplicateTransaction",  "Unknown"};
    return names[static_cast<int>(r)];
}

/// The purchase service talks to whichever controller is in the scene now.
class Listener : public InAppStore::Listener {
  public:
    void OnInitialized(InAppStore::Controller& c, InAppStore::Extensions& e) override {
        // Stored before the event is raised and even with no controller in the scene, so
        // subscribers and later controllers find the store ready.
        InAppController::m_StoreController = &c;
        InAppController::m_StoreExtensionProvider = &e;
        if (InAppController::instance) InAppController::instance->OnInitialized(c, e);
        InAppController::OnStoreInitializeSuccess.Raise();
    }
    void OnInitializeFailed(InAppStore::InitializationFailureReason r) override {
        if (InAppController::instance)
            InAppController::instance->OnInitializeFailed(r);
        else
            Log::Debug(std::string("OnInitializeFailed InitializationFailureReason:") +
                       ReasonText(r));
        // Raised with or without a controller; the branch above only decides who writes the log
        // line.
        InAppController::OnStoreInitializeFail.Raise();
    }
    InAppStore::PurchaseProcessingResult ProcessPurchase(
        const InAppStore::PurchaseEventArgs& args) override {
        if (InAppController::instance) return InAppController::instance->ProcessPurchase(args);
        Log::Warning("purchase of " + args.purchasedProduct.definition.id +
                     " confirmed with no coin store in the scene: kept for the next start");
        // Pending leaves the purchase open at the store. Complete would close it with no coins
        // paid.
        return InAppStore::PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const InAppStore::Product& p,
                          InAppStore::PurchaseFailureReason r) override {
        if (InAppController::instance) InAppController::instance->OnPurchaseFailed(p, r);
    }
};

// Fills in the first {0} and the first {1}; a placeholder that the format lacks is skipped.
// "Product: '{0}', PurchaseFailureReason: {1}" with "p" and "Unknown" gives "Product: 'p',
// PurchaseFailureReason: Unknown".
std::string Format(const char* format, const std::string& a, const std::string& b = "") {
    std::string out = format;
    auto put = [&out](const std::string& key, const std::string& v) {
        const auto at = out.find(key);
        if (at != std::string::npos) out.replace(at, key.size(), v);
    };
    put("{0}", a);
    put("{1}", b);
    return out;
}

}  // namespace

const std::vector<InAppController::Pack>& InAppController::Packs() {
    // The name is a label and not the payout: pack "1000" pays 3000 coins at tier 1. Product ids
    // are held by pointer, so each is read when it is used, not when the table is built.
    static const std::vector<Pack> packs{
        {"1000", &idConsumable1000, 3000, 1},    {"4000", &idConsumable4000, 8000, 2},
        {"6000", &idConsumable6000, 10000, 3},   {"12000", &idConsumable12000, 20000, 4},
        {"20000", &idConsumable20000, 30000, 5}, {"40000", &idConsumable40000, 50000, 6}};
    return packs;
}

void InAppController::OnCreated() {
    instance = this;
    // Adding zero loads the saved balance into totalCoins and refreshes the texts without
    // reporting a purchase.
    AddToTotalCoins(0, 0);
}

void InAppController::OnStarted() {
    // The pointer is static, so a controller made after the store has answered does not start it
    // again.
    if (!m_StoreController) InitializePurchasing();
}

void InAppController::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

bool InAppController::IsInitialized() {
    // The service's controller lives as long as the service's run; a stale one is not used.
    return m_StoreController && m_StoreExtensionProvider &&
           m_StoreController == InAppStore::GetController();
}

void InAppController::InitializePurchasing() {
    if (IsInitialized()) return;
    InAppStore::Configuration config;
    for (const Pack& p : Packs())
        config.AddProduct(*p.productId, InAppStore::ProductType::Consumable);
    // The store gets a separate Listener because a controller can be destroyed while the store
    // still has answers to deliver.
    InAppStore::Initialize(std::make_shared<Listener>(), config);
}

void InAppController::OnInitialized(InAppStore::Controller& controller,
                                    InAppStore::Extensions& extensions) {
    m_StoreController = &controller;
    m_StoreExtensionProvider = &extensions;
}

void InAppController::OnInitializeFailed(InAppStore::InitializationFailureReason error) {
    Log::Debug(std::string("OnInitializeFailed InitializationFailureReason:") + ReasonText(error));
}

void InAppController::BuyConsumable(const std::string& productID) {
    // Takes the pack's name, not the store's id: "4000" buys the product in idConsumable4000. An
    // unknown name does nothing.
    for (const Pack& p : Packs())
        if (productID == p.name) return BuyProductID(*p.productId);
}

void InAppController::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        Log::Debug("BuyProductID FAIL. Not initialized.");
        return;
    }
    const InAppStore::Product* product = m_StoreController->WithID(productId);
    // The store may not know the id, or may know it but not offer it now; either way no purchase
    // is started.
    if (!product || !product->availableToPurchase) {
        Log::Debug(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
            "for purchase");
        return;
    }
    Log::Debug(Format("Purchasing product asychronously: '{0}'", product->definition.id));
    // No coins are added here. The outcome arrives through the Listener, as ProcessPurchase or
    // OnPurchaseFailed.
    m_StoreController->InitiatePurchase(*product);
}

InAppStore::PurchaseProcessingResult InAppController::ProcessPurchase(
    const InAppStore::PurchaseEventArgs& args) {
    const std::string& id = args.purchasedProduct.definition.id;
    for (const Pack& p : Packs()) {
        if (id.compare(*p.productId) != 0) continue;  // ordinal comparison
        Log::Debug(Format("ProcessPurchase: PASS. Product: '{0}'", id));
        // Credited and saved before Complete is returned, since the store drops the purchase after
        // that. An id equal to idConsumable6000 adds 10000 coins at tier 3, and the break keeps
        // one purchase to one pack.
        AddToTotalCoins(p.coins, p.tier);
        break;
    }
    // Any product, known or not, is done with: the store will not hand it over again.
    return InAppStore::PurchaseProcessingResult::Complete;
}

void InAppController::OnPurchaseFailed(const InAppStore::Product& product,
                                       InAppStore::PurchaseFailureReason failureReason) {
    // Logs the store's own id for the product, unlike the other messages here, which use
    // definition.id. The balance is untouched.
    Log::Debug(Format("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}",
                      product.definition.storeSpecificId, ReasonText(failureReason)));
}

void InAppController::AddToTotalCoins(int amount, int tier) {
    // Starts from the saved balance and not from the old totalCoins, so coins earned or spent
    // elsewhere count: 500 saved plus a pack of 3000 gives 3500.
    totalCoins = Keys::Coins.Get() + amount;
    Keys::Coins.Set(totalCoins);
    RefreshCoinTexts();
    // Runs after the key is set, so the event's totalCoins includes the purchase. A zero amount is
    // a mere refresh and is not reported.
    if (amount != 0) UA_IAPSucceded(amount, tier);
    Prefs::Save();  // a purchase is on disk before anything else happens
    if (GameManager* gm = GameManager::instance) gm->AddToTotalCoins(amount);
}

void InAppController::RefreshCoinTexts() {
    // Shows totalCoins as it stands, so it must be updated before this call. Each display is
    // optional and skipped when absent.
    const std::string text = std::to_string(totalCoins);
    if (homeCoinText) homeCoinText->SetText(text);
    if (GameManager* gm = GameManager::instance)
        if (gm->CoinTXT) gm->CoinTXT->SetText(text);
    if (InAppPriceSet::instance) InAppPriceSet::instance->ShowCoinAmount();
}

void InAppController::UA_IAPSucceded(int amount, int tier) {
    int lastUnlockedCar = -1;
    // Searches downwards, so the highest usable car wins: with cars 0, 2 and 4 usable the result
    // is 4, and with none it stays -1.
    for (int n = 6; n >= 0; --n)
        if (Keys::Car(n).Get() == kUsable) {
            lastUnlockedCar = n;
            break;
        }
    AnalyticsQueue::CustomEvent("PlayerRevive", {{"level", Keys::SelectedLevel.Get()},
                                                 {"totalCoins", Keys::Coins.Get()},
                                                 {"selectedCar", Keys::SelectedCar.Get()},
                                                 {"lastUnlockedCar", lastUnlockedCar},
                                                 {"character", Keys::CharacterID.Get()},
                                                 {"ip_tier", tier},
                                                 {"ip_coinAnount", amount}});
}

std::string InAppController::GetLocalizedPriceString(const std::string& inappId) {
    // Expects a store product id, not a pack name. An id the store does not know gives the same
    // text as a store that is not ready.
    if (!IsInitialized()) return "NO INTERNET";
    const InAppStore::Product* p = m_StoreController->WithID(inappId);
    return p ? p->metadata.localizedPriceString : "NO INTERNET";
}

}  // namespace game
