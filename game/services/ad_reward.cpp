/*
 * Turns a finished rewarded video into its prize. Regaining focus consumes the completion flag and
 * starts a routine, which waits, takes the selected kind and hands it to a static dispatcher. That
 * dispatcher calls the race manager, roster, garage or shop of the current scene, so a prize
 * depends on its receiver being there; coins alone need none.
 */
#include "game/services/ad_reward.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/progress/character_select.h"
#include "game/progress/item_select.h"
#include "game/progress/keys.h"
#include "game/progress/rcg_shop.h"
#include "game/race/game_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/in_app_price_set.h"

namespace game {

using namespace engine;

namespace {

/// The race manager on the object tagged "GameManager".
GameManager* RaceManager() {
    SceneObject* o = SceneObject::FindWithTag("GameManager");
    return o ? o->GetComponent<GameManager>() : nullptr;
}

// Logs a prize that has no receiver. Pay returns right after it, and the kind is not kept for
// another try.
void Missing(const std::string& kind, const char* what) {
    Log::Warning("reward " + kind + ": no " + what + " in this scene; nothing paid");
}

}  // namespace

void AdReward::OnCreated() {
    instance = this;
    DontDestroyOnLoad(&gameObject());
}

void AdReward::OnDestroyed() {
    // Clears the pointer only if it is still this object, so destroying an older one leaves a
    // newer instance in place.
    if (instance == this) instance = nullptr;
}

void AdReward::OnAppFocus(bool focused) {
    if (!focused) return;
    Log::Debug("===== AdReward focus back");
    // The flag was set on the Java side's thread; it is read and cleared here only.
    if (AdsManager::willReward.exchange(false)) {
        Log::Debug("===== AdReward focus back, reward due");
        RewardPlayer();
    }
}

void AdReward::RewardPlayer() {
    Log::Debug("===== RewardPlayer selectedReward = " + selectedReward);
    StartRoutine(DelayReward());
}

Routine AdReward::DelayReward() {
    co_await WaitRealSeconds(0.5f);
    // The kind is read after the wait, so a CancelReward within that half second leaves "NONE" and
    // pays nothing. It is reset before Pay, so even a failed payment forgets it.
    const std::string kind = selectedReward;
    selectedReward = "NONE";
    Pay(kind);
}

void AdReward::Pay(const std::string& kind) {
    if (kind == "ENGINEUPGRADE" || kind == "SPEEDUPGRADE" || kind == "COMBOUPGRADE") {
        GameManager* gm = RaceManager();
        if (!gm) return Missing(kind, "race manager");
        if (kind == "ENGINEUPGRADE")
            gm->CarEngineUpgrade();
        else if (kind == "SPEEDUPGRADE")
            gm->CarSpeedUpgrade();
        else
            gm->CarComboUpgrade();
    } else if (kind == "SAMOSA1000") {
        // Coins are added before the texts are refreshed, so both show the new balance; neither
        // shop has to exist for the coins to count.
        Keys::Coins.Add(1000);
        if (RCGShop* shop = RCGShop::instance)
            if (shop->coinsText)
                if (auto* text = shop->coinsText->GetComponent<Text>())
                    text->SetText(std::to_string(Keys::Coins.Get()));
        // The coin store the video was started from shows its balance too (it kept the one
        // from when it opened).
        if (InAppPriceSet* store = InAppPriceSet::instance) store->ShowCoinAmount();
    } else if (kind == "CHARACTER") {
        if (!CharacterSelect::instance) return Missing(kind, "character roster");
        CharacterSelect::instance->RV_AdGiftCharacter();
    } else if (kind == "GIFTCAR") {
        if (!ItemSelect::instance) return Missing(kind, "garage");
        ItemSelect::instance->AddGiftCar();
    } else if (kind == "THEME0" || kind == "THEME1" || kind == "THEME2") {
        if (!RCGShop::instance) return Missing(kind, "theme shop");
        // The last character gives the theme number: "THEME2" ends in '2', and '2' - '0' is 2.
        RCGShop::instance->TryTheme(kind.back() - '0');
    } else if (kind == "OnAdRevive") {
        Log::Debug("===== RewardPlayer 1");
        GameManager* gm = RaceManager();
        if (!gm) return Missing(kind, "race manager");
        gm->ReviveWatchingAds();
        Log::Debug(
            "============================================ Reward Player ========================= "
            "REVIVE ==========================");
    }
    // "NONE" and any other kind: nothing.
}

}  // namespace game
