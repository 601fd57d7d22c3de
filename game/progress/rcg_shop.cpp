/*
 * Sells, lends and selects themes, and prices the coin packs. Item i stands for theme i + 1; theme
 * 0 has no item, so selection uses item -1 for it. An item's lock state lives in the preferences
 * under levelPrefsName, is cached in lockState and is drawn by ShowItem. Buying and trying both
 * open an item, but a purchase also writes the "Unlock" key, which TrialOver checks before locking
 * the item again. The coin packs follow a separate path, driven by the store's initialisation
 * event.
 */
#include "game/progress/rcg_shop.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progress/buy_rent_button_control.h"
#include "game/progress/keys.h"
#include "game/progress/stored_index.h"
#include "game/services/in_app_controller.h"
#include "game/services/kad.h"

namespace game {

using namespace engine;

namespace {

/// A float as the shortest text that reads back the same ("1200", "12.5").
std::string ShortFloat(float v) {
    // to_chars writes no terminating zero, so the string is built from the range it filled.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc{} ? std::string(buf, end) : std::to_string(v);
}

// Indexed by shop item, not by theme number: entry 0 names theme 1.
const char* kThemeNames[] = {"VALLEY THEME", "MOUNTAIN THEME", "JUNGLE THEME"};

}  // namespace

void RCGShop::OnCreated() { instance = this; }

void RCGShop::OnDestroyed() {
    InAppController::OnStoreInitializeSuccess.Remove(this);
    // Cleared only while it still points here, so a newer shop that has taken over stays
    // registered.
    if (instance == this) instance = nullptr;
}

void RCGShop::OnStarted() {
    const Ref<Text>* texts[] = {&firstThemeTXT, &secondThemeTXT, &thirdThemeTXT, &fourthThemeTXT};
    // LevelBestScore is non-null for 0..3, exactly the range of this loop, so the result is used
    // unchecked. A record of 1200 shows as "1200M".
    for (int t = 0; t < kThemeCount; ++t)
        if (*texts[t]) (*texts[t])->SetText(ShortFloat(Keys::LevelBestScore(t)->Get()) + "M");
    instance = this;
    // The fields' present values serve as defaults, so a missing key keeps them.
    coinsLeft = Prefs::GetInt(coinsStoreKey, coinsLeft);
    currentItem = Prefs::GetInt(playerPrefsName, currentItem);
    Time::timeScale = 1;
    UpdateItems();
    // Earlier timers are dropped first so that repeated starts do not stack polls. The new one
    // fires at once, then every 5 seconds.
    CancelInvoke();
    InvokeRepeating("RV_SetThemeButtonState", 0.f, 5.f, [this] { RV_SetThemeButtonState(); });
}

void RCGShop::OnEnabled() {
    // The coin packs show the store's prices as soon as it answers.
    InAppController::OnStoreInitializeSuccess.Add(this, [self = Ref<RCGShop>(this)] {
        if (self) self->PrintPriceTexts();
    });
    // Prints at once as well, for a store that is already initialised when the shop opens.
    PrintPriceTexts();
}

void RCGShop::OnDisabled() { InAppController::OnStoreInitializeSuccess.Remove(this); }

// Guards the operations that index shopItems; a refused call logs the operation's name and changes
// nothing.
bool RCGShop::ValidItem(int itemNumber, const char* what) const {
    if (InTable(itemNumber, shopItems.size())) return true;
    Log::Warning(Str("Theme shop: ", what, " of item ", itemNumber, " refused; the shop has ",
                     shopItems.size(), " items"));
    return false;
}

// Answers from the cached lockState without reading the preferences; an index outside the shop
// counts as closed.
bool RCGShop::IsOpen(int itemNumber) const {
    return InTable(itemNumber, shopItems.size()) &&
           shopItems[static_cast<size_t>(itemNumber)].lockState > 0;
}

// --- display ----------------------------------------------------------------------------

void RCGShop::ShowItem(ShopItem& item, bool open) {
    if (item.itemButton) {
        if (auto* img = item.itemButton->GetComponent<Image>())
            img->color = open ? selectedColor : unselectedColor;
        if (auto* b = item.itemButton->GetComponent<Button>()) b->interactable = open;
        // The price button keeps its object active and loses only its Button and Image components,
        // while the nested label of the same name is switched off as a whole.
        if (Transform* price = item.itemButton->transform().Find("ButtonSamosa")) {
            if (auto* b = price->gameObject().GetComponent<Button>()) b->SetEnabled(!open);
            if (auto* img = price->gameObject().GetComponent<Image>()) img->SetEnabled(!open);
        }
        if (Transform* label = item.itemButton->transform().Find("ButtonSamosa/ButtonSamosa")) {
            label->gameObject().SetActive(!open);
            if (auto* t = label->gameObject().GetComponentInChildren<Text>(true))
                t->SetText(std::to_string(item.costToUnlock));
        }
    }
    if (item.lockIcon) item.lockIcon->SetActive(!open);
    if (item.bestScoreTXT) item.bestScoreTXT->gameObject().SetActive(open);
    if (item.bestScoreHeadingTXT) item.bestScoreHeadingTXT->gameObject().SetActive(open);
    ShowTryButton(item, open);
}

void RCGShop::ShowTryButton(ShopItem& item, bool open) {
    if (!item.tryButton) return;
    item.tryButton->SetActive(!open);
    // No video, no try: the button stays visible but greyed.
    if (auto* b = item.tryButton->GetComponent<Button>()) b->interactable = KAD::VideoAvailable();
}

void RCGShop::UpdateItems() {
    for (ShopItem& item : shopItems) {
        // An item without a stored key keeps the lock state it already has. Any value above 0
        // counts as open.
        item.lockState = Prefs::GetInt(item.levelPrefsName, item.lockState);
        ShowItem(item, item.lockState > 0);
    }
}

// Shows the cached coinsLeft, so code that changes the balance must update that field before
// calling this.
void RCGShop::ShowBalance() {
    const std::string shown = std::to_string(coinsLeft);
    if (themeCoinUpgrade) themeCoinUpgrade->SetText(shown);
    if (coinUpgradeTXT) coinUpgradeTXT->SetText(shown);
}

// --- operations -------------------------------------------------------------------------

void RCGShop::BuyItem(int itemNumber) {
    if (!ValidItem(itemNumber, "purchase")) return;
    // Read afresh because the stored balance may have changed since coinsLeft was cached.
    coinsLeft = Prefs::GetInt(coinsStoreKey, 0);
    ShopItem& item = shopItems[static_cast<size_t>(itemNumber)];
    // An item that is already open skips the payment and is just selected. A balance equal to the
    // cost is enough: 500 coins for a cost of 500 leaves 0.
    if (item.lockState <= 0) {
        if (coinsLeft < item.costToUnlock) {
            if (noSamosaAnim) noSamosaAnim->SetTrigger("Notification");
            UpdateItems();
            return;
        }
        item.lockState = 1;
        ShowItem(item, true);
        // This key marks the item as owned and makes TrialOver leave it open; the plain item key
        // below is also set by a trial.
        Prefs::SetInt(item.levelPrefsName + "Unlock", 1);
        Prefs::SetInt(item.levelPrefsName, 1);
        Keys::SelectedTheme.Set(itemNumber + 1);
        coinsLeft -= item.costToUnlock;
        Keys::TotalCoinSpent.Add(item.costToUnlock);
        Prefs::SetInt(coinsStoreKey, coinsLeft);
        // The clamp keeps the index inside the three names if the shop holds more items.
        Keys::ThemeUnlocked.Set(kThemeNames[std::min(itemNumber, 2)]);
    }
    // Comes after the payment because SelectItem displays coinsLeft.
    SelectItem(itemNumber);
    UpdateItems();
}

// Converts a theme number to an item number and only selects: theme 0 becomes item -1, theme 3
// becomes item 2. No lock state changes.
void RCGShop::UnlockLevel(int levelID) { SelectItem(levelID - 1); }

void RCGShop::SelectItem(int itemNumber) {
    // Accepts -1..2, which become themes 0..3. Item 3 would be theme 4, so it is logged and theme
    // 0 is chosen.
    if (itemNumber < -1 || itemNumber >= kThemeCount - 1) {
        Log::Warning(
            Str("Theme shop: theme ", itemNumber + 1, " does not exist; choosing theme 0"));
        itemNumber = -1;
    }
    // Kept at 0 or above, so themes 0 and 1 both give currentItem 0; SelectedTheme tells them
    // apart.
    currentItem = std::max(itemNumber, 0);
    Keys::SelectedTheme.Set(itemNumber + 1);  // item -1 is theme 0
    ShowBalance();
}

void RCGShop::TryTheme(int itemNumber) {
    if (!ValidItem(itemNumber, "trial")) return;
    ShopItem& item = shopItems[static_cast<size_t>(itemNumber)];
    item.lockState = 1;
    ShowItem(item, true);
    Prefs::SetInt(item.levelPrefsName, 1);
    // The marker holds the item's own index, which is what EndThemeTrials compares at race start.
    // No "Unlock" key is written, so the trial can be taken back.
    Keys::TryingLevel(itemNumber).Set(itemNumber);
    SelectItem(itemNumber);
}

void RCGShop::TrialOver(int itemNumber) {
    if (!ValidItem(itemNumber, "trial end")) return;
    ShopItem& item = shopItems[static_cast<size_t>(itemNumber)];
    if (Prefs::GetInt(item.levelPrefsName + "Unlock", 0) == 1) return;  // owned by now
    item.lockState = 0;
    ShowItem(item, false);
    Prefs::SetInt(item.levelPrefsName, 0);
    // -1 equals no item index, so EndThemeTrials passes over this item until it is tried again.
    Keys::TryingLevel(itemNumber).Set(-1);
}

void RCGShop::RV_SetThemeButtonState() {
    bool anyOpen = false;
    for (ShopItem& item : shopItems) {
        // Picks up lock states changed in the preferences since the last poll; closed items then
        // get their try button matched to the current video availability.
        item.lockState = Prefs::GetInt(item.levelPrefsName, item.lockState);
        if (item.lockState > 0)
            anyOpen = true;
        else
            ShowTryButton(item, false);
    }
    // Cancels by name, so the string must stay the same as the one given to InvokeRepeating in
    // OnStarted.
    if (anyOpen) CancelInvoke("RV_SetThemeButtonState");
}

void RCGShop::PrintPriceTexts() {
    // An unset callback counts as a store that is not ready, so the packs show "Not Available".
    const bool ready = storeIsInitialized && storeIsInitialized();
    for (size_t i = 0; i < buttonPurchaseCoins.size(); ++i) {
        BuyRentButtonControl* b = buttonPurchaseCoins[i];
        if (!b) continue;
        if (ready) {
            b->MakeActive();
            // The price is looked up by the button's position, so the order of buttonPurchaseCoins
            // must match the product indices storeProductPrice expects. Without that callback the
            // old text stays.
            if (b->textPrice && storeProductPrice)
                b->textPrice->SetText(storeProductPrice(static_cast<int>(i)));
        } else {
            b->MakeInActive();
            if (b->textPrice) b->textPrice->SetText("Not Available");
        }
    }
}

}  // namespace game
