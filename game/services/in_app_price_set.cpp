/*
 * Fills the coin store's buy buttons in two stages. ShowPrice turns the buttons off at once and
 * starts SetPrice, which waits for the network check and then asks InAppController for each price,
 * so a button becomes active only together with a price to show. Purchases go the other way, from
 * PurchaseItem to the controller's BuyConsumable.
 */
#include "game/services/in_app_price_set.h"

#include "engine/core/log.h"
#include "engine/platform/network.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/progress/buy_rent_button_control.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/services/in_app_controller.h"

namespace game {

using namespace engine;

void InAppPriceSet::OnEnabled() {
    instance = this;
    // The first showing waits for OnStarted: the buttons remember their colours first.
    if (showPriceWhenEnabled && life().started) ShowPrice();
}

void InAppPriceSet::OnStarted() {
    if (showPriceWhenEnabled) ShowPrice();
}

void InAppPriceSet::OnDestroyed() {
    // Another panel may have been enabled since, and its entry must stay.
    if (instance == this) instance = nullptr;
}

void InAppPriceSet::ShowCoinAmount() {
    const std::string coins = std::to_string(Keys::Coins.Get());
    if (coinText) coinText->SetText(coins);
    if (themeCoinTXT) themeCoinTXT->SetText(coins);
}

void InAppPriceSet::ShowFallback(BuyRentButtonControl& button, bool fallback) {
    if (!button.textPrice) return;
    if (auto* caption = button.textPrice->GetComponent<LocalizedText>()) {
        // The caption component is off while a price is shown; Refresh puts its words back over an
        // earlier price.
        caption->SetEnabled(fallback);
        if (fallback) caption->Refresh();
    }
}

void InAppPriceSet::ShowPrice() {
    ShowCoinAmount();
    for (auto& b : storePrices)
        if (b) {
            b->MakeInActive();
            ShowFallback(*b, true);
        }
    // The routine is started only on an active object; on a hidden panel the buttons stay off
    // until the next ShowPrice.
    if (gameObject().activeInHierarchy()) StartRoutine(SetPrice());
}

Routine InAppPriceSet::SetPrice() {
    auto request = WebRequest::Get(connectivityCheckUrl);
    // The awaiter is a named local: GCC 12 destroys a temporary closure with captures that
    // is built inside a co_await expression before the wait is over.
    WaitUntil done([request] { return request->isDone(); });
    co_await done;
    if (!request->error().empty()) {
        Log::Error("====================== Web error ================== " + request->error());
        co_return;  // every button stays inactive with its fallback caption
    }
    for (auto& b : storePrices) {
        if (!b) continue;
        const std::string price = InAppController::GetLocalizedPriceString(b->identifier);
        // GetLocalizedPriceString answers with exactly this text when the store is not ready, so
        // both spellings must stay the same.
        if (price == "NO INTERNET") {
            b->MakeInActive();
            ShowFallback(*b, true);
        } else {
            b->MakeActive();
            // The caption goes off before the price is written into the same text.
            ShowFallback(*b, false);
            if (b->textPrice) b->textPrice->SetText(price);
        }
    }
}

void InAppPriceSet::HideShop() {
    if (themeCoinTXT) themeCoinTXT->SetText(std::to_string(Keys::Coins.Get()));
    if (GameManager* gm = GameManager::instance) gm->CheckCoinsforRevive();
    SceneObject* panel = shopPanel ? shopPanel.get() : &gameObject();
    panel->SetActive(false);
}

// `itemSKU` is the pack text, not the product id kept in a button's `identifier`.
void InAppPriceSet::PurchaseItem(const std::string& itemSKU) {
    if (!InAppController::instance) {
        Log::Debug("BuyProductID FAIL. Not initialized.");
        return;
    }
    InAppController::instance->BuyConsumable(itemSKU);
}

}  // namespace game
